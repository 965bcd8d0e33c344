/*
 * Asks the table's modes in order and takes the first that recognises the world, so row order
 * matters.
 */
#include "app/autoplay/mode_bot.h"

#include "app/game_modes.h"

namespace game_app {

ModeOfPlay RecogniseMode(engine::World& world) {
  for (const GameMode& mode : GameModes())
    if (mode.recognise && mode.recognise(world)) return {std::string(mode.name), mode.makeBot ? mode.makeBot() : nullptr};
  return {"none", nullptr};
}

}  // namespace game_app
