#include "app/autoplay/merge_bot.h"

#include "app/autoplay/screen_targets.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"

#include <vector>

namespace game_app {
namespace {

// Tokens are aimed at above their feet, where their bodies are.
constexpr engine::vec3 kBodyHeight{0, 0.5f, 0};

}  // namespace

bool MergeBot::ViewSettled() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    stillFrames_ = 0;
    lastView_.reset();
    return false;
  }
  const glm::mat4 view = camera->ViewMatrix();
  stillFrames_ = lastView_ && *lastView_ == view ? stillFrames_ + 1 : 0;
  lastView_ = view;
  return stillFrames_ >= kSettleFrames;
}

bool MergeBot::ShowsEveryToken(const game::PlaceGrid& grid) {
  for (int c = 0; c < grid.GridSize.x; ++c)
    for (int r = 0; r < grid.GridSize.y; ++r) {
      const game::PlaceSlot* slot = grid.Slot(c, r);
      if (slot && slot->MyPickable && !ScreenPointOf(slot->MyPickable->GetTransform().Position() + kBodyHeight))
        return false;
    }
  return true;
}

std::optional<MergeBot::Move> MergeBot::BestMerge(const game::PlaceGrid& grid) {
  std::vector<const game::PlaceSlot*> slots;
  for (int c = 0; c < grid.GridSize.x; ++c)
    for (int r = 0; r < grid.GridSize.y; ++r)
      if (const game::PlaceSlot* slot = grid.Slot(c, r)) slots.push_back(slot);
  std::optional<Move> best;
  int bestLevel = 0;
  for (const game::PlaceSlot* from : slots) {
    if (!from->MyPickable || (best && from->MyPickable->Level() >= bestLevel)) continue;
    const game::Pickable& token = *from->MyPickable;
    for (const game::PlaceSlot* onto : slots) {
      if (onto == from || !onto->CanMerge(token)) continue;
      const auto a = ScreenPointOf(token.GetTransform().Position() + kBodyHeight);
      const auto b = ScreenPointOf(onto->GetTransform().Position());
      if (!a || !b) continue;
      best = Move{*a, *b};
      bestLevel = token.Level();
      break;
    }
  }
  return best;
}

void MergeBot::Act(engine::World& world, Hand& hand) {
  const game::MergeRoll_LevelManager* manager = game::MergeRoll_LevelManager::Instance();
  const bool settled = ViewSettled();
  if (!manager || manager->attack || !manager->PlayerGrid) return;
  const game::PlaceGrid& grid = *manager->PlayerGrid;
  // The card that presents a new class covers the grid until it is closed.
  if (grid.unitCanvas && grid.unitCanvas->Owner().ActiveInHierarchy()) {
    if (engine::Button* get = ButtonUnder(grid.unitCanvas->Owner()))
      if (auto at = TapPointOf(world, *get)) hand.Tap(*at);
    return;
  }
  // Tokens keep coming until the grid is full; merging earlier would waste the fill. After a
  // battle the view returns to the grid a moment later: until it shows every token there is
  // nothing to judge by.
  if (grid.HasEmptyCell() || !settled || !ShowsEveryToken(grid)) return;
  if (grid.MergesLeft > 0) {
    if (auto move = BestMerge(grid)) {
      hand.Drag(move->from, move->to);
      return;
    }
  }
  if (engine::Button* attack = ButtonCalling(world, "StartAttack"))
    if (auto at = TapPointOf(world, *attack)) hand.Tap(*at);
}

}  // namespace game_app
