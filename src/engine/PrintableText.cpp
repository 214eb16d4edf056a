/*
 * Rewrites arbitrary bytes as valid UTF-8 without raw control characters. The input is walked one
 * sequence at a time: each is checked and measured, then copied, escaped or replaced. Escapes are
 * plain printable ASCII and the replacement is itself well formed, so a second pass copies both
 * unchanged.
 */
#include "engine/PrintableText.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

unsigned char byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The length of the well-formed UTF-8 sequence that starts `text`, or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view text) {
  const unsigned char lead = byteAt(text, 0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Four lead bytes narrow this range: E0 80 is overlong and fails below A0, ED A0 would be a
  // surrogate and fails above 9F.
  unsigned char lowest = 0x80;  // of the second byte
  unsigned char highest = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lowest = 0xA0;
    if (lead == 0xED) highest = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a sequence cut off by the end of the text is refused before its
  // missing bytes are read.
  if (text.size() < length || byteAt(text, 1) < lowest || byteAt(text, 1) > highest) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byteAt(text, i) < 0x80 || byteAt(text, i) > 0xBF) return 0;
  return length;
}

void appendEscape(std::string& shown, std::string_view prefix, unsigned char code) {
  constexpr std::string_view kHex = "0123456789abcdef";
  shown += prefix;
  shown += kHex[code >> 4];
  shown += kHex[code & 0xF];
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text.substr(at));
    const unsigned char lead = byteAt(text, at);
    if (length == 0) {
      shown += kReplacement;
      // Skips one byte, not the length the lead announced: E2 82 followed by "A" gives two
      // replacements and keeps the "A".
      ++at;
      continue;
    }
    if (lead < 0x20 || lead == 0x7F)
      appendEscape(shown, "\\x", lead);
    else if (lead == 0xC2 && byteAt(text, at + 1) < 0xA0)  // U+0080 to U+009F
      appendEscape(shown, "\\u00", byteAt(text, at + 1));
    else
      shown.append(text.substr(at, length));
    at += length;
  }
  return shown;
}

}  // namespace engine
