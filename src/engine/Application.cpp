/*
 * Works out the program's folders from the environment, creates them, and reports the network's
 * state, forced or real.
 */
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine {
namespace {

std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
  // Only an absolute path counts: unset, empty or relative values such as "data" fall through to
  // the home folder.
  if (const char* set = std::getenv(variable); set != nullptr && *set == '/') return set;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / fallbackUnderHome;
}

}  // namespace

ApplicationFolders Application::defaultFolders() {
  return {xdgFolder("XDG_DATA_HOME", ".local/share") / "cuptoss", xdgFolder("XDG_CACHE_HOME", ".cache") / "cuptoss"};
}

bool Application::createFolders() const {
  bool created = true;
  for (const auto& folder : {folders_.data / "Resources" / "PlayerData", folders_.cache}) {
    // With an error code instead of an exception, a failure on the first folder still lets the
    // second be tried.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Log::write("cannot create folder " + folder.string() + ": " + error.message());
      created = false;
    }
  }
  return created;
}

NetworkReachability Application::reachability() const {
  return forcedReachability_ ? *forcedReachability_ : os::networkReachability();
}

}  // namespace engine
