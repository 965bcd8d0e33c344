#include "platform/ui/nine_slice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The rectangle's pixels a piece covers, rounded, for readable expectations.
ivec4 Pixels(const SlicePiece& p, vec2 rect) {
  return ivec4(glm::round(vec4(p.from.x * rect.x, p.from.y * rect.y, p.to.x * rect.x, p.to.y * rect.y)));
}

TEST(NineSlice, CornersKeepTheirSizeWhileTheMiddleStretches) {
  const vec2 rect(300, 100);
  const auto pieces = NineSlice(rect, {100, 100}, {20, 10, 30, 40});
  ASSERT_EQ(pieces.size(), 9u);
  // Bottom-left corner: its own 20 x 10 pixels and the same corner of the texture.
  EXPECT_EQ(Pixels(pieces[0], rect), ivec4(0, 0, 20, 10));
  EXPECT_EQ(pieces[0].uvTo, vec2(0.2f, 0.1f));
  // Middle: everything between the insets, showing the texture's middle.
  EXPECT_EQ(Pixels(pieces[4], rect), ivec4(20, 10, 270, 60));
  EXPECT_EQ(pieces[4].uvFrom, vec2(0.2f, 0.1f));
  EXPECT_EQ(pieces[4].uvTo, vec2(0.7f, 0.6f));
  // Top-right corner.
  EXPECT_EQ(Pixels(pieces[8], rect), ivec4(270, 60, 300, 100));
  EXPECT_EQ(pieces[8].uvTo, vec2(1, 1));
}

TEST(NineSlice, ARectangleSmallerThanItsCornersShrinksThemToMeet) {
  const vec2 rect(40, 100);
  const auto pieces = NineSlice(rect, {100, 100}, {30, 0, 50, 0});
  ASSERT_EQ(pieces.size(), 2u);  // no middle column and no empty rows
  EXPECT_FLOAT_EQ(pieces[0].to.x * rect.x, 15);
  EXPECT_FLOAT_EQ(pieces[1].from.x * rect.x, 15);
  EXPECT_EQ(pieces[1].uvFrom.x, 0.5f);  // the texture's corners stay whole
}

TEST(NineSlice, FillCutsColumnsAndTheirTextureAlike) {
  const vec2 rect(200, 50);
  const struct {
    float fill;
    size_t pieces;
    float lastRight, lastU;
  } cases[] = {
      {1, 3, 200, 1},
      {0.5f, 2, 100, 0.5f},  // half-way through the middle, which maps u 0.2..0.8 over 20..180
      {0.05f, 1, 10, 0.1f},  // inside the left corner
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto pieces = NineSlice(rect, {100, 10}, {20, 0, 20, 0}, c.fill);
    ASSERT_EQ(pieces.size(), c.pieces) << c.fill;
    if (pieces.empty()) continue;
    EXPECT_FLOAT_EQ(pieces.back().to.x * rect.x, c.lastRight) << c.fill;
    EXPECT_NEAR(pieces.back().uvTo.x, c.lastU, 1e-5f) << c.fill;
  }
}

TEST(NineSlice, NoBorderIsOnePlainQuadAndNoAreaIsNothing) {
  const auto plain = NineSlice({120, 80}, {64, 64}, ivec4(0), 0.25f);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].to, vec2(0.25f, 1));
  EXPECT_EQ(plain[0].uvTo, vec2(0.25f, 1));
  EXPECT_TRUE(NineSlice({0, 80}, {64, 64}, {8, 8, 8, 8}).empty());
}

}  // namespace
}  // namespace engine
