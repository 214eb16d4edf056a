/*
 * Draws bytes from the kernel's random source and writes them, or a SHA-256 digest, as hex text.
 * Both the identifiers and the seeds go through one filling loop, and a failure throws instead of
 * returning partly filled bytes.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

std::string hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t index = 0; index < count; ++index) {
    text.push_back(kDigits[bytes[index] >> 4]);
    text.push_back(kDigits[bytes[index] & 0xf]);
  }
  return text;
}

void fillRandom(unsigned char* bytes, std::size_t count) {
  std::size_t filled = 0;
  while (filled < count) {
    // getrandom may return fewer bytes than asked, for instance when a signal interrupts a large
    // request, so the loop goes on from what is filled.
    const ssize_t got = getrandom(bytes + filled, count - filled, 0);
    if (got < 0) throw std::runtime_error("the kernel gave no random bytes");
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> random(bytes);
  fillRandom(random.data(), random.size());
  return hex(random.data(), random.size());
}

std::int64_t randomSeed() {
  std::array<unsigned char, 4> random{};
  fillRandom(random.data(), random.size());
  // The mask clears the top bit, so four 0xff bytes give 2147483647; 0 becomes 1 to stay in the
  // promised range.
  const std::uint32_t bits =
      (std::uint32_t{random[0]} << 24 | std::uint32_t{random[1]} << 16 | std::uint32_t{random[2]} << 8 | random[3]) &
      0x7fffffffu;
  return bits == 0 ? 1 : bits;
}

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  // `length` is the digest's real size, 32 bytes of the larger buffer, so the text has 64
  // characters.
  return hex(digest.data(), length);
}

}  // namespace server
