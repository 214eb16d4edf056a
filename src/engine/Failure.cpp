/*
 * Builds one line from a place and a message, and sends each report either to the installed
 * handler or to the error log.
 */
#include "engine/Failure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

std::string failureLine(std::string_view where, std::string_view what) {
  std::string line = "failure in ";
  line.append(where).append(": ").append(what);
  return line;
}

void logFailure(std::string_view where, std::string_view what) { Log::error(failureLine(where, what)); }

// The function-local static is built on first use, so a handler can be installed, or a failure
// reported, while other static objects are still being constructed.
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
#ifdef NDEBUG
  logFailure(where, what);
#else
  // The program stops here, so a line held for a later listener would be lost.
  if (Log::listened())
    logFailure(where, what);
  else
    std::fprintf(stderr, "%s\n", failureLine(where, what).c_str());
  std::abort();
#endif
}

FailureHandler setFailureHandler(FailureHandler replacement) {
  return std::exchange(installedHandler(), std::move(replacement));
}

void reportCurrentException(std::string_view where) {
  try {
    // The bare throw raises the exception in flight again so that its type can be matched here;
    // with none in flight it would call std::terminate.
    throw;
  } catch (const std::exception& error) {
    reportFailure(where, error.what());
  } catch (...) {
    reportFailure(where, "unknown exception");
  }
}

}  // namespace engine
