/*
 * Registers the surface's tunable fields with the schema and packs the six agent and cell values
 * for the mesh bake.
 */
#include "platform/nav/nav_surface.h"

#include "platform/core/schema.h"

namespace engine {

void NavSurface::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("agentRadius", agentRadius);
  s.Field("agentHeight", agentHeight);
  s.Field("maxClimb", maxClimb);
  s.Field("maxSlope", maxSlope);
  s.Field("cellSize", cellSize);
  s.Field("cellHeight", cellHeight);
  s.Field("walkableLayers", walkableLayers);
  s.Field("obstacleLayers", obstacleLayers);
  s.Field("maxAgents", maxAgents);
}

NavBuildSettings NavSurface::Settings() const {
  // Matched by position, and all six are floats, so a swapped pair would still compile.
  return {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight};
}

}  // namespace engine
