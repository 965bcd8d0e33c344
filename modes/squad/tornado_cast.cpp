#include "modes/squad/tornado_cast.h"

#include "modes/squad/rts_level_manager.h"
#include "platform/core/due_time.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/loop/clock.h"
#include "units/unit.h"
#include "util/float_to_int.h"

#include <string>

namespace game {

void TornadoCast::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Hero", Hero).Required();
  s.Field("Interval", Interval);
  s.Field("Length", Length);
  s.Field("TornadoObject", TornadoObject).Required();
  s.Field("TornadoWidget", TornadoWidget).Required();
  s.Field("CDText", CDText);
  s.Field("CDFillImg", CDFillImg);
  s.Field("SpinObject", SpinObject).Required();
  s.Field("SpinSpeed", SpinSpeed);
}

float TornadoCast::CurrentCDProgress() const { return Interval > 0 ? _cd / Interval : 0; }

void TornadoCast::OnStart() { _cd = Interval; }

// A destroyed hero may take its tornado with it.
void TornadoCast::SetTornadoShown(bool shown) {
  if (engine::SceneObject* tornado = TornadoObject.Get()) tornado->SetActive(shown);
}

void TornadoCast::OnUpdate() {
  // A destroyed hero counts as dead. The cast stays as it is and goes on if the hero lives again.
  Unit* hero = Hero.Get();
  if (!hero || hero->Health <= 0) {
    SetTornadoShown(false);
    TornadoWidget->SetActive(false);
    return;
  }
  // Before the spell is learned the cooldown does not run.
  const RTS_LevelManager* manager = RTS_LevelManager::Instance();
  if (!manager || !manager->FireTornadoLearned) {
    TornadoWidget->SetActive(false);
    return;
  }
  TornadoWidget->SetActive(true);
  ShowCooldown();
  const float dt = engine::Time::DeltaTime();
  if (active) {
    engine::Transform& spin = SpinObject->GetTransform();
    spin.SetLocalRotation(spin.LocalRotation() * engine::AngleAxis(SpinSpeed * dt, engine::kUp));
    _lng -= dt;
    if (engine::CountdownDone(_lng)) EndCast(*hero);
    return;
  }
  _cd -= dt;
  if (engine::CountdownDone(_cd) && hero->CurrTarget) StartCast(*hero);
}

// The values from before this frame's update.
void TornadoCast::ShowCooldown() {
  if (CDText) {
    CDText->SetText(std::to_string(CeilToInt(_cd)));
    CDText->Owner().SetActive(!engine::CountdownDone(_cd) && !active);
  }
  if (CDFillImg) CDFillImg->SetFillAmount(active ? 0 : CurrentCDProgress());
}

// The hero's attacks keep hitting during the cast but no longer play "attack".
void TornadoCast::StartCast(Unit& hero) {
  hero.DisableAnim = true;
  hero.Anmtr->CrossFade("spin", 0.1f);
  active = true;
  _lng = Length;
  _cd = Interval;
  SetTornadoShown(true);
}

void TornadoCast::EndCast(Unit& hero) {
  SpinObject->GetTransform().SetLocalRotation(engine::Identity());
  hero.DisableAnim = false;
  hero.Anmtr->CrossFade("idle", 0.1f);
  active = false;
  SetTornadoShown(false);
}

}  // namespace game
