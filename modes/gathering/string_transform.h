#pragma once

#include "platform/core/ref.h"
#include "platform/core/schema.h"
#include "platform/core/transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A named set of scene objects that are switched on and off together (a uniform, say).
struct String_Transform {
  std::string id;
  std::vector<engine::Ref<engine::Transform>> items;

  void Describe(engine::Schema& s);
};

// Switching over a catalog of sets. Items that are none are passed over.
namespace String_Transform_Extension {

// Every item of every set off.
void DeactivateAll(const std::vector<String_Transform>& list);
// Every item off, then the items of the first set named `id` on; later sets of that name stay
// off, and an id no set has leaves everything off.
void Activate(const std::vector<String_Transform>& list, std::string_view id);

}  // namespace String_Transform_Extension
}  // namespace game
