/*
 * Publishes a character's named object sets to the schema as one list.
 */
#include "modes/gathering/transform_catalog.h"

#include "platform/core/field_codecs.h"

namespace game {

void TransformCatalog::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("catalog", catalog);
}

}  // namespace game
