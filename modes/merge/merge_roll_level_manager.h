#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The merge-and-fight level's manager. For now it publishes only the phase flag that units,
// pickables and the drag input read; the round flow builds on it.
class MergeRoll_LevelManager final : public engine::Component {
  ENGINE_COMPONENT(MergeRoll_LevelManager, Component)

 public:
  // True from the attack order until the round resets; false while the player merges.
  bool attack = false;

  // The level's manager: the cached one while it exists, else an active one found in the loaded
  // scenes (none when there is none; the search is repeated at the next call).
  static MergeRoll_LevelManager* Instance();

  void Describe(engine::Schema& s) override;

 private:
  static engine::Ref<MergeRoll_LevelManager> _instance;
};

}  // namespace game
