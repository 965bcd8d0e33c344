#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <vector>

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

  // Also when the world goes without hooks, so no stale manager is left behind.
  ~MergeRoll_LevelManager() override;
  void Describe(engine::Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Ref<MergeRoll_LevelManager> _instance;
  // The managers enabled on active objects, in the order they came on: every unit's attack
  // step asks for the manager, so the search must not walk the whole scene.
  static std::vector<MergeRoll_LevelManager*> active_;
};

}  // namespace game
