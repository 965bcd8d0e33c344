#include "app/game_modes.h"

#include "app/autoplay/gathering_bot.h"
#include "app/autoplay/golem_bot.h"
#include "app/autoplay/merge_bot.h"
#include "app/autoplay/squad_bot.h"
#include "app/autoplay/walking_bot.h"
#include "modes/gathering/gathering_registration.h"
#include "modes/gathering/workers_spawner.h"
#include "modes/golem/golem_controller.h"
#include "modes/golem/golem_registration.h"
#include "modes/merge/merge_registration.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "modes/squad/rts_level_manager.h"
#include "modes/squad/squad_registration.h"
#include "modes/walking/walking_orc.h"
#include "modes/walking/walking_registration.h"
#include "platform/core/world.h"

namespace game_app {
namespace {

template <class Manager>
bool Holds(const engine::World& world) {
  return world.FindObjectOfType<Manager>() != nullptr;
}

template <class Bot>
std::unique_ptr<ModeBot> Make() {
  return std::make_unique<Bot>();
}

// One row per mode: its name, its components, the manager its scenes hold, its bot. The
// gathering mode has no manager of its own and its levels hold the squad battle's for their
// starting gold, so it is known by its worker spawner and tried before the squad battle.
const GameMode kModes[] = {
    {"merge-and-fight", game::RegisterMergeComponents, Holds<game::MergeRoll_LevelManager>, Make<MergeBot>},
    {"gathering", game::RegisterGatheringComponents, Holds<game::WorkersSpawner>, Make<GatheringBot>},
    {"squad-battle", game::RegisterSquadComponents, Holds<game::RTS_LevelManager>, Make<SquadBot>},
    {"golem siege", game::RegisterGolemComponents, Holds<game::GolemController>, Make<GolemBot>},
    {"walking-monster", game::RegisterWalkingComponents, Holds<game::WalkingOrc>, Make<WalkingBot>},
};

}  // namespace

std::span<const GameMode> GameModes() { return kModes; }

}  // namespace game_app
