#include "platform/physics/trigger_pairs.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

// What one walk over the pairs goes by.
struct Walk {
  uint64_t hooksEpoch;  // the contacts' hook bits are good while the epoch is still this
  // Colliders unregistered since the last step's end; while there are none, every side is
  // still registered and its record need not be read to know it.
  const std::vector<std::unique_ptr<ColliderProxy>>* tombstones;
  bool MayBeGone() const { return !tombstones->empty(); }
};

// Every enabled component of `self`'s object that handles the event hears of `other`.
// `selfHooks` are the object's hook bits as of `walk.hooksEpoch`. Handlers may disable,
// deactivate or destroy either side; the pair then falls silent. The object is active while
// its collider is registered, and its transform (always first) has nothing to hear.
void Tell(const Walk& walk, ColliderProxy& self, uint8_t selfHooks, ColliderProxy& other,
          Collider* otherCollider, const Event& event) {
  if (SceneObject::HooksEpoch() == walk.hooksEpoch && !(selfHooks & event.bit)) return;
  for (size_t i = 1; !walk.MayBeGone() || (self.collider && other.collider); ++i) {
    if (!(self.object->HandledTriggerHooks() & event.bit)) return;
    const auto& components = self.object->Components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c->Enabled() || !(c->HandledTriggerHooks() & event.bit)) continue;
    Guarded(c, event.name, [&] { (c->*event.hook)(*otherCollider); });
  }
}

// `fresh`: found in this step, so that the other side's hook bits in it go by this step's epoch.
void TellBoth(const Walk& walk, const TriggerContact& c, const Event& event, bool fresh) {
  if (walk.MayBeGone() && !Registered(c)) return;
  ColliderProxy& trigger = *c.trigger;
  ColliderProxy& other = *c.other;
  const uint8_t triggerHooks = HooksOf(trigger, walk.hooksEpoch);
  const uint8_t otherHooks = fresh ? c.otherHooks : HooksOf(other, walk.hooksEpoch);
  if (c.triggerSerial < c.otherSerial) {
    Tell(walk, trigger, triggerHooks, other, c.otherCollider, event);
    Tell(walk, other, otherHooks, trigger, trigger.collider, event);
  } else {
    Tell(walk, other, otherHooks, trigger, trigger.collider, event);
    Tell(walk, trigger, triggerHooks, other, c.otherCollider, event);
  }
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

void TriggerPairs::Advance(uint64_t hooksEpoch, const std::vector<std::unique_ptr<ColliderProxy>>& tombstones) {
  const Walk walk{hooksEpoch, &tombstones};
  // Both lists are in registration order, so one merged walk gives a reproducible event order.
  size_t i = 0, j = 0;
  while (i < last_.size() || j < touching_.size()) {
    if (j == touching_.size() || (i < last_.size() && last_[i] < touching_[j])) {
      TellBoth(walk, last_[i], kExit, false);
      ++i;
    } else if (i == last_.size() || touching_[j] < last_[i]) {
      TellBoth(walk, touching_[j], kEnter, true);
      ++j;
    } else {
      TellBoth(walk, touching_[j], kStay, true);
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
