#pragma once

#include "platform/window/gl.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// GL textures of the PNG files that materials and sprites name inside the assets folder, made
// on first use. A name without a readable file is logged once and drawn plain white, so the
// colour alone shows.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assets);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint White() const { return white_; }
  // White for an empty name.
  GLuint Get(const std::string& name);

 private:
  std::filesystem::path assets_;
  GLuint white_ = 0;
  std::map<std::string, GLuint> loaded_;
};

}  // namespace engine
