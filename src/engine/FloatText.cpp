/*
 * Narrows what strtof accepts and builds the decimal and hexadecimal readers on one shared helper.
 * The whole-text readers also demand that the length used equals the length given. The decimal
 * writer calls the decimal reader to test its own output.
 */
#include "engine/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

bool startsLikeANumber(std::string_view text, bool hexadecimal) {
  if (text.empty()) return false;
  // A lone "-" is judged as itself and refused, while "-5" is judged by its 5.
  const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
  if (first >= '0' && first <= '9') return true;
  if (first == '.') return !hexadecimal;
  // "inf" and "nan" as from_chars reads them; blanks and '+' are no numbers.
  return first == 'i' || first == 'I' || first == 'n' || first == 'N';
}

// strtof over a terminated copy; `prefix` goes before the digits.
std::optional<FloatPrefix> readFloat(std::string_view text, std::string_view prefix) {
  std::string terminated;
  const bool negative = text.starts_with('-');
  // The sign has to come before the prefix: "-1.8p+0" with "0x" becomes "-0x1.8p+0".
  if (negative) terminated += '-';
  terminated += prefix;
  terminated += text.substr(negative ? 1 : 0);
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(terminated.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - terminated.c_str());
  // At least one character past the sign and prefix must be used. For "0xinf" strtof takes only
  // the "0", so used is 1, not above 2, and nothing is returned.
  if (errno == ERANGE || used <= prefix.size() + (negative ? 1 : 0)) return std::nullopt;
  return FloatPrefix{value, used - prefix.size()};
}

}  // namespace

std::optional<FloatPrefix> parseFloatPrefix(std::string_view text) {
  if (!startsLikeANumber(text, false)) return std::nullopt;
  const auto read = readFloat(text, "");
  // strtof reads "0x1p3" as hexadecimal; a decimal reading stops after the 0.
  if (read && text.substr(0, read->length).find_first_of("xX") != std::string_view::npos) {
    const bool negative = text.starts_with('-');
    // "-0x1p3" gives -0.0 with length 2, the sign and the zero, so parseFloat refuses the whole
    // text.
    return FloatPrefix{negative ? -0.0f : 0.0f, negative ? 2u : 1u};
  }
  return read;
}

std::optional<float> parseFloat(std::string_view text) {
  const auto read = parseFloatPrefix(text);
  if (!read || read->length != text.size()) return std::nullopt;
  return read->value;
}

std::string formatExactDecimal(float value) {
  // Nine significant digits always read back; fewer often do and read
  // better. Whole pixels and counts read best without an exponent.
  char buffer[48];
  // Infinity fails the size test and NaN fails the comparison with itself, so both go on to the
  // loop below.
  if (value == std::trunc(value) && std::abs(value) < 1e9f) {
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    // 0.1f already reads back equal at one digit, so the loop ends with "0.1"; NaN equals nothing
    // and runs through all nine rounds.
    if (parseFloat(buffer) == value) break;
  }
  return buffer;
}

std::string formatHexFloat(float value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
  std::string_view text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.starts_with("0x")) text.remove_prefix(2);
  std::string written(negative ? "-" : "");
  written += text;
  return written;
}

std::optional<float> parseHexFloat(std::string_view text) {
  // The prefix is added by readFloat, so text that brings its own x is refused.
  if (!startsLikeANumber(text, true) || text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  const auto read = readFloat(text, "0x");
  if (!read || read->length != text.size()) return std::nullopt;
  return read->value;
}

}  // namespace engine
