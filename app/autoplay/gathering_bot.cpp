#include "app/autoplay/gathering_bot.h"

#include "app/autoplay/screen_targets.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/workers_spawner.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "shell/player_data.h"

#include <algorithm>

namespace game_app {
namespace {

int PlayersWorkers(engine::World& world) {
  const auto workers = world.FindObjectsOfType<game::PlayerAssistDummy>();
  return static_cast<int>(std::count_if(workers.begin(), workers.end(),
                                        [](const game::PlayerAssistDummy* w) { return w->isPlayerTeam; }));
}

}  // namespace

void GatheringBot::Act(engine::World& world, Hand& hand) {
  if (game::PlayerData::CurrentData().Coins < game::WorkersSpawner::kWorkerPrice) return;
  if (PlayersWorkers(world) >= kWorkerCap) return;
  engine::Button* buy = ButtonCalling(world, "SpawnNewGoldMineWorker");
  if (!buy) return;
  if (const auto at = TapPointOf(world, *buy)) {
    hand.Tap(*at);
    return;
  }
  // Hidden with the mine buttons, or still sliding in: bring them up (a tap while they come
  // changes nothing) and try again once they stand.
  if (engine::Button* show = ButtonCalling(world, "Show"))
    if (const auto at = TapPointOf(world, *show)) hand.Tap(*at);
}

}  // namespace game_app
