/*
 * Keeps the hooks in static state, each tied by a Ref to the component that installed it, so the
 * hook of a destroyed owner counts as absent even if Remove was not called.
 */
#include "units/mode_seam.h"

#include <algorithm>
#include <utility>

namespace game {

std::vector<AttackGate::Entry> AttackGate::gates_;
engine::Ref<const engine::Component> KillReward::owner_;
std::function<void(Unit&)> KillReward::reward_;

void AttackGate::Install(const engine::Component& owner, std::function<bool()> open) {
  // Leaves one entry per owner. Installing again therefore moves an owner behind the others, which
  // matters because Open asks the first live entry.
  Remove(owner);
  gates_.push_back({engine::Ref<const engine::Component>(&owner), std::move(open)});
}

void AttackGate::Remove(const engine::Component& owner) {
  std::erase_if(gates_, [&](const Entry& e) { return !e.owner || e.owner.Get() == &owner; });
}

bool AttackGate::Open() {
  for (const Entry& e : gates_)
    if (e.owner) return e.open();
  return true;
}

void KillReward::Install(const engine::Component& owner, std::function<void(Unit&)> reward) {
  owner_.Reset(&owner);
  reward_ = std::move(reward);
}

void KillReward::Remove(const engine::Component& owner) {
  // An owner that was already replaced must not clear its successor's reward.
  if (owner_.Get() != &owner) return;
  owner_.Reset();
  reward_ = nullptr;
}

bool KillReward::Give(Unit& victim) {
  if (!owner_) return false;
  // A copy: the reward may install another one while it runs.
  const std::function<void(Unit&)> reward = reward_;
  reward(victim);
  return true;
}

}  // namespace game
