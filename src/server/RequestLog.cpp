#include "server/RequestLog.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "server/UtcTime.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// A request is served on one thread from its routing to its answer.
thread_local std::optional<Clock::time_point> requestStart;

// A path is the client's text: what is not printable is written as \xNN, so
// that a line is one line.
std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f && c != '\\') {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

void RequestLog::started() { requestStart = Clock::now(); }

void RequestLog::answered(const std::string& address, const httplib::Request& request,
                          const httplib::Response& response) {
  // A request refused before routing (a malformed one) has no start.
  const double seconds = requestStart ? std::chrono::duration<double>(Clock::now() - *requestStart).count() : 0.0;
  requestStart.reset();
  metrics_.countRequest(routeOf(request.path), response.status, seconds);
  char milliseconds[32];
  std::snprintf(milliseconds, sizeof milliseconds, "%.3f", seconds * 1000);
  const std::string line = isoTime(nowSeconds()) + " " + printable(address) + " " + printable(request.method) + " " +
                           printable(request.path) + " " + std::to_string(response.status) + " " + milliseconds +
                           "ms\n";
  const std::lock_guard lock(mutex_);
  out_ << line << std::flush;
}

}  // namespace server
