/*
 * Checks that JSON text is parsed only within a size and a nesting limit, and that a refusal
 * explains itself through the `why` argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BoundedJson.h"

namespace {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string nestedObjects(int levels) {
  std::string text;
  // One level fewer is opened here because the innermost "{}" is a level itself: 3 gives
  // {"a":{"a":{}}}.
  for (int i = 1; i < levels; ++i) text += R"({"a":)";
  return text + "{}" + std::string(levels - 1, '}');
}

}  // namespace

TEST(BoundedJsonTest, ADocumentWithinItsBoundsParsesAndOneBeyondThemSaysWhy) {
  const engine::JsonBounds bounds{1000, 16};
  const struct {
    std::string text;
    const char* why;  // empty: it parses
  } cases[] = {
      {R"({"board": [{"player": "ann", "score": 40}]})", ""},
      {nested(16), ""},
      {nested(17), "is nested deeper than 16 levels"},
      {nestedObjects(16), ""},
      {nestedObjects(17), "is nested deeper than 16 levels"},
      {"[" + nested(100'000).substr(0, 900) + "]", "is nested deeper than 16 levels"},
      {std::string(1001, ' '), "is larger than 1000 bytes"},
      {"{ broken", "is not valid JSON: "},
      {"1e400", "is not valid JSON: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string why;
    const auto parsed = engine::parseBoundedJson(c.text, bounds, why);
    EXPECT_EQ(parsed.has_value(), *c.why == '\0');
    // Matching only the start leaves the parser's own detail after the colon free; an empty
    // expectation matches whatever `why` holds.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }
}

TEST(BoundedJsonTest, AHundredThousandLevelsAreRefusedWithoutExhaustingTheStack) {
  std::string why;
  // The text has 200,000 bytes, under the 1,048,576 allowed, so depth is what refuses it; the
  // depth limit left out here defaults to 16.
  EXPECT_FALSE(engine::parseBoundedJson(nested(100'000), {std::size_t{1} << 20}, why));
  EXPECT_EQ(why, "is nested deeper than 16 levels");
}
