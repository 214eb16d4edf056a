// Failures inside the runtime's callbacks and broken invariants.
//
// An exception escaping a component step, a sequence or a tween callback is
// caught by the runtime and reported here with where it came from. The
// handler is replaceable: by default reports are errors in the log, tests
// turn them into failures.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

using FailureHandler = std::function<void(std::string_view where, std::string_view what)>;

void reportFailure(std::string_view where, std::string_view what);

// A broken invariant: reported like a failure, and without an installed
// handler a Debug build stops here, where the fault is.
void reportBrokenInvariant(std::string_view where, std::string_view what);

// Installs a handler and returns the previous one (empty for the default);
// an empty handler restores the default, which writes the error
// "failure in WHERE: WHAT" to the log.
FailureHandler setFailureHandler(FailureHandler handler);

// Reports the exception currently being handled (call from a catch block).
void reportCurrentException(std::string_view where);

}  // namespace engine

// A broken invariant: never silently ignored. It stops a Debug build unless a
// handler traps it, and is an error in the log of a Release build.
#define ENGINE_ASSERT(condition, message)                                                \
  do {                                                                                   \
    if (!(condition)) ::engine::reportBrokenInvariant("assertion " #condition, message); \
  } while (false)
