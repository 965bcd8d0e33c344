#include "app/autoplay/mode_bot.h"

#include "app/autoplay/merge_bot.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/world.h"

namespace game_app {

ModeOfPlay RecogniseMode(engine::World& world) {
  if (world.FindObjectOfType<game::MergeRoll_LevelManager>()) return {"merge-and-fight", std::make_unique<MergeBot>()};
  return {"none", nullptr};
}

}  // namespace game_app
