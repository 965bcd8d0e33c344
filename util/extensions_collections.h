#pragma once

#include "platform/app/random.h"
#include "platform/core/object.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace game::Extensions {

// An element at a random index; the empty value of T (none for objects) from an empty list,
// without drawing a random number.
template <class T>
T GetRandomItem(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <class T, size_t N>
T GetRandomItem(const std::array<T, N>& array) {
  if constexpr (N == 0) return T{};
  else return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

// The last element, or the empty value of T from an empty list.
template <class T>
T GetLast(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

// Whether the object is a T or derived from one; false for none.
template <class T>
bool IsA(const engine::Object* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

// Reorders in place by swapping each position, from the last down, with one drawn strictly
// before it. No element stays where it was: the result is one cycle through all of them.
template <class T>
void Shuffle(std::vector<T>& list) {
  int i = static_cast<int>(list.size());
  while (i > 1) {
    --i;
    const int j = engine::Random::Range(0, i);
    std::iter_swap(list.begin() + j, list.begin() + i);  // also for the proxies of vector<bool>
  }
}

}  // namespace game::Extensions
