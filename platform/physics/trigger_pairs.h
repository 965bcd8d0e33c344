#pragma once

// Trigger enter / stay / exit from the contacts found each step. Internal.

#include "platform/physics/bullet_scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TriggerPairs {
 public:
  // Takes the contacts one world found this step (sorted), and leaves it an empty buffer.
  void Take(std::vector<TriggerContact>& found);
  // Compares the contacts taken with those of the last step and tells both sides, the one
  // registered first first: enter for a new pair, stay for a kept one, exit for a lost one. A
  // side that has been unregistered (disabled, deactivated, destroyed), before or during the
  // calls, gets nothing more. `hooksEpoch` is the one the contacts were found under, and
  // `tombstones` the colliders unregistered since the last step.
  void Advance(uint64_t hooksEpoch, const std::vector<std::unique_ptr<ColliderProxy>>& tombstones);
  // Forgets the pairs of unregistered colliders, without exit events.
  void DropUnregistered();
  // After colliders turned into triggers or back: each kept pair goes to the side that keeps it
  // now, so that it stays the same pair.
  void Rekey();
  size_t Count() const { return last_.size(); }

 private:
  std::vector<TriggerContact> touching_;
  std::vector<TriggerContact> last_;
  std::vector<TriggerContact> scratch_;
};

}  // namespace engine
