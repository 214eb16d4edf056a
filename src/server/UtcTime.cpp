/*
 * Turns Unix seconds into UTC text, as a full timestamp or only the day, through one shared
 * formatter.
 */
#include "server/UtcTime.h"

#include <array>
#include <ctime>

namespace server {
namespace {

std::string formatUtc(std::int64_t seconds, const char* format) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // Fills the caller's own struct, unlike gmtime's shared one, so threads can format at once.
  gmtime_r(&time, &parts);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), format, &parts);
  return {text.data(), length};
}

}  // namespace

std::string isoTime(std::int64_t seconds) { return formatUtc(seconds, "%Y-%m-%dT%H:%M:%SZ"); }
std::string isoDay(std::int64_t seconds) { return formatUtc(seconds, "%Y-%m-%d"); }

}  // namespace server
