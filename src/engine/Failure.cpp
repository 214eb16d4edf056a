#include "engine/Failure.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

void logFailure(std::string_view where, std::string_view what) {
  std::string line = "failure in ";
  line.append(where).append(": ").append(what);
  Log::error(line);
}

FailureHandler& installedHandler() {
  static FailureHandler current;
  return current;
}

}  // namespace

void reportFailure(std::string_view where, std::string_view what) {
  if (installedHandler())
    installedHandler()(where, what);
  else
    logFailure(where, what);
}

void reportBrokenInvariant(std::string_view where, std::string_view what) {
  if (installedHandler()) {
    installedHandler()(where, what);
    return;
  }
  logFailure(where, what);
#ifndef NDEBUG
  std::abort();
#endif
}

FailureHandler setFailureHandler(FailureHandler replacement) {
  return std::exchange(installedHandler(), std::move(replacement));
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
