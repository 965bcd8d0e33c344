/*
 * Converts between PNG files and tightly packed RGBA bytes through libpng's simplified API.
 * Failures come back as a message, not an exception.
 */
#include "platform/window/png_file.h"

#include <png.h>

#include <cstring>

namespace engine {

// The point must lie inside the image, as nothing checks it. With a width of 10, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
uint32_t RgbaImage::At(int x, int y) const {
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.size.x);
  png.height = static_cast<png_uint_32>(image.size.y);
  png.format = PNG_FORMAT_RGBA;
  // A row stride of 0 means rows without padding, so pixels must hold width * height * 4 bytes.
  if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    error = "cannot write '" + file.string() + "': " + png.message;
    return false;
  }
  return true;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    error = "cannot read '" + file.string() + "': " + png.message;
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. libpng then converts whatever the file holds to RGBA.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image;
  image.size = ivec2(static_cast<int>(png.width), static_cast<int>(png.height));
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    error = "cannot read '" + file.string() + "': " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
