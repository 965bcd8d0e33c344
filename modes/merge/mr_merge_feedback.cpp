/*
 * Reacts to the grid's merge callback by spawning a burst and queueing a scale punch for the token
 * in that cell. OnUpdate advances the queued punches and drops those that have ended or whose
 * token is gone.
 */
#include "modes/merge/mr_merge_feedback.h"

#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

void MR_MergeFeedback::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("grid", grid).Required();
  s.Field("burstPrefab", burstPrefab);
  s.Field("punchScale", punchScale);
  s.Field("punchTime", punchTime);
}

void MR_MergeFeedback::OnStart() {
  grid->OnMerged.AddListener(*this, [this](PlaceSlot& slot) { Merged(slot); });
}

void MR_MergeFeedback::Merged(PlaceSlot& slot) {
  if (burstPrefab) engine::Instantiate(*burstPrefab, slot.GetTransform().Position(), engine::Identity());
  // The token is read from the slot, so the callback has to come once the slot holds the merge's
  // result; an empty slot gets the burst only.
  Pickable* token = slot.MyPickable.Get();
  if (!token) return;
  engine::Transform& t = token->GetTransform();
  // A token punched again mid-punch restarts from its rest scale, not from the swollen one.
  for (Punch& p : punches_) {
    if (p.target.Get() == &t) {
      p.elapsed = 0;
      return;
    }
  }
  punches_.push_back({engine::Ref<engine::Transform>(&t), t.LocalScale(), 0});
}

void MR_MergeFeedback::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  for (Punch& p : punches_) {
    if (!p.target) continue;
    p.elapsed = std::min(p.elapsed + dt, punchTime);
    // The last step forces k to 0, so the token ends exactly at its rest scale. It also avoids
    // dividing by a punchTime of 0.
    const bool done = p.elapsed >= punchTime;
    // Half a sine wave: with the defaults, k is 1 at 0.125 s, which gives 1.35 times the rest
    // scale.
    const float k = done ? 0 : std::sin(std::numbers::pi_v<float> * p.elapsed / punchTime);
    p.target->SetLocalScale(p.restScale * (1 + (punchScale - 1) * k));
  }
  std::erase_if(punches_, [this](const Punch& p) { return !p.target || p.elapsed >= punchTime; });
}

}  // namespace game
