#include "platform/physics/trigger_pairs.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using Hook = void (Component::*)(Collider&);

struct Event {
  Hook hook;
  uint8_t bit;
  std::string_view name;
};
constexpr Event kEnter{&Component::OnTriggerEnter, kTriggerEnterHook, "OnTriggerEnter"};
constexpr Event kStay{&Component::OnTriggerStay, kTriggerStayHook, "OnTriggerStay"};
constexpr Event kExit{&Component::OnTriggerExit, kTriggerExitHook, "OnTriggerExit"};

bool Registered(const TriggerContact& c) { return c.trigger->collider && c.other->collider; }

// Every enabled component of `self`'s object that handles the event hears of `other`.
// Handlers may disable, deactivate or destroy either side; the pair then falls silent. The
// object is active while its collider is registered, and its transform (always first) has
// nothing to hear.
void Tell(ColliderProxy& self, ColliderProxy& other, const Event& event) {
  if (self.hooksEpoch == SceneObject::HooksEpoch() && !(self.objectHooks & event.bit)) return;
  for (size_t i = 1; self.collider && other.collider; ++i) {
    if (!(self.object->HandledTriggerHooks() & event.bit)) return;
    const auto& components = self.object->Components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c->Enabled() || !(c->HandledTriggerHooks() & event.bit)) continue;
    Guarded(c, event.name, [&] { (c->*event.hook)(*other.collider); });
  }
}

void TellBoth(const TriggerContact& c, const Event& event) {
  ColliderProxy& first = c.trigger->serial < c.other->serial ? *c.trigger : *c.other;
  ColliderProxy& second = &first == c.trigger ? *c.other : *c.trigger;
  Tell(first, second, event);
  Tell(second, first, event);
}

}  // namespace

void TriggerPairs::Take(std::vector<TriggerContact>& found) {
  if (found.empty()) return;
  if (touching_.empty()) {
    touching_.swap(found);
    return;
  }
  // A second world's: each trigger is in one world, so the lists interleave by trigger.
  scratch_.resize(touching_.size() + found.size());
  std::merge(touching_.begin(), touching_.end(), found.begin(), found.end(), scratch_.begin());
  touching_.swap(scratch_);
  found.clear();
}

void TriggerPairs::Advance() {
  // Both lists are in registration order, so one merged walk gives a reproducible event order.
  size_t i = 0, j = 0;
  while (i < last_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < last_.size() && last_[i] < touching_[j])) {
      if (Registered(last_[i])) TellBoth(last_[i], kExit);
      ++i;
    } else if (i == last_.size() || touching_[j] < last_[i]) {
      if (Registered(touching_[j])) TellBoth(touching_[j], kEnter);
      ++j;
    } else {
      if (Registered(touching_[j])) TellBoth(touching_[j], kStay);
      ++i;
      ++j;
    }
  }
  last_.swap(touching_);
  touching_.clear();
}

void TriggerPairs::DropUnregistered() {
  std::erase_if(last_, [](const TriggerContact& c) { return !Registered(c); });
}

void TriggerPairs::Rekey() {
  bool moved = false;
  for (TriggerContact& c : last_) {
    // The trigger keeps a pair with a solid; of two triggers, the one registered first.
    const bool swap = c.trigger->trigger ? c.other->trigger && c.other->serial < c.trigger->serial
                                         : c.other->trigger;
    if (!swap) continue;
    std::swap(c.trigger, c.other);
    std::swap(c.triggerSerial, c.otherSerial);
    moved = true;
  }
  if (moved) std::sort(last_.begin(), last_.end());
}

}  // namespace engine
