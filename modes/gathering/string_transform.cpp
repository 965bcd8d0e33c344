/*
 * Switches named sets of scene objects on and off. Both entry points go through one helper that
 * passes over unset items, and choosing a set first clears the whole list.
 */
#include "modes/gathering/string_transform.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace game {

void String_Transform::Describe(engine::Schema& s) {
  s.Field("id", id);
  s.Field("items", items);
}

namespace String_Transform_Extension {
namespace {

void SetItemsActive(const String_Transform& entry, bool active) {
  for (const auto& item : entry.items)
    if (item) item->Owner().SetActive(active);
}

}  // namespace

void DeactivateAll(const std::vector<String_Transform>& list) {
  for (const String_Transform& entry : list) SetItemsActive(entry, false);
}

void Activate(const std::vector<String_Transform>& list, std::string_view id) {
  // Off comes first: an object listed in two sets must end up on when either is chosen.
  DeactivateAll(list);
  auto it = std::find_if(list.begin(), list.end(), [id](const String_Transform& e) { return e.id == id; });
  if (it != list.end()) SetItemsActive(*it, true);
}

}  // namespace String_Transform_Extension
}  // namespace game
