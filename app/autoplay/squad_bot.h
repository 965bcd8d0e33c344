#pragma once

#include "app/autoplay/mode_bot.h"

namespace game_app {

// Plays a squad battle: the squads fight on their own, so it taps the tornado's learn button
// as soon as the screen offers it, then watches.
class SquadBot final : public ModeBot {
 public:
  void Act(engine::World& world, Hand& hand) override;
};

}  // namespace game_app
