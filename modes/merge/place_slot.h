#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Pickable;
class PlaceGrid;

// One cell of the merge grid; holds at most one token.
class PlaceSlot final : public engine::Component {
  ENGINE_COMPONENT(PlaceSlot, Component)

 public:
  engine::Ref<PlaceGrid> MyGrid;
  engine::Ref<Pickable> MyPickable;

  void Describe(engine::Schema& s) override;
  // Whether dropping `src` here would spend a move on a merge.
  bool CanMerge(const Pickable& src) const;
  // Merges the dragged `src` into this cell's token; callers check CanMerge first.
  void MergePickableIntoSlot(Pickable& src);
};

}  // namespace game
