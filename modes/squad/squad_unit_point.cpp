/*
 * Creates, places and releases the unit of one squad slot, and answers questions about its state.
 * SquadPoint polls those answers and calls Spawn and LetGo; this class keeps no countdown of its
 * own. MyUnit is the shared link: once it is reset, the slot counts as empty and therefore as not
 * alive.
 */
#include "modes/squad/squad_unit_point.h"

#include "modes/squad/let_go_unit.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "units/unit.h"
#include "util/float_to_int.h"

namespace game {

void SquadUnitPoint::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("FirstSpawnDelay", FirstSpawnDelay);
  s.Field("MyUnit", MyUnit);
  s.Field("MyUnitPrefab", MyUnitPrefab).Required();
  s.Field("RespawnInterval", RespawnInterval);
  s.Field("MyUnitSpawnPos", MyUnitSpawnPos).Required();
  s.Field("MyUnitMoveAfterSpawnPos", MyUnitMoveAfterSpawnPos).Required();
  s.Field("CreateNewInsteadRevive", CreateNewInsteadRevive);
  s.Field("AwaitDeathToRespawn", AwaitDeathToRespawn);
  s.Field("CDText", CDText);
  s.Field("CDFillImg", CDFillImg);
  s.Field("CDGroup", CDGroup);
  s.Method("Spawn", &SquadUnitPoint::Spawn);
}

void SquadUnitPoint::OnStart() { _rspwn = FirstSpawnDelay; }

bool SquadUnitPoint::UnitAlive() const { return MyUnit && !(MyUnit->Health <= 0); }

bool SquadUnitPoint::UnitAttacking() const { return UnitAlive() && MyUnit->MoveType == 2; }

bool SquadUnitPoint::ReadyToMove() const { return UnitAlive() && MyUnit->MoveType == 0; }

int SquadUnitPoint::RespawnTimer() const { return CeilToInt(_rspwn); }

float SquadUnitPoint::RespawnProgress() const {
  return RespawnInterval > 0 ? 1 - _rspwn / RespawnInterval : 1;
}

void SquadUnitPoint::LetGo() {
  // The unit must be marked before the reference is dropped, since afterwards the slot can no
  // longer reach it.
  if (Unit* unit = MyUnit.Get()) LetGoUnit::Release(*unit);
  MyUnit.Reset();
}

void SquadUnitPoint::Spawn() {
  Unit& unit = engine::Instantiate(*MyUnitPrefab);
  // Must come before MyUnit is overwritten, or the previous unit would lose its slot without being
  // marked for removal.
  LetGo();
  MyUnit.Reset(&unit);
  unit.Owner().SetActive(true);
  unit.Respawn();
  const engine::vec3 at = MyUnitSpawnPos->Position();
  unit.GetTransform().SetPosition(at);
  unit.WarpTo(at);
  // The unit first faces the way the slot faces; the order below gives it the post's facing to
  // take on arrival.
  unit.GetTransform().SetRotation(engine::LookRotation(GetTransform().Forward()));
  const engine::Transform& post = *MyUnitMoveAfterSpawnPos;
  unit.OrderMoveAndRotate(post.Position(), post.Forward());
  if (CDGroup) CDGroup->SetActive(false);
}

}  // namespace game
