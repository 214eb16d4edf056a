/*
 * Finds the user's name: the password database first, except under Emscripten, then USER; empty
 * when neither has one.
 */
#ifndef __EMSCRIPTEN__
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>

#include "engine/OperatingSystem.h"

namespace engine::os {

std::string userName() {
#ifndef __EMSCRIPTEN__
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_name != nullptr && *user->pw_name)
    return user->pw_name;
#endif
  if (const char* name = std::getenv("USER"); name != nullptr && *name) return name;
  return {};
}

}  // namespace engine::os
