/*
 * Walks a unit along MyPath and, with Engage, lets it break off to fight. Think is the frame step:
 * a dead unit sinks, a living one picks its nearest target and then either attacks or calls
 * MoveAlongPath. That method moves through a cycle of planning a leg with MakeAPath, taking it
 * over from PendingPath into LastPath, walking its corners and advancing _pid. MoveAlongBigPath
 * shares _pid but heads straight for the point without planning.
 */
#include "units/unit_on_path.h"

#include "platform/core/field_codecs.h"
#include "platform/app/random.h"
#include "platform/loop/clock.h"
#include "units/turn_step.h"

namespace game {

using engine::vec3;

void UnitOnPath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("MyPath", designerPath_);
  s.Field("Engage", Engage);
  s.Method("MoveAlongBigPath", &UnitOnPath::MoveAlongBigPath);
}

void UnitOnPath::OnCreate() {
  Unit::OnCreate();
  // Puts a copy of the designer's points behind the shared pointer. FromUnit has to run after
  // this, or the path it took over would be replaced.
  MyPath = std::make_shared<UnitPath>(designerPath_);
}

// Its designer values stand: no health refill, no muzzle default, no dissolve list.
void UnitOnPath::OnStart() { Anmtr->SetFloat("rndoffst", engine::Random::Range(0.0f, 1.0f)); }

void UnitOnPath::Think() {
  if (Health <= 0) {
    Sink();
    return;
  }
  CleanupTargets();
  const vec3 position = GetTransform().Position();
  bool found = false;
  float bestDistance = 0;
  for (const engine::Ref<Unit>& entry : Targets) {
    Unit* u = entry.Get();
    if (!u) continue;
    const float d = glm::distance(position, u->GetTransform().Position());
    // The found flag lets the first candidate in although bestDistance starts at 0. With AgroRange
    // 8 and living units at 6, 4 and 5, the one at 4 is chosen.
    if (d < AgroRange && u->Health > 0 && (!found || d < bestDistance)) {
      found = true;
      bestDistance = d;
      CurrTarget.Reset(u);
    }
  }
  // The loop above leaves CurrTarget alone when nothing qualifies, so an earlier target can still
  // be fought here.
  if (Engage && CurrTarget) AttackTrg();
  else MoveAlongPath();
}

void UnitOnPath::MoveAlongPath() {
  const int count = MyPath ? static_cast<int>(MyPath->Points.size()) : 0;
  SetMoving(MyPath && _pid < count);
  if (!MyPath) return;
  if (LastPath) {
    if (_nmaPid < static_cast<int>(LastPath->corners.size())) {
      const vec3 c = LastPath->corners[static_cast<size_t>(_nmaPid)];
      const vec3 position = GetTransform().Position();
      const vec3 v{c.x - position.x, 0, c.z - position.z};
      const float a = glm::length(v);
      // Arrival is judged on the ground plane. Returning here also keeps the division by a below
      // away from zero.
      if (a < 0.2f) {
        ++_nmaPid;
        return;
      }
      const float dt = engine::Time::DeltaTime();
      TurnStep(GetTransform(), v, dt);
      NMA->Move(v / a * Speed * dt);
      return;
    }
    // All corners are done, so the leg is dropped and the next point is planned in this same call.
    LastPath.reset();
    ++_pid;
  } else {
    _nmaPid = 1;  // corner 0 is where the leg starts
    // A leg planned in one call is taken over in the next and walked from the one after that.
    if (PendingPath && PendingPath->status != engine::NavPathStatus::Invalid) {
      LastPath = std::move(PendingPath);
      PendingPath.reset();
      return;
    }
    if (PendingPath) {
      PendingPath.reset();
      ++_pid;  // an unreachable point is skipped
    }
  }
  if (_pid < count) MakeAPath(MyPath->Points[static_cast<size_t>(_pid)]);
}

void UnitOnPath::MakeAPath(vec3 WorldPos) {
  // A fresh path object replaces any earlier plan, so the status checked later belongs to this
  // point.
  PendingPath.emplace();
  NMA->CalculatePath(WorldPos, *PendingPath);
}

void UnitOnPath::MoveAlongBigPath() {
  if (!MyPath || _pid >= static_cast<int>(MyPath->Points.size())) return;
  const vec3 point = MyPath->Points[static_cast<size_t>(_pid)];
  const vec3 position = GetTransform().Position();
  const vec3 v{point.x - position.x, 0, point.z - position.z};
  const float a = glm::length(v);
  if (a < 0.1f) {
    ++_pid;
    return;
  }
  const float dt = engine::Time::DeltaTime();
  TurnStep(GetTransform(), v, dt);
  NMA->Move(v / a * Speed * dt);
}

// Shares the other unit's points and its place among them. The planned legs are not copied, since
// they start from where the other unit stood.
void UnitOnPath::FromUnit(Unit& U) {
  team = U.team;
  if (auto* other = dynamic_cast<UnitOnPath*>(&U)) {
    MyPath = other->MyPath;
    _pid = other->_pid;
  }
}

}  // namespace game
