#pragma once

#include "platform/core/component.h"

namespace game {

class MergeRoll_LevelManager;

// A merge level rule: units fight only their own lane, so once enemies remain but no lane holds
// a living unit of both sides, nobody can fight any more. The player's units then leave the
// fight where they stand (stopped, their unit components off), and the round ends through the
// same path as a lost battle: the enemies cheer and the round resets.
class LaneStalemate final : public engine::Component {
  ENGINE_COMPONENT(LaneStalemate, Component)

 public:
  void Describe(engine::Schema& s) override;
  void OnUpdate() override;

  // True when some enemy lives and no lane holds a living unit of each side.
  static bool Stalled(const MergeRoll_LevelManager& manager);
};

}  // namespace game
