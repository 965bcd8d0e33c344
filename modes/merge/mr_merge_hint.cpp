/*
 * Drives a hand icon through three stages in the late update: gliding between two mergeable
 * tokens, bobbing over the attack button, then hidden for good. The two private flags only ever go
 * from false to true, so a stage is never repeated. Whenever something a stage needs is absent,
 * the hand is hidden for that frame.
 */
#include "modes/merge/mr_merge_hint.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "platform/core/field_codecs.h"
#include "platform/loop/clock.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace game {
namespace {

constexpr engine::vec3 kBodyHeight{0, 0.8f, 0};

// Two cells whose tokens the player could merge, if the grid has such a pair.
std::optional<std::pair<const PlaceSlot*, const PlaceSlot*>> MergeablePair(const PlaceGrid& grid) {
  for (int c = 0; c < grid.GridSize.x; ++c)
    for (int r = 0; r < grid.GridSize.y; ++r) {
      const PlaceSlot* from = grid.Slot(c, r);
      if (!from || !from->MyPickable) continue;
      for (int c2 = 0; c2 < grid.GridSize.x; ++c2)
        for (int r2 = 0; r2 < grid.GridSize.y; ++r2) {
          const PlaceSlot* onto = grid.Slot(c2, r2);
          // The first match in column order wins, so the hand keeps to one pair while the grid
          // stays unchanged.
          if (onto && onto != from && onto->CanMerge(*from->MyPickable)) return std::make_pair(from, onto);
        }
    }
  return std::nullopt;
}

}  // namespace

void MR_MergeHint::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("hand", hand).Required();
  s.Field("attackButton", attackButton);
  s.Field("glideSeconds", glideSeconds);
}

void MR_MergeHint::Show(bool on) {
  if (hand && hand->ActiveSelf() != on) hand->SetActive(on);
}

void MR_MergeHint::OnLateUpdate() {
  const MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  const PlaceGrid* grid = PlaceGrid::Instance();
  const engine::Camera* camera = engine::Camera::Main();
  // Latched, so the hand stays hidden even after the attack flag drops again.
  if (manager && manager->attack) done_ = true;
  if (done_ || !manager || !grid || !camera || !hand) return Show(false);
  // Latched too, because ClearGrid can raise MergesLeft back to the starting count or above.
  merged_ = merged_ || grid->MergesLeft < grid->StartMergesPerRound;
  const float t = static_cast<float>(engine::Time::TimeSinceStart());
  if (!merged_) {
    // Only once the grid is full: tokens still arriving would pull the hand about.
    const auto pair = grid->HasEmptyCell() ? std::nullopt : MergeablePair(*grid);
    if (!pair) return Show(false);
    const engine::vec3 a = camera->WorldToScreenPoint(pair->first->GetTransform().Position() + kBodyHeight);
    const engine::vec3 b = camera->WorldToScreenPoint(pair->second->GetTransform().Position() + kBodyHeight);
    // Runs from 0 to 1 and starts over at the first token: with 1.2 s per glide, t = 3 is 2.5
    // glides, so phase 0.5. The lower limit keeps a zero glideSeconds from dividing by zero.
    const float phase = std::fmod(t / std::max(glideSeconds, 0.01f), 1.0f);
    // Smoothstep, slow at both ends: phase 0.25 becomes about 0.16, and 0.5 stays 0.5.
    const float eased = phase * phase * (3 - 2 * phase);
    // The projected depth is dropped, since the hand lives on a screen-space layer.
    hand->GetTransform().SetPosition(engine::vec3(engine::vec2(a) + (engine::vec2(b) - engine::vec2(a)) * eased, 0));
    return Show(true);
  }
  if (!attackButton || !attackButton->ActiveInHierarchy()) return Show(false);
  const engine::vec3 at = attackButton->GetTransform().Position();
  // Bobs between 20 and 60 above the button, about once a second.
  hand->GetTransform().SetPosition(at + engine::vec3(0, 40 + 20 * std::sin(t * 6), 0));
  Show(true);
}

}  // namespace game
