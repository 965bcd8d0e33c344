#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one shared random generator. The same seed gives the same sequence on every
// platform: the draws are mapped from the raw generator here, not by the standard
// distributions, whose results differ between library implementations.
class Random {
 public:
  static void Seed(uint32_t seed);
  // A whole number in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A number in [min, maxInclusive], both ends reachable.
  static float Range(float min, float maxInclusive);
  // A number in [0, 1], both ends reachable.
  static float Value();

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
