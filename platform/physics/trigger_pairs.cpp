#include "platform/physics/trigger_pairs.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

using Hook = void (Component::*)(Collider&);

bool Before(const ProxyPair& x, const ProxyPair& y) {
  return x.a->serial != y.a->serial ? x.a->serial < y.a->serial : x.b->serial < y.b->serial;
}

bool Registered(const ProxyPair& p) { return p.a->collider && p.b->collider; }

// Every enabled component of `self`'s object hears of `other`. Handlers may disable, deactivate
// or destroy either side; the pair then falls silent.
void Tell(ColliderProxy& self, ColliderProxy& other, Hook hook, std::string_view name) {
  for (size_t i = 0; self.collider && other.collider; ++i) {
    const auto& components = self.object->Components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    Guarded(c, name, [&] { (c->*hook)(*other.collider); });
  }
}

void TellBoth(const ProxyPair& p, Hook hook, std::string_view name) {
  Tell(*p.a, *p.b, hook, name);
  Tell(*p.b, *p.a, hook, name);
}

}  // namespace

void TriggerPairs::Advance() {
  std::sort(touching_.begin(), touching_.end(), Before);
  touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
  // Both lists are in registration order, so one merged walk gives a reproducible event order.
  size_t i = 0, j = 0;
  while (i < last_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < last_.size() && Before(last_[i], touching_[j]))) {
      if (Registered(last_[i])) TellBoth(last_[i], &Component::OnTriggerExit, "OnTriggerExit");
      ++i;
    } else if (i == last_.size() || Before(touching_[j], last_[i])) {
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
