#include "modes/merge/ui_new_unit_view.h"

#include "platform/core/field_codecs.h"

namespace game {

void UI_NewUnitView::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("unitCamera", unitCamera).Required();
}

void UI_NewUnitView::OnEnable() { Show(true); }

void UI_NewUnitView::OnDisable() { Show(false); }

void UI_NewUnitView::Show(bool on) {
  // A scene unload takes the camera down too; it needs no switching then.
  if (engine::Camera* camera = unitCamera.Get(); camera && !camera->Owner().IsBeingDestroyed()) camera->SetEnabled(on);
}

}  // namespace game
