/*
 * Copies one squad's leader unit into another squad's leader slot once, at start; a later change
 * to the source slot is not followed.
 */
#include "modes/squad/transfer_squad_leader.h"

#include "modes/squad/squad_point.h"
#include "modes/squad/squad_unit_point.h"
#include "platform/core/field_codecs.h"

namespace game {

void TransferSquadLeader::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("From", From).Required();
  s.Field("To", To).Required();
}

void TransferSquadLeader::OnStart() { To->Leader->MyUnit = From->Leader->MyUnit; }

}  // namespace game
