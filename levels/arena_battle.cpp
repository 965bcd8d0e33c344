/*
 * Places a copy of the unit template at every spawn point, sends the copies into battle, and then
 * polls them until sides 0 and 1 no longer both have a living unit. OnStart fills units_ and notes
 * the coin balance that ReportCor later subtracts. OnUpdate sets the winner and switches the
 * component off, so the report is started once.
 */
#include "levels/arena_battle.h"

#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "shell/player_data.h"
#include "units/unit.h"

#include <fmt/format.h>

namespace game {

void ArenaBattle::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("squads", squads);
}

void ArenaBattle::OnStart() {
  coinsAtStart_ = PlayerData::CurrentData().Coins;
  for (const ArenaSquad& squad : squads) {
    for (const engine::vec3& at : squad.spawnPoints) {
      const engine::vec3 toward = squad.attackPoint - at;
      // The height difference is dropped so the copy stands upright: from (0, 0, 0) to (3, 5, 4)
      // it looks along (3, 0, 4).
      engine::SceneObject& copy =
          engine::Instantiate(*squad.unitTemplate, at, engine::LookRotation({toward.x, 0, toward.z}));
      Unit* unit = copy.GetComponent<Unit>();
      if (!unit) throw engine::MissingReference("the arena's unit template '" + squad.unitTemplate->Name() + "' has no Unit");
      unit->OrderMoveAttack(squad.attackPoint);
      units_.emplace_back(unit);
    }
  }
}

void ArenaBattle::OnUpdate() {
  // The copies made on the first frame take their health on the next one.
  if (!armed_) {
    armed_ = true;
    return;
  }
  bool alive[2] = {false, false};
  // Empty references, dead units and teams other than 0 and 1 count for neither side.
  for (const engine::Ref<Unit>& u : units_)
    if (u && u->Health > 0 && u->team >= 0 && u->team < 2) alive[u->team] = true;
  if (alive[0] && alive[1]) return;
  winner_ = alive[0] ? 0 : 1;
  SetEnabled(false);
  StartTask(ReportCor());
}

engine::Task ArenaBattle::ReportCor() {
  // A kill pays one second after the unit falls.
  co_await engine::Wait(1.5);
  int standing = 0;
  for (const engine::Ref<Unit>& u : units_)
    if (u && u->Health > 0) ++standing;
  engine::Log::Info(fmt::format("Arena: side {} won with {} units standing; coins paid for killed enemies: {}",
                                winner_, standing, PlayerData::CurrentData().Coins - coinsAtStart_));
}

}  // namespace game
