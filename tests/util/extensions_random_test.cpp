/*
 * Checks the random and collection helpers in Extensions. Several tests seed the generator, make
 * the expected draws by hand, seed it again and call the helper, so both the result and the order
 * of draws are fixed. Changing the number, kind or order of draws in a helper breaks them even if
 * its results stay equally random. Shuffle is tested by the shape of the reordering, over many
 * seeds.
 */
#include "util/extensions_collections.h"
#include "util/extensions_random.h"

#include "platform/app/random.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Random;
using engine::vec3;

// Whether the reordering moves every element along one single cycle.
bool IsOneCycle(const std::vector<int>& order) {
  // Follows the chain from index 0 until it returns there. {1, 2, 0} takes 3 steps and passes; {1,
  // 0, 2} is back after 2 and fails. The length limit ends chains that never return to 0, such as
  // {1, 1}. The list must not be empty.
  size_t length = 0;
  int at = 0;
  do {
    at = order[static_cast<size_t>(at)];
    ++length;
  } while (at != 0 && length <= order.size());
  return length == order.size();
}

TEST(Extensions, RandomPointAroundDrawsTheAngleThenTheDistance) {
  const vec3 p{10, 2, -4};
  for (uint32_t seed : {1u, 7u, 42u}) {
    // Makes the draws by hand first: a whole number of degrees, then a float distance. The second
    // seeding replays the same sequence for the helper.
    Random::Seed(seed);
    const int degrees = Random::Range(0, 360);
    const float r = Random::Range(0.0f, 5.0f);
    Random::Seed(seed);
    const vec3 got = Extensions::GetRandomCoordinatesAroundPoint(p, 5, false);
    // The factor turns degrees into radians.
    const float radians = static_cast<float>(degrees) * 0.017453292f;
    EXPECT_FLOAT_EQ(got.x, p.x + std::cos(radians) * r);
    EXPECT_EQ(got.y, p.y);
    EXPECT_FLOAT_EQ(got.z, p.z + std::sin(radians) * r);
  }
  Random::Seed(3);
  for (int i = 0; i < 200; ++i) {
    const vec3 scattered = Extensions::GetRandomCoordinatesAroundPoint(p, 5, false);
    EXPECT_LE(std::hypot(scattered.x - p.x, scattered.z - p.z), 5.0001f);
    // With the last argument true the point lies on the circle itself instead of anywhere inside
    // it.
    const vec3 onLine = Extensions::GetRandomCoordinatesAroundPoint(p, 5, true);
    EXPECT_NEAR(std::hypot(onLine.x - p.x, onLine.z - p.z), 5, 1e-4f);
    EXPECT_EQ(onLine.y, p.y);
  }
}

TEST(Extensions, RandomPointInsideRectangleDrawsXFirstInTheXYPlane) {
  Random::Seed(11);
  // The arguments 3 and 1 are half extents, so x ranges over 6 units and y over 2; z is passed
  // through.
  const float dx = Random::Range(-3.0f, 3.0f);
  const float dy = Random::Range(-1.0f, 1.0f);
  Random::Seed(11);
  const vec3 got = Extensions::GetRandomPointInsideRectangle(vec3(1, 2, 3), 3, 1);
  EXPECT_EQ(got, vec3(1 + dx, 2 + dy, 3));
}

TEST(Extensions, RandomItemFromAnEmptyListDrawsNothing) {
  Random::Seed(5);
  const int first = Random::Range(0, 1000);
  Random::Seed(5);
  EXPECT_EQ(Extensions::GetRandomItem(std::vector<std::string>{}), "");
  EXPECT_EQ(Extensions::GetRandomItem(std::vector<engine::Camera*>{}), nullptr);
  EXPECT_EQ(Extensions::GetRandomItem(std::array<int, 0>{}), 0);
  // The next draw still equals the first one after the seed, so the three calls on empty
  // containers left the generator alone.
  EXPECT_EQ(Random::Range(0, 1000), first);

  const std::vector<int> list{4, 8, 15};
  const std::array<int, 3> array{16, 23, 42};
  std::vector<int> seenList, seenArray;
  // The generator continues from a fixed seed, so whether each of the three values turns up in 100
  // draws is the same in each run.
  for (int i = 0; i < 100; ++i) {
    seenList.push_back(Extensions::GetRandomItem(list));
    seenArray.push_back(Extensions::GetRandomItem(array));
  }
  for (int v : list) EXPECT_NE(std::find(seenList.begin(), seenList.end(), v), seenList.end()) << v;
  for (int v : array) EXPECT_NE(std::find(seenArray.begin(), seenArray.end(), v), seenArray.end()) << v;
}

TEST(Extensions, ShuffleLeavesNoElementInPlace) {
  for (uint32_t seed = 0; seed < 50; ++seed) {
    Random::Seed(seed);
    // Two elements can leave their places in just one way, by swapping, whatever the seed.
    std::vector<int> two{0, 1};
    Extensions::Shuffle(two);
    EXPECT_EQ(two, (std::vector<int>{1, 0}));
    std::vector<int> order(7);
    std::iota(order.begin(), order.end(), 0);
    // The list starts as its own indices, so afterwards each entry names the next step of the
    // cycle. A single cycle through all seven also means that none stayed in place.
    Extensions::Shuffle(order);
    EXPECT_TRUE(IsOneCycle(order)) << "seed " << seed;
  }
  std::vector<int> none, one{9};
  Extensions::Shuffle(none);
  Extensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  // std::vector<bool> hands out proxy objects instead of references, so swapping its elements
  // needs a check of its own.
  std::vector<bool> flags{true, false};
  Extensions::Shuffle(flags);
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST(Extensions, LastItemAndTypeTest) {
  EXPECT_EQ(Extensions::GetLast(std::vector<int>{1, 2, 3}), 3);
  EXPECT_EQ(Extensions::GetLast(std::vector<std::string>{}), "");
  engine::Engine engine;
  engine::SceneObject& o = engine.GetWorld().CreateObject("Eye");
  engine::Camera& camera = o.AddComponent<engine::Camera>();
  EXPECT_TRUE(Extensions::IsA<engine::Camera>(&camera));
  // A base class of the object's real type counts as a match too, while a null pointer matches
  // nothing.
  EXPECT_TRUE(Extensions::IsA<engine::Component>(&camera));
  EXPECT_FALSE(Extensions::IsA<engine::Camera>(&o.GetTransform()));
  EXPECT_FALSE(Extensions::IsA<engine::Camera>(nullptr));
}

}  // namespace
}  // namespace game
