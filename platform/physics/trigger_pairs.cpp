#include "platform/physics/trigger_pairs.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cstddef>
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

// Sorts by (serialA, serialB) with a byte-wise radix sort on the packed key, while the serials
// fit in 32 bits (always, in practice); the comparison sort is the fallback.
void RadixSort(std::vector<ProxyPair>& pairs, std::vector<ProxyPair>& scratch) {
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

// Sorts by (serialA, serialB). Tens of thousands of pairs are sorted every step. The live
// colliders' serials mostly lie close together, so one counting pass by serialA puts the pairs
// in runs of one `a`, each only a few pairs long (the colliders inside one volume), which are
// then put in order of serialB. Serials spread too far for a count go to the radix sort.
void SortPairs(std::vector<ProxyPair>& pairs, std::vector<ProxyPair>& scratch, std::vector<size_t>& start) {
  if (pairs.size() < 2) return;
  uint64_t lo = pairs.front().serialA, hi = lo;
  for (const ProxyPair& p : pairs) {
    lo = std::min(lo, p.serialA);
    hi = std::max(hi, p.serialA);
  }
  if (hi - lo > 4 * pairs.size() + 4096) return RadixSort(pairs, scratch);
  start.assign(static_cast<size_t>(hi - lo) + 2, 0);
  for (const ProxyPair& p : pairs) ++start[static_cast<size_t>(p.serialA - lo) + 1];
  for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  scratch.resize(pairs.size());
  for (const ProxyPair& p : pairs) scratch[start[static_cast<size_t>(p.serialA - lo)]++] = p;
  pairs.swap(scratch);
  for (size_t begin = 0; begin < pairs.size();) {
    size_t end = begin + 1;
    while (end < pairs.size() && pairs[end].serialA == pairs[begin].serialA) ++end;
    if (end - begin > 1) std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(begin),
                                   pairs.begin() + static_cast<std::ptrdiff_t>(end));
    begin = end;
  }
}

}  // namespace

void TriggerPairs::Advance() {
  SortPairs(touching_, scratch_, start_);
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
