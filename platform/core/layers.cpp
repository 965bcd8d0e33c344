/*
 * Maps layer names to slot indices and bit masks by linear search over a fixed table of 32 names,
 * where an empty string marks an unnamed slot.
 */
#include "platform/core/layers.h"

#include <algorithm>

namespace engine {

LayerTable::LayerTable() : tags_{"Untagged", "MainCamera", "GameController"} { layers_[0] = "Default"; }

void LayerTable::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) layers_[layer] = std::move(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers_[i] == name) return i;
  return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return layers_[layer];
}

LayerMask LayerTable::MaskOf(const std::vector<std::string>& names) const {
  LayerMask mask;
  // Unknown names add no bit, so a list of them gives an empty mask.
  for (const auto& n : names)
    if (int i = NameToLayer(n); i >= 0) mask.bits |= 1u << i;
  return mask;
}

bool LayerTable::HasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

}  // namespace engine
