#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

namespace engine {

// Stacks the active children of its element in a column, from the top of its rectangle down,
// each at its own height and `spacing` apart; their x stays where their anchors put it. Children
// made at run time (the slots of a list) fall into place in the next layout pass.
class VerticalLayoutGroup final : public Component {
  ENGINE_COMPONENT(VerticalLayoutGroup, Component)

 public:
  float spacing = 0;     // canvas units between two children
  float paddingTop = 0;  // canvas units above the first child

  void Describe(Schema& s) override;

  // The layout pass calls it once the children are placed by their anchors, with this element's
  // size and pivot.
  void Arrange(vec2 size, vec2 pivot) const;
};

}  // namespace engine
