/*
 * Builds a sprite from parsed JSON in two stages: the members are read by key in one pass, then
 * the border is checked against the size, which the pass may reach after the border.
 */
#include "platform/render/sprite.h"

#include "platform/scene/asset_library.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::FromJson(const Json& file, ReadContext& ctx) {
  auto s = std::make_unique<Sprite>();
  // A wrong type still gives a default sprite rather than null, so a caller has to look at the
  // context's faults.
  if (!file.is_object()) {
    ctx.Fault("expected a sprite object {...}, got " + detail::Shown(file));
    return s;
  }
  for (auto it = file.begin(); it != file.end(); ++it) {
    ctx.Push(it.key());
    if (it.key() == "image") {
      FieldTypeOf<std::string>().read(&s->image, it.value(), ctx);
      if (!s->image.empty() && !IsSafeAssetName(s->image)) {
        ctx.Fault("image '" + s->image + "' must be a path inside the assets folder");
        s->image.clear();
      }
    } else if (it.key() == "size") {
      FieldTypeOf<ivec2>().read(&s->size, it.value(), ctx);
      if (s->size.x <= 0 || s->size.y <= 0) ctx.Fault("both sides must be above 0 pixels");
    } else if (it.key() == "color") {
      FieldTypeOf<vec4>().read(&s->color, it.value(), ctx);
    } else if (it.key() == "border") {
      FieldTypeOf<ivec4>().read(&s->border, it.value(), ctx);
    } else {
      ctx.Fault("unknown member; a sprite has image, size, color and border");
    }
    ctx.Pop();
  }
  // A size of 100 by 50 with left 60 and right 50 makes 110 > 100, so the border falls back to
  // zero.
  const ivec4 b = s->border;
  if (glm::any(glm::lessThan(b, ivec4(0))) || b.x + b.z > s->size.x || b.y + b.w > s->size.y) {
    ctx.Push("border");
    ctx.Fault("each inset must be 0 or more and opposite insets must fit in the size");
    ctx.Pop();
    s->border = ivec4(0);
  }
  return s;
}

}  // namespace engine
