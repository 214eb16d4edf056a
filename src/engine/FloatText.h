// Floats read from and written to text the same way with every toolchain we
// build with: the browser's C++ library has no floating-point from_chars or
// to_chars, so these go through the C library's strtof and snprintf, which
// both have, and read what from_chars reads (no blanks, no '+').
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The float a decimal number at the start of `text` spells, with how many
// characters it took; nothing when `text` does not start with one.
struct FloatPrefix {
  float value;
  std::size_t length;
};
std::optional<FloatPrefix> parseFloatPrefix(std::string_view text);

// The whole of `text` as a decimal float, or nothing.
std::optional<float> parseFloat(std::string_view text);

// The shortest decimal text of a finite float that parseFloat reads back as
// the same float: "540", "0.1", "1e-07".
std::string formatExactDecimal(float value);

// Exact text of a float in hexadecimal, without the "0x" ("1.8p+0" for 1.5),
// and its reading back; the two round-trip every finite float.
std::string formatHexFloat(float value);
std::optional<float> parseHexFloat(std::string_view text);

}  // namespace engine
