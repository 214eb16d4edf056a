/*
 * Decides whether a text may be a player's name and words the reason when it may not. The bytes
 * are first decoded to code points, so that length and characters are judged as characters and not
 * as bytes; the checks then run in order, and the first one that fails gives the answer.
 */
#include "server/PlayerName.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace server {
namespace {

// The refusal in nameProblem spells this number out, so the two change together.
constexpr std::size_t kLongestName = 24;

// Both ends belong to the range.
struct Range {
  char32_t first, last;
};
// Letters beyond ASCII, by block, leaving out the signs inside them.
constexpr std::array kLetterRanges = {
    Range{0x00c0, 0x00d6}, Range{0x00d8, 0x00f6}, Range{0x00f8, 0x024f},  // Latin-1 and Latin Extended
    Range{0x0386, 0x0386}, Range{0x0388, 0x03ff},                         // Greek
    Range{0x0400, 0x0481}, Range{0x048a, 0x04ff},                         // Cyrillic
};

bool allowed(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '\'') return true;
  for (const Range& range : kLetterRanges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

// The code points of `text`, or nothing when it is not UTF-8 (overlong
// forms and surrogates included).
std::optional<std::vector<char32_t>> decode(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xe  ? 3
                               : (lead >> 3) == 0x1e ? 4
                                                     : 0;
    // A continuation byte in the lead's place has length 0, and a sequence cut off by the end of
    // the text is refused before its missing bytes are read.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // The mask drops the lead's length bits: for two bytes, 0x7f >> 2 is 0x1f. So 0xc3 0xa9 gives
    // 3, then 3 << 6 | 0x29 = 0xe9.
    char32_t point = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<unsigned char>(text[at + next]);
      if ((byte >> 6) != 0x2) return std::nullopt;
      point = point << 6 | (byte & 0x3f);
    }
    // Indexed by length: the smallest point that needs that many bytes. 0xc0 0xaf decodes to 0x2f,
    // below 0x80, and is refused as overlong.
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return std::nullopt;
    points.push_back(point);
    at += length;
  }
  return points;
}

}  // namespace

std::optional<std::string> nameProblem(std::string_view name) {
  const auto points = decode(name);
  if (!points) return "a name is UTF-8 text";
  // Refusing the empty name here is what lets front() and back() be called below.
  if (points->empty() || points->size() > kLongestName) return "a name is 1 to 24 characters long";
  for (const char32_t point : *points)
    if (!allowed(point)) {
      std::array<char, 16> code{};
      // The longest code, "U+10FFFF", takes 8 characters and the ending zero, so it fits the
      // array.
      std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(point));
      return std::string("a name holds letters, digits, spaces and _-.' only, not ") + code.data();
    }
  if (points->front() == ' ' || points->back() == ' ') return "a name does not begin or end with a space";
  return std::nullopt;
}

}  // namespace server
