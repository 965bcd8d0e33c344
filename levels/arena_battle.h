#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"

#include <vector>

namespace game {

class Unit;

// A squad of the arena: copies of one unit template at the given points, all sent to fight
// their way to one point.
struct ArenaSquad {
  engine::Ref<engine::SceneObject> unitTemplate;
  std::vector<engine::vec3> spawnPoints;
  engine::vec3 attackPoint{0, 0, 0};
  void Describe(engine::Schema& s) {
    s.Field("unitTemplate", unitTemplate);
    s.Field("spawnPoints", spawnPoints);
    s.Field("attackPoint", attackPoint);
  }
};

// Sets up a battle between squads and reports its end: once every unit of one side is dead it
// waits for the last kill's coins and logs the winning side and the coins paid for kills.
class ArenaBattle final : public engine::Component {
  ENGINE_COMPONENT(ArenaBattle, Component)

 public:
  std::vector<ArenaSquad> squads;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // The side with units left once the other has none; -1 while both fight.
  int Winner() const { return winner_; }
  const std::vector<engine::Ref<Unit>>& Units() const { return units_; }

 private:
  engine::Task ReportCor();

  std::vector<engine::Ref<Unit>> units_;
  int coinsAtStart_ = 0;
  int winner_ = -1;
  bool armed_ = false;
};

}  // namespace game
