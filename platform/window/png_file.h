#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels as 8-bit RGBA, rows from the top.
struct RgbaImage {
  ivec2 size{0, 0};
  std::vector<uint8_t> pixels;

  uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

// False with `error` naming the file and the cause.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error);

}  // namespace engine
