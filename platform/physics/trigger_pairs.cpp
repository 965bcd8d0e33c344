#include "platform/physics/trigger_pairs.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

using Hook = void (Component::*)(Collider&);

bool Registered(const ProxyPair& p) { return p.a->collider && p.b->collider; }

// Every enabled component of `self`'s object hears of `other`. Handlers may disable, deactivate
// or destroy either side; the pair then falls silent. The object is active while its collider
// is registered, and its transform (always first) has nothing to hear.
void Tell(ColliderProxy& self, ColliderProxy& other, Hook hook, std::string_view name) {
  for (size_t i = 1; self.collider && other.collider; ++i) {
    const auto& components = self.object->Components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c->Enabled()) continue;
    Guarded(c, name, [&] { (c->*hook)(*other.collider); });
  }
}

void TellBoth(const ProxyPair& p, Hook hook, std::string_view name) {
  Tell(*p.a, *p.b, hook, name);
  Tell(*p.b, *p.a, hook, name);
}

// Sorts by (serialA, serialB). Tens of thousands of pairs are sorted every step, so while the
// serials fit in 32 bits (always, in practice) a byte-wise radix sort on the packed key does it
// in a few passes; the comparison sort is the fallback.
void SortPairs(std::vector<ProxyPair>& pairs, std::vector<ProxyPair>& scratch) {
  uint64_t any = 0;
  for (const ProxyPair& p : pairs) any |= (p.serialA | p.serialB) >> 32;
  if (any) return std::sort(pairs.begin(), pairs.end());
  auto key = [](const ProxyPair& p) { return p.serialA << 32 | p.serialB; };
  uint64_t differing = 0;
  for (const ProxyPair& p : pairs) differing |= key(p) ^ key(pairs.front());
  scratch.resize(pairs.size());
  for (int shift = 0; shift < 64; shift += 8) {
    if (!((differing >> shift) & 0xff)) continue;  // every key has the same byte here
    size_t start[257] = {};
    for (const ProxyPair& p : pairs) ++start[((key(p) >> shift) & 0xff) + 1];
    for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
    for (const ProxyPair& p : pairs) scratch[start[(key(p) >> shift) & 0xff]++] = p;
    pairs.swap(scratch);
  }
}

}  // namespace

void TriggerPairs::Advance() {
  if (!touching_.empty()) SortPairs(touching_, scratch_);
  touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
  // Both lists are in registration order, so one merged walk gives a reproducible event order.
  size_t i = 0, j = 0;
  while (i < last_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < last_.size() && last_[i] < touching_[j])) {
      if (Registered(last_[i])) TellBoth(last_[i], &Component::OnTriggerExit, "OnTriggerExit");
      ++i;
    } else if (i == last_.size() || touching_[j] < last_[i]) {
      if (Registered(touching_[j])) TellBoth(touching_[j], &Component::OnTriggerEnter, "OnTriggerEnter");
      ++j;
    } else {
      if (Registered(touching_[j])) TellBoth(touching_[j], &Component::OnTriggerStay, "OnTriggerStay");
      ++i;
      ++j;
    }
  }
  last_.swap(touching_);
  touching_.clear();
}

void TriggerPairs::DropUnregistered() {
  std::erase_if(last_, [](const ProxyPair& p) { return !Registered(p); });
}

}  // namespace engine
