// The float text functions stand in for from_chars and to_chars where the
// browser's library lacks them, so here they must agree with this library's.
#include "engine/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::formatHexFloat;
using engine::parseFloat;
using engine::parseFloatPrefix;
using engine::parseHexFloat;

TEST(FloatTextTest, DecimalReadingAgreesWithFromChars) {
  const std::vector<std::string> texts{
      "0",  "0.7", "-1.25", ".5",  "1e3", "1e",    "2.5e-3x", "12px", "0x1p3",          "-0x1", "",
      " 1", "+1",  "-",     "inf", "nan", "1e999", "abc",     "-.5",  "3.40282347e+38", "007"};
  // The texts mix whole numbers with ones that stop early: "12px" reads 12 with length 2, and
  // "0x1p3" reads just the "0".
  for (const std::string& text : texts) {
    float expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto prefix = parseFloatPrefix(text);
    const bool read = error == std::errc();
    // This has to be an ASSERT, since the lines below dereference `prefix`.
    ASSERT_EQ(prefix.has_value(), read) << text;
    if (read) {
      EXPECT_EQ(prefix->length, static_cast<std::size_t>(end - text.data())) << text;
      // Comparing bits tells -0 from 0, which == would not: "-0x1" reads as -0.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(prefix->value), std::bit_cast<std::uint32_t>(expected)) << text;
    }
    // parseFloat must consume the whole text, so "1e" has a prefix of length 1 but no value here.
    EXPECT_EQ(parseFloat(text).has_value(), read && end == text.data() + text.size()) << text;
  }
}

TEST(FloatTextTest, HexTextIsFromCharsTextAndRoundTripsEveryFiniteFloat) {
  std::vector<float> values{0.0f, -0.0f, 1.5f, -2.75f, 0.1f, 1e-40f, 3.4028235e38f, 1.17549435e-38f};
  // The stride visits 257 bit patterns of both signs and ends before `bits` can wrap past 32 bits.
  for (std::uint32_t bits = 1; bits < 0xff000000u; bits += 0x00fedcbau) values.push_back(std::bit_cast<float>(bits));
  for (float value : values) {
    // Patterns whose exponent bits are all ones are infinities or NaNs, outside the round trip.
    if (!std::isfinite(value)) continue;
    const std::string text = formatHexFloat(value);
    const auto back = parseHexFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    float theirs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), theirs, std::chars_format::hex);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(theirs), std::bit_cast<std::uint32_t>(value)) << text;
  }
  // from_chars would read "inf" even in hex format, so parseHexFloat is the stricter one there.
  for (const char* bad : {"", "0x1p0", "+1p0", " 1p0", "1p0 ", "zz", "inf", "-"})
    EXPECT_FALSE(parseHexFloat(bad).has_value()) << bad;
}

}  // namespace
