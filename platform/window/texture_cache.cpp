/*
 * Turns picture names into GL textures and owns them until the cache is destroyed. A lookup tries
 * the map, then checks the path, reads the PNG, flips its rows and uploads them; a refused path or
 * failed read yields the shared white texture. Lookups and destruction need the GL context
 * current.
 */
#include "platform/window/texture_cache.h"

#include "platform/app/log.h"
#include "platform/scene/asset_library.h"
#include "platform/window/png_file.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Leaves the new texture bound on the active unit, so callers of Get must bind their own choice
// afterwards.
GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads these smaller levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Offset and scale tile the texture, as designers expect of a material.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assets) : assets_(std::move(assets)) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
}

TextureCache::~TextureCache() {
  // Failed names map to white_, which must be deleted only once, after the loop.
  for (auto& [name, id] : loaded_)
    if (id != white_) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::string& name) {
  if (name.empty()) return white_;
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  std::string error;
  GLuint id = white_;
  std::optional<RgbaImage> image;
  if (std::optional<std::string> outside = OutsideFolderFault(assets_, assets_ / name)) error = *outside;
  else image = ReadPng(assets_ / name, error);
  if (image) {
    // Files hold rows from the top; GL reads texture rows from the bottom.
    std::vector<uint8_t> flipped(image->pixels.size());
    const size_t row = static_cast<size_t>(image->size.x) * 4;
    // In a picture three rows high, row 0 lands in row 2 and row 1 stays.
    for (size_t y = 0; y < static_cast<size_t>(image->size.y); ++y)
      std::copy_n(&image->pixels[y * row], row, &flipped[(static_cast<size_t>(image->size.y) - 1 - y) * row]);
    id = MakeTexture(image->size.x, image->size.y, flipped.data());
  } else {
    Log::Error("texture '{}': {}; drawn in its colour only", name, error);
  }
  // Stored after a failure too, so a bad name is not read and logged again at every draw.
  loaded_[name] = id;
  return id;
}

}  // namespace engine
