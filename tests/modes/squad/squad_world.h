#pragma once

#include "modes/squad/rts_level_manager.h"
#include "modes/squad/squad_point.h"
#include "modes/squad/squad_unit_point.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"
#include "tests/units/unit_world.h"

#include <string>
#include <vector>

namespace game::testing {

// The unit battlefield with a save record, a squad manager and a unit template for the slots to copy.
class SquadWorld : public UnitWorld {
 protected:
  SquadWorld() {
    engine::InstallSettingsStore(engine, engine::SettingsStore::InMemory());
    PlayerData::LoadData(nullptr);
    manager = &world.CreateObject("Level").AddComponent<RTS_LevelManager>();
    manager->TimeToAttackPhase = 1000;
    prefab = &TemplateUnit("Soldier", 0);
  }

  Unit& TemplateUnit(const std::string& name, int team) {
    engine::SceneObject& o = world.CreateTemplate(name);
    auto& body = o.AddComponent<engine::CapsuleCollider>();
    body.center = {0, 1, 0};
    body.radius = 0.5f;
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.stoppingDistance = 0.05f;
    auto& anim = o.AddComponent<engine::AnimationController>();
    anim.controller.Reset(controller);
    Unit& u = o.AddComponent<Unit>();
    u.Cldr.Reset(&body);
    u.NMA.Reset(&agent);
    u.Anmtr.Reset(&anim);
    u.MaxHealth = 10;
    u.team = team;
    u.Speed = 3;
    return u;
  }

  engine::Transform& Point(const std::string& name, vec3 at) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o.GetTransform();
  }

  // A slot whose units appear on their post, so they stand ready a frame after they spawn.
  SquadUnitPoint& Slot(const std::string& name, vec3 post) {
    SquadUnitPoint& slot = world.CreateObject(name).AddComponent<SquadUnitPoint>();
    slot.MyUnitPrefab.Reset(prefab);
    slot.MyUnitSpawnPos.Reset(&Point(name + "Spawn", post));
    slot.MyUnitMoveAfterSpawnPos.Reset(&Point(name + "Post", post));
    return slot;
  }

  // A squad of `helpers` helper slots on a row 4 apart, with a leader when asked.
  SquadPoint& Squad(int helpers, float interval, bool withLeader = false) {
    SquadPoint& squad = world.CreateObject("Squad").AddComponent<SquadPoint>();
    squad.RespawnInterval = interval;
    squad.AttackOrderPoint.Reset(&Point("AttackPoint", {0, 0, 15}));
    if (withLeader) squad.Leader.Reset(&Slot("Leader", {0, 0, -8}));
    for (int i = 0; i < helpers; ++i)
      squad.Helpers.emplace_back(&Slot("Helper" + std::to_string(i), {-12.f + 4.f * static_cast<float>(i), 0, -12}));
    return squad;
  }

  static Unit* UnitOf(const SquadUnitPoint& slot) { return slot.MyUnit.Get(); }
  static void Kill(Unit& u) { u.DealDamage(1000); }

  RTS_LevelManager* manager = nullptr;
  Unit* prefab = nullptr;
};

}  // namespace game::testing
