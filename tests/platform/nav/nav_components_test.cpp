/*
 * Checks that RegisterNavComponents makes both navigation components creatable by name, with the
 * fields a designer sets found in their schemas.
 */
#include "platform/core/schema.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_components.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/component_registry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NavComponents, RegisteredByTheirSceneNamesWithTheirDesignerFields) {
  ComponentRegistry registry;
  RegisterNavComponents(registry);
  auto agent = registry.Create("NavAgent");
  auto surface = registry.Create("NavSurface");
  // The cast gives null if the name was registered for another type, and the ASSERT stops before
  // the fields are read.
  ASSERT_TRUE(dynamic_cast<NavAgent*>(agent.get()));
  ASSERT_TRUE(dynamic_cast<NavSurface*>(surface.get()));
  Schema agentFields = FieldsOf(*agent);
  // Only the presence of these names is checked, so further fields do not fail the test, but
  // renaming one does.
  for (const char* name : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
                           "avoidancePriority"})
    EXPECT_TRUE(agentFields.FindField(name)) << name;
  Schema surfaceFields = FieldsOf(*surface);
  for (const char* name : {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight",
                           "walkableLayers", "obstacleLayers", "maxAgents"})
    EXPECT_TRUE(surfaceFields.FindField(name)) << name;
}

}  // namespace
}  // namespace engine
