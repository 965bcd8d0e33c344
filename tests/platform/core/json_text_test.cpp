/*
 * Feeds ParseJson text it must refuse or accept. A refusal gives an empty result and a readable
 * error, never an exception, and nesting counts as legal right up to the limit.
 */
#include "platform/core/json_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Nested(2) gives "[[0]]", so depth is exactly the number of levels opened.
std::string Nested(int depth, std::string_view inner = "0") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonText, RefusesWhatTheLibraryCannotHoldWithoutThrowing) {
  struct Case {
    std::string text;
    std::string errorPart;
  };
  // The 257th bracket is the first past 256 levels, hence column 257.
  const Case cases[] = {
      {R"({"x": 1e400})", "number overflow"},
      {R"([-1e999])", "number overflow"},
      {Nested(10000), "nested deeper than 256 levels at line 1, column 257"},
      {"{\"a\":\n" + Nested(300), "at line 2"},
      {Nested(kMaxJsonDepth + 1), "nested deeper"},
      {R"({"a": [1, 2)", "line 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, error)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // The library's own exception prefix must not leak into the message.
    EXPECT_FALSE(error.starts_with("[json.exception")) << error;
  }
}

TEST(JsonText, AcceptsNestingUpToTheLimitAndBracketsInsideStrings) {
  std::string error;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), error)) << error;
  // Brackets and escaped quotes inside strings open no level.
  const std::string text = R"({"s": ")" + std::string(1000, '[') + R"(\"{{{", "n": 1.5e300})";
  // The 1000 brackets would break the limit if they counted.
  const std::optional<Json> json = ParseJson(text, error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ((*json)["n"].get<double>(), 1.5e300);
}

}  // namespace
}  // namespace engine
