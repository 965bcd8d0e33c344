/*
 * Gives scene callbacks two methods that set one animator flag on or off.
 */
#include "modes/gathering/mine_buttons_anim_controller.h"

#include "platform/core/field_codecs.h"

namespace game {

void MineButtonsAnimController::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("anim", anim).Required();
  s.Method("Show", &MineButtonsAnimController::Show);
  s.Method("Hide", &MineButtonsAnimController::Hide);
}

// Used without a null check, relying on anim being marked Required in Describe.
void MineButtonsAnimController::Show() { anim->SetBool("show", true); }

void MineButtonsAnimController::Hide() { anim->SetBool("show", false); }

}  // namespace game
