#pragma once

#include "app/autoplay/hand.h"
#include "app/autoplay/level_result.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace game_app {

// Plays one mode of play as a person would: it reads what the screen shows and acts only with
// its hand, never by calling the game.
class ModeBot {
 public:
  virtual ~ModeBot() = default;
  // Called after every frame of the level while the hand is free and no outcome is shown.
  virtual void Act(engine::World& world, Hand& hand) = 0;
  // For a scene that shows no win or fail screen of its own: what the bot has seen come of its
  // play, once it has. None while play goes on.
  virtual std::optional<LevelOutcome> Outcome() const { return std::nullopt; }
};

struct ModeOfPlay {
  std::string name;              // "none" for a scene that runs no mode of play
  std::unique_ptr<ModeBot> bot;  // none while the mode has no bot
};

// The mode of play of the scenes loaded now, with a fresh bot for it when there is one.
ModeOfPlay RecogniseMode(engine::World& world);

}  // namespace game_app
