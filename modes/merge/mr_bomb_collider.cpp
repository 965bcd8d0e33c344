/*
 * Damages a unit when its collider enters this trigger, if it belongs to the chosen team;
 * colliders whose owner has no Unit are ignored.
 */
#include "modes/merge/mr_bomb_collider.h"

#include "platform/core/field_codecs.h"
#include "platform/physics/collider.h"
#include "units/unit.h"

namespace game {

void MR_BombCollider::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("teamToDamage", teamToDamage);
  s.Field("damage", damage);
}

void MR_BombCollider::OnTriggerEnter(engine::Collider& other) {
  Unit* u = other.Owner().GetComponent<Unit>();
  if (u && u->team == teamToDamage) u->DealDamage(damage);
}

}  // namespace game
