#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"

#include <vector>

namespace game {

// A designer-drawn chain of world points; several path units may walk the same one.
struct UnitPath {
  std::vector<engine::vec3> Points;
  void Describe(engine::Schema& s) { s.Field("Points", Points); }
};

}  // namespace game
