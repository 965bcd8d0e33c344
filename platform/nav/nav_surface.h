#pragma once

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_geometry.h"

namespace engine {

// A scene's navigation settings. The scene loader bakes the scene's mesh from the colliders on
// `walkableLayers` (ground) and `obstacleLayers` (cut out of it; a layer on both lists is an
// obstacle). A scene without one has no mesh. The mesh lives as long as this component.
class NavSurface final : public Component {
  ENGINE_COMPONENT(NavSurface, Component)

 public:
  float agentRadius = 0.5f;   // wu [>= 0]
  float agentHeight = 2.0f;   // wu [> 0]
  float maxClimb = 0.4f;      // wu [>= 0]
  float maxSlope = 45.0f;     // degrees [0, 90)
  float cellSize = 0.2f;      // wu [> 0]
  float cellHeight = 0.1f;    // wu [> 0]
  LayerMask walkableLayers = LayerMask::Everything();
  LayerMask obstacleLayers;
  int maxAgents = 256;        // agents walking in the scene at once [>= 1]

  void Describe(Schema& s) override;
  NavBuildSettings Settings() const;
};

}  // namespace engine
