#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kLayerCount = 32;

// A set of physics layers, one bit per layer index.
struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits >> layer) & 1u; }
  static LayerMask Everything() { return {~0u}; }
  bool operator==(const LayerMask&) const = default;
};

// Layer and tag names of the project; a scene names layers, code works with indices.
class LayerTable {
 public:
  LayerTable();
  void SetLayerName(int layer, std::string name);
  // The layer index, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The name, or "" for an unnamed or out-of-range index.
  std::string_view LayerToName(int layer) const;
  LayerMask MaskOf(const std::vector<std::string>& names) const;

  void SetTags(std::vector<std::string> tags) { tags_ = std::move(tags); }
  bool HasTag(std::string_view tag) const;
  const std::vector<std::string>& Tags() const { return tags_; }

 private:
  std::array<std::string, kLayerCount> layers_;
  std::vector<std::string> tags_;
};

}  // namespace engine
