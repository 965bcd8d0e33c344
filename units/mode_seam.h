#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <functional>
#include <vector>

namespace game {

class Unit;

// What a mode adds to every unit's fight without units/ knowing the mode: a gate on the attack
// step and a reward for each enemy killed. A mode's component installs its part while it runs;
// the part goes with its owner, also when the owner is destroyed without a disable hook.

// Asked by every unit's attack step each frame. With no gate installed units attack, as squad
// battles and the golem siege need; with several, the first installed that still runs decides,
// so a later copy of a mode's manager changes nothing while the first one is there.
class AttackGate {
 public:
  static void Install(const engine::Component& owner, std::function<bool()> open);
  static void Remove(const engine::Component& owner);
  static bool Open();

 private:
  struct Entry {
    engine::Ref<const engine::Component> owner;
    std::function<bool()> open;
  };
  static std::vector<Entry> gates_;
};

// Called once for each unit of the enemy side when it dies. One reward at a time: the last one
// installed replaces the one before.
class KillReward {
 public:
  static void Install(const engine::Component& owner, std::function<void(Unit& victim)> reward);
  static void Remove(const engine::Component& owner);
  // False when no reward is installed.
  static bool Give(Unit& victim);

 private:
  static engine::Ref<const engine::Component> owner_;
  static std::function<void(Unit&)> reward_;
};

}  // namespace game
