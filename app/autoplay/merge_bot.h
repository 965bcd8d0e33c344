#pragma once

#include "app/autoplay/mode_bot.h"
#include "platform/core/math.h"

#include <optional>

namespace game {
class PlaceGrid;
}

namespace game_app {

// Plays merge-and-fight: once the grid is full and the view has settled, drags a token onto an
// equal one (the lowest level first, so no lane is left weak) while moves last, then presses
// attack; closes the new-unit card whenever it shows.
class MergeBot final : public ModeBot {
 public:
  // Frames the camera must hold still before the bot aims at the grid.
  static constexpr int kSettleFrames = 5;

  void Act(engine::World& world, Hand& hand) override;

 private:
  struct Move {
    engine::vec2 from;
    engine::vec2 to;
  };
  // The drag that merges the lowest-level pair the grid allows, if any can be aimed at.
  static std::optional<Move> BestMerge(const game::PlaceGrid& grid);
  static bool ShowsEveryToken(const game::PlaceGrid& grid);
  // Counts the frames the main camera has held still; restarts when it moves.
  bool ViewSettled();

  int stillFrames_ = 0;
  std::optional<glm::mat4> lastView_;
};

}  // namespace game_app
