/*
 * Reports squad battle timings that are not positive when scene content is checked. AddSquadChecks
 * hands CheckSquads to the scene manager, and CheckSquads runs one shared template over each
 * component type and field. Faults are appended to the caller's list as text, so one pass can
 * report several.
 */
#include "modes/squad/squad_checks.h"

#include "modes/squad/squad_point.h"
#include "modes/squad/tornado_cast.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {
namespace {

template <class T>
void CheckPositive(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults,
                   const char* field, float T::*value) {
  for (const T* c : root.GetComponentsInChildren<T>(true)) {
    // Written as "greater than zero passes" so that a NaN is reported as well as zero and negative
    // values.
    if (c->*value > 0) continue;
    faults.push_back(fmt::format("{}: object '{}': {}: {} is {}; give it a positive number of seconds", file,
                                 c->Owner().Path(), T::kTypeName, field, c->*value));
  }
}

void CheckSquads(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  CheckPositive(root, file, faults, "RespawnInterval", &SquadPoint::RespawnInterval);
  CheckPositive(root, file, faults, "Interval", &TornadoCast::Interval);
}

}  // namespace

void AddSquadChecks(engine::SceneManager& scenes) { scenes.AddContentCheck(CheckSquads); }

}  // namespace game
