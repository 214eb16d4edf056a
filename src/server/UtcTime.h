// The server's clock: Unix seconds, and the UTC forms the contract shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace server {

inline std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "2026-12-25T10:00:00Z"
std::string isoTime(std::int64_t seconds);
// "2026-12-25", the UTC day the daily challenge goes by.
std::string isoDay(std::int64_t seconds);

}  // namespace server
