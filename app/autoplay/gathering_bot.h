#pragma once

#include "app/autoplay/mode_bot.h"

namespace game_app {

// Plays a gathering level: buys gold-mine workers at the town hall while the coins cover one
// and the player has fewer than the cap, then lets them work. The spawner never refuses a sale,
// so the bot reads the balance first, as a player reads the counter. When the buy button is put
// away it taps the button that brings the mine buttons back.
class GatheringBot final : public ModeBot {
 public:
  // The player's workers, the free ones included. Each goes to a mine point drawn at random, so a
  // crowd this size covers both products of a building level whatever the draw, and still leaves
  // room at the mines' spots.
  static constexpr int kWorkerCap = 16;

  void Act(engine::World& world, Hand& hand) override;
};

}  // namespace game_app
