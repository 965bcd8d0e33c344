#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <vector>

namespace game {

class Unit;

// The tornado's volume: every unit of another side inside it takes `Damage` per tick.
class TornadoTrigger final : public engine::Component {
  ENGINE_COMPONENT(TornadoTrigger, Component)

 public:
  // Designer data.
  engine::Ref<Unit> Owner;  // its side is spared; without one only team 1 is hurt
  float tickInterval = 0.5f;  // seconds between ticks
  float Damage = 0;           // per tick to each listed unit

  // Run-time state.
  std::vector<engine::Ref<Unit>> UnitsInContact;
  float _tck = 0;  // to the next tick; the first comes in the first frame

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
  // Hiding the tornado sends no leave events: the list is emptied, and whoever is still
  // inside at the next cast enters again.
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool Hurts(const Unit& unit) const;
};

}  // namespace game
