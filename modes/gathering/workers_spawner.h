#pragma once

#include "modes/gathering/mine_buttons_anim_controller.h"
#include "modes/gathering/player_assist_dummy.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <vector>

namespace game {

// Buys gold-mine workers at the town hall: each spawn of the player's spawner costs 5 coins
// (never refused: the balance may go below 0) and sends the new worker to a mine point drawn
// at random. Releasing Q hides the mine buttons.
class WorkersSpawner final : public engine::Component {
  ENGINE_COMPONENT(WorkersSpawner, Component)

 public:
  static constexpr int kWorkerPrice = 5;

  engine::Ref<PlayerAssistDummy> workerPrefab;  // a template's root
  engine::Ref<engine::Transform> townHall;      // where its workers pay in their loads
  std::vector<engine::Ref<engine::Transform>> goldMineTransforms;
  bool isPlayerTeam = true;  // spawns cost coins and its workers pay into the player's coins
  engine::Ref<MineButtonsAnimController> animController;

  void SpawnNewGoldMineWorker();

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
