#include "platform/app/random.h"

#include <cmath>

namespace engine {
namespace {

// 2^24 steps: every step is a float exactly, so 0 and 1 both come out.
constexpr uint32_t kValueSteps = 1u << 24;

// Unbiased draw in [0, bound] by rejection of the generator's top values.
uint32_t Below(std::mt19937& g, uint32_t bound) {
  if (bound == UINT32_MAX) return static_cast<uint32_t>(g());
  const uint32_t span = bound + 1;
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;  // last accepted value
  uint32_t x;
  do x = static_cast<uint32_t>(g());
  while (x > limit);
  return x % span;
}

}  // namespace

std::mt19937& Random::Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(Generator(), span - 1));
}

float Random::Value() {
  return static_cast<float>(Below(Generator(), kValueSteps)) / static_cast<float>(kValueSteps);
}

float Random::Range(float min, float maxInclusive) {
  // std::lerp is exact at both ends, which min + (max - min) * t is not.
  return std::lerp(min, maxInclusive, Value());
}

}  // namespace engine
