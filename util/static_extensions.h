#pragma once

#include "platform/core/math.h"

namespace engine {
class Transform;
}

// Ground-plane projections of positions: the world's XZ plane, Y up.
namespace game::StaticExtensions {

// (x, z) of the world position.
engine::vec2 PositionXZ(const engine::Transform& transform);
// (v.x, 0, v.z).
engine::vec3 PositionXZ(engine::vec3 v);
// (v.x, 0, v.z).
engine::vec3 ResetToZero_Y(engine::vec3 v);
// Distance in the ground plane; Y is ignored.
float DistanceXZ(engine::vec3 p1, engine::vec3 p2);

}  // namespace game::StaticExtensions
