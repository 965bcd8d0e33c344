#pragma once

#include "platform/nav/nav_path.h"
#include "units/unit.h"
#include "units/unit_path.h"

#include <memory>
#include <optional>

namespace game {

// A unit that walks a chain of points, one planned leg per point, corner by corner at its own
// Speed and turning; with Engage it stops to fight its target and resumes the same leg after.
class UnitOnPath final : public Unit {
  ENGINE_COMPONENT(UnitOnPath, Unit)

 public:
  std::shared_ptr<UnitPath> MyPath;  // shared by the units that copy it with FromUnit
  int _pid = 0;                      // the point being approached
  bool Engage = false;
  std::optional<engine::NavPath> LastPath;     // the leg being walked
  std::optional<engine::NavPath> PendingPath;  // the leg last planned
  int _nmaPid = 0;                             // the corner of LastPath being approached

  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  void OnStart() override;
  void Think() override;
  void FromUnit(Unit& U) override;
  void MoveAlongPath();
  void MakeAPath(engine::vec3 WorldPos);
  void MoveAlongBigPath();

 private:
  // The path as the designer drew it, shared through MyPath from creation on.
  UnitPath designerPath_;
};

}  // namespace game
