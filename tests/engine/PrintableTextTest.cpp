/*
 * Checks that printableText makes text fit to show on one line: control characters become visible
 * escapes, and bytes that are not valid UTF-8 become U+FFFD, one for each byte. Valid text,
 * accented letters and emoji included, passes through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/PrintableText.h"

namespace {

// U+FFFD `count` times: one for each byte that is not UTF-8.
std::string replaced(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xEF\xBF\xBD";
  return text;
}

}  // namespace

TEST(PrintableTextTest, ControlCharactersAreWrittenOutAndBrokenUtf8IsReplaced) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"ann", "ann"},
      {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8D\xBA \xC2\xA0", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8D\xBA \xC2\xA0"},
      {"\x1b]0;pwned\x07\x1b[31mRED", "\\x1b]0;pwned\\x07\\x1b[31mRED"},
      {"line\nmatch end Lose 300\r\t", "line\\x0amatch end Lose 300\\x0d\\x09"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {std::string("\xC2\x9B") + "31m \xC2\x85", "\\u009b31m \\u0085"},  // C1 controls
      {std::string("\xFF\xFE") + "ann", replaced(2) + "ann"},
      // An overlong form, a surrogate, a code beyond U+10FFFF.
      {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", replaced(2) + " " + replaced(3) + " " + replaced(4)},
      {"cut \xE2\x82", "cut " + replaced(2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::printableText(c.text), c.shown) << c.text;
    // A second pass must change nothing: the backslash in "\\x1b" is ordinary text and is not
    // escaped again, so text may go through more than one layer.
    EXPECT_EQ(engine::printableText(c.shown), c.shown) << "twice: " << c.text;
  }
}
