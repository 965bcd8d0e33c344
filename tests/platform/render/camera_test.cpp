/*
 * Sends world points to screen pixels and back, picks the main camera among several, and sets the
 * screen size. The camera tests build an Engine, put objects in its world and set the camera's
 * fields directly. Pixel results follow from the screen size, so the mapping tests set it before
 * they ask the camera for anything.
 */
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Camera, WorldToScreenThenScreenToRayReturnsToThePoint) {
  for (ivec2 screen : {ivec2(1080, 1920), ivec2(1280, 720)}) {
    Engine engine;
    Screen::SetSize(screen);
    SceneObject& o = engine.GetWorld().CreateObject("Cam");
    o.GetTransform().SetPosition({2, 10, -6});
    o.GetTransform().SetEulerAngles({50, 20, 0});
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 45;
    const vec3 points[] = {{0, 0, 0}, {3, 1, 4}, {-5, 0, 2}, {2.5f, 4, 1}};
    for (vec3 p : points) {
      const vec3 s = cam.WorldToScreenPoint(p);
      ASSERT_GT(s.z, 0) << "in front";
      // A ray needs only x and y. ScreenToWorldPoint below also takes the depth in s.z, which
      // picks one point along that ray.
      const Ray ray = cam.ScreenPointToRay(vec2(s));
      // The dot product below is a distance along the ray only if the direction has unit length.
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
      // The point lies on the ray, at the distance along it.
      const float along = glm::dot(p - ray.origin, ray.direction);
      EXPECT_LT(glm::length(ray.GetPoint(along) - p), 1e-3f) << p.x << "," << p.y << "," << p.z;
      EXPECT_LT(glm::length(cam.ScreenToWorldPoint(s) - p), 1e-3f);
    }
    // The screen's centre looks straight ahead; the top edge is half the field of view up.
    const vec2 centre = vec2(screen) * 0.5f;
    EXPECT_NEAR(glm::dot(cam.ScreenPointToRay(centre).direction, o.GetTransform().Forward()), 1, 1e-5f);
    // Screen y grows upward, so y equal to the height is the top edge. The field of view is the
    // full vertical angle: 45 / 2 = 22.5 degrees.
    const vec3 top = cam.ScreenPointToRay(vec2(centre.x, float(screen.y))).direction;
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top, o.GetTransform().Forward()))), 22.5f, 1e-2f);
    const vec3 ahead = cam.WorldToScreenPoint(o.GetTransform().Position() + o.GetTransform().Forward() * 7.0f);
    EXPECT_NEAR(ahead.x, centre.x, 1e-2f);
    // z is the distance ahead in world units, not a normalised depth: 7 units forward reads as 7.
    EXPECT_NEAR(ahead.z, 7, 1e-4f);
  }
}

TEST(Camera, ACameraOnPartOfTheScreenMapsPointsIntoItsPart) {
  Engine engine;
  Screen::SetSize({1000, 2000});
  SceneObject& o = engine.GetWorld().CreateObject("Cam");
  o.GetTransform().SetPosition({1, 2, -5});
  o.GetTransform().SetEulerAngles({10, 30, 0});
  auto& cam = o.AddComponent<Camera>();
  cam.viewportRect = {0.25f, 0.5f, 0.5f, 0.25f};  // 500 x 500 pixels from (250, 1000)
  EXPECT_EQ(cam.PixelRect(), glm::ivec4(250, 1000, 500, 500));
  // The aspect is the part's own, 500 / 500, not the screen's 1000 / 2000.
  EXPECT_FLOAT_EQ(cam.Aspect(), 1);
  EXPECT_FALSE(cam.CoversWholeScreen());
  // Straight ahead lands on the part's centre, and the part's top edge is half the field up.
  const vec3 ahead = cam.WorldToScreenPoint(o.GetTransform().Position() + o.GetTransform().Forward() * 4.0f);
  // Pixels count from the screen's corner, not the part's: 250 + 500 / 2 = 500 across, 1000 + 500
  // / 2 = 1250 up.
  EXPECT_NEAR(ahead.x, 500, 1e-2f);
  EXPECT_NEAR(ahead.y, 1250, 1e-2f);
  const vec3 top = cam.ScreenPointToRay(vec2(500, 1500)).direction;
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top, o.GetTransform().Forward()))), cam.fieldOfView / 2, 1e-2f);
  for (vec3 p : {vec3(0, 0, 0), vec3(3, 1, 4)}) {
    const vec3 s = cam.WorldToScreenPoint(p);
    EXPECT_LT(glm::length(cam.ScreenToWorldPoint(s) - p), 1e-3f);
  }
}

TEST(Camera, MainIsTheActiveTaggedCameraWithTheHighestDepth) {
  Engine engine;
  World& w = engine.GetWorld();
  EXPECT_EQ(Camera::Main(), nullptr);
  auto make = [&](const char* name, const char* tag, float depth) -> Camera& {
    SceneObject& o = w.CreateObject(name);
    o.SetTag(tag);
    auto& c = o.AddComponent<Camera>();
    c.depth = depth;
    return c;
  };
  Camera& low = make("Low", "MainCamera", 0);
  // Has the greatest depth of the four, so it would win if depth alone decided.
  Camera& untagged = make("Untagged", "Untagged", 10);
  Camera& high = make("High", "MainCamera", 5);
  Camera& equal = make("Equal", "MainCamera", 5);
  EXPECT_EQ(Camera::Main(), &high);  // the first made among equals
  // An inactive object and, below, a disabled component each take their camera out of the choice.
  high.Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), &equal);
  equal.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &low);
  (void)untagged;
}

TEST(Screen, HeadlessSizeUntilTheWindowSetsOne) {
  EXPECT_EQ(Screen::Size(), ivec2(1080, 1920));  // no engine
  Engine engine;
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  Screen::SetSize({800, 600});
  EXPECT_EQ(Screen::Size(), ivec2(800, 600));
  Log::SetEcho(false);
  LogCapture capture;
  // A size with a zero side is logged as an error and the earlier 800 x 600 stays.
  Screen::SetSize({0, 600});
  EXPECT_EQ(Screen::Size(), ivec2(800, 600));
  EXPECT_EQ(capture.Count(LogLevel::Error, "screen size 0 x 600 ignored"), 1);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
