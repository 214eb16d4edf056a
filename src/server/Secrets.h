// Random identifiers and player tokens, and the hash a token is kept as.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes from the kernel, as lowercase hex.
std::string randomHex(std::size_t bytes);
// A uniform number in [1, 2^31): a match's seed.
std::int64_t randomSeed();
// A player's secret: 256 random bits, shown once.
inline std::string newToken() { return randomHex(32); }
// SHA-256 as lowercase hex: how a token is stored, and a submission compared.
std::string sha256Hex(std::string_view text);

}  // namespace server
