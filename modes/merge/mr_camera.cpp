/*
 * Places its object on every update at Start's x and y, with z taken from the rearmost active
 * player unit and clamped between the marks.
 */
#include "modes/merge/mr_camera.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/field_codecs.h"
#include "units/unit.h"

#include <algorithm>

namespace game {

void MR_Camera::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Start", Start).Required();
  s.Field("End", End).Required();
}

void MR_Camera::OnUpdate() {
  const MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  if (!manager || !Start || !End) return;
  bool found = false;
  float minZ = 100;  // units beyond z = 100 count as 100
  for (const engine::Ref<Unit>& unit : manager->PlayerUnits) {
    if (!unit || !unit->Owner().ActiveInHierarchy()) continue;
    found = true;
    minZ = std::min(minZ, unit->GetTransform().Position().z);
  }
  // With no active unit the last z is kept, so the camera holds still instead of jumping to 100.
  if (found) lastMinz = minZ;
  const engine::vec3 start = Start->Position();
  // With Start at z 0 and End at z 30, a unit at -5 gives 0 and one at 42 gives 30.
  GetTransform().SetPosition({start.x, start.y, std::min(End->Position().z, std::max(start.z, lastMinz))});
}

}  // namespace game
