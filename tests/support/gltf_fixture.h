#pragma once

// A small glTF 2.0 model written by the tests: a red "Body" square with an "ArmL" triangle under
// it (green vertex colours in bytes, halved by its material) and an empty "Weapon" under the arm.
// Its buffer is embedded, so a test can change any part of the file before writing it.

#include "platform/core/math.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {

inline std::string Base64(const std::vector<unsigned char>& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                       (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

class GltfBuilder {
 public:
  // Appends `data` to the buffer as a view and an accessor; gives the accessor's index.
  template <class T>
  int Accessor(const std::vector<T>& data, int componentType, const char* type, size_t count) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    const size_t offset = bytes_.size();
    bytes_.resize(offset + data.size() * sizeof(T));
    std::memcpy(bytes_.data() + offset, data.data(), data.size() * sizeof(T));
    file["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", data.size() * sizeof(T)}});
    file["accessors"].push_back({{"bufferView", file["bufferViews"].size() - 1}, {"componentType", componentType},
                                 {"type", type}, {"count", count}});
    return static_cast<int>(file["accessors"].size() - 1);
  }
  // A flat mesh facing -Z (toward a camera in front of a model that faces it).
  int Mesh(const std::string& name, const std::vector<vec3>& positions, const std::vector<uint16_t>& indices) {
    std::vector<float> p, n;
    for (vec3 v : positions) {
      p.insert(p.end(), {v.x, v.y, v.z});
      n.insert(n.end(), {0, 0, -1});
    }
    nlohmann::json prim = {{"attributes",
                            {{"POSITION", Accessor(p, 5126, "VEC3", positions.size())},
                             {"NORMAL", Accessor(n, 5126, "VEC3", positions.size())}}},
                           {"indices", Accessor(indices, 5123, "SCALAR", indices.size())}};
    file["meshes"].push_back({{"name", name}, {"primitives", {prim}}});
    return static_cast<int>(file["meshes"].size() - 1);
  }
  nlohmann::json& Primitive(int mesh) { return file["meshes"][static_cast<size_t>(mesh)]["primitives"][0]; }
  // The file with its buffer embedded.
  std::string Text() {
    nlohmann::json out = file;
    out["buffers"] = {{{"byteLength", bytes_.size()},
                       {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}};
    return out.dump();
  }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

  nlohmann::json file = {{"asset", {{"version", "2.0"}}}, {"scene", 0}};

 private:
  std::vector<unsigned char> bytes_;
};

inline GltfBuilder Figure() {
  GltfBuilder b;
  const int body = b.Mesh("Body", {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}}, {0, 1, 2, 0, 2, 3});
  const int arm = b.Mesh("Arm", {{0, 0, 0}, {0.2f, 0, 0}, {0, 0.5f, 0}}, {0, 1, 2});
  std::vector<float> red;
  for (int i = 0; i < 4; ++i) red.insert(red.end(), {1, 0, 0});
  b.Primitive(body)["attributes"]["COLOR_0"] = b.Accessor(red, 5126, "VEC3", 4);
  const std::vector<uint8_t> green{0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  b.Primitive(arm)["attributes"]["COLOR_0"] = b.Accessor(green, 5121, "VEC4", 3);
  b.file["accessors"].back()["normalized"] = true;
  b.file["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 1, 1}}}}}};
  b.Primitive(arm)["material"] = 0;
  b.file["nodes"] = {{{"name", "Body"}, {"mesh", body}, {"children", {1}}},
                     {{"name", "ArmL"}, {"mesh", arm}, {"translation", {0.5, 1, 0}}, {"children", {2}}},
                     {{"name", "Weapon"}, {"translation", {0, 0.5, 0}}, {"rotation", {0, 0.7071068, 0, 0.7071068}}}};
  b.file["scenes"] = {{{"nodes", {0}}}};
  return b;
}

}  // namespace engine::testing
