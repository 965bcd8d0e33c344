/*
 * Reads sprites from JSON and checks when a border makes one sliced. A border that cannot be used
 * is reported in the ReadContext and dropped, but a sprite still comes back.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::unique_ptr<Sprite> Read(const char* text, ReadContext& ctx) { return Sprite::FromJson(Json::parse(text), ctx); }

TEST(Sprite, BorderMakesItSliced) {
  ReadContext ctx;
  auto s = Read(R"({"image": "sprites/b.png", "size": [96, 64], "border": [30, 20, 30, 20]})", ctx);
  ASSERT_TRUE(ctx.Faults().empty()) << ctx.Faults()[0];
  EXPECT_TRUE(s->Sliced());
  EXPECT_EQ(s->border, ivec4(30, 20, 30, 20));
  EXPECT_FALSE(Read(R"({"size": [8, 8]})", ctx)->Sliced());
}

TEST(Sprite, BordersThatDoNotFitAreFaultedAndDropped) {
  // Insets 0 and 2 share the width, 1 and 3 the height: 50 + 50 = 100 is over 96, and 40 + 30 = 70
  // is over 64.
  const struct {
    const char* file;
    const char* fragment;
  } cases[] = {
      {R"({"size": [96, 64], "border": [50, 0, 50, 0]})", "border: each inset must be 0 or more and opposite insets must fit"},
      {R"({"size": [96, 64], "border": [0, 40, 0, 30]})", "border: each inset"},
      {R"({"size": [96, 64], "border": [-1, 0, 0, 0]})", "border: each inset"},
      {R"({"size": [96, 64], "border": [1, 2, 3]})", "border: expected a list of 4 whole numbers"},
  };
  for (const auto& c : cases) {
    ReadContext ctx;
    auto s = Read(c.file, ctx);
    ASSERT_EQ(ctx.Faults().size(), 1u) << c.file;
    EXPECT_NE(ctx.Faults()[0].find(c.fragment), std::string::npos) << ctx.Faults()[0];
    // The sprite is still returned, just without its border.
    EXPECT_FALSE(s->Sliced()) << c.file;
  }
}

}  // namespace
}  // namespace engine
