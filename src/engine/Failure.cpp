#include "engine/Failure.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

void logFailure(std::string_view where, std::string_view what) {
  std::string line = "failure in ";
  line.append(where).append(": ").append(what);
  Log::write(line);
}

FailureHandler& handler() {
  static FailureHandler current = logFailure;
  return current;
}

}  // namespace

void reportFailure(std::string_view where, std::string_view what) { handler()(where, what); }

FailureHandler setFailureHandler(FailureHandler replacement) {
  FailureHandler previous = std::move(handler());
  handler() = replacement ? std::move(replacement) : FailureHandler(logFailure);
  return previous;
}

void reportCurrentException(std::string_view where) {
  try {
    throw;
  } catch (const std::exception& error) {
    reportFailure(where, error.what());
  } catch (...) {
    reportFailure(where, "unknown exception");
  }
}

}  // namespace engine
