/*
 * Checks how ParseRichText cuts tagged text into coloured runs, which tags PlainText strips or
 * leaves, and how ParseColorTag reads hex colours.
 */
#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
  const vec4 white{1, 1, 1, 1};
  const auto runs = ParseRichText("Moves: <color=#00FFFF>12</color> left", white);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Moves: ");
  EXPECT_EQ(runs[0].color, white);
  EXPECT_EQ(runs[1].text, "12");
  EXPECT_EQ(runs[1].color, vec4(0, 1, 1, 1));
  EXPECT_EQ(runs[2].text, " left");

  // Closing the inner tag brings back the enclosing red for "c", not the white default, so colours
  // nest like a stack.
  const auto nested = ParseRichText("<color=#FF0000FF>a<color=green>b</color>c</color>", white);
  ASSERT_EQ(nested.size(), 3u);
  EXPECT_EQ(nested[1].color, vec4(0, 1, 0, 1));
  EXPECT_EQ(nested[2].color, vec4(1, 0, 0, 1));

  // Tags that are unknown, unterminated or carry a bad colour stay as literal text, yet the
  // closing tag after the bad colour is still dropped.
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {"New unit canvas is  <color=#52CB52>ON</color>", "New unit canvas is  ON"},
      {"<b>bold</b> <size=40>big</size>", "bold big"},
      {"a < b <color=red>c</color>", "a < b c"},
      {"<color=#12>bad colour</color>", "<color=#12>bad colour"},
      {"<unknown>tag", "<unknown>tag"},
      {"unclosed <color=red", "unclosed <color=red"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainText(c.text), c.plain) << c.text;
  EXPECT_EQ(ParseColorTag("#52CB52"), vec4(0x52 / 255.0f, 0xCB / 255.0f, 0x52 / 255.0f, 1));
  // With three digits each channel has one, so F alone is full intensity.
  EXPECT_EQ(ParseColorTag("#F00"), vec4(1, 0, 0, 1));
  EXPECT_FALSE(ParseColorTag("#GG0000"));
}

}  // namespace
}  // namespace engine
