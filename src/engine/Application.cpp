#include "engine/Application.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "engine/Log.h"

namespace engine {
namespace {

std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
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
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Log::write("cannot create folder " + folder.string() + ": " + error.message());
      created = false;
    }
  }
  return created;
}

namespace {

#ifdef __EMSCRIPTEN__
// The page cannot see the interfaces; the browser says whether it is online.
NetworkReachability systemReachability() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0 ? NetworkReachability::ViaLocalNetwork
                                                               : NetworkReachability::NotReachable;
}
#else
NetworkReachability systemReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
    const bool running = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
    up = running && (entry->ifa_flags & IFF_LOOPBACK) == 0 && entry->ifa_addr != nullptr;
  }
  freeifaddrs(interfaces);
  return up ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
}
#endif

}  // namespace

NetworkReachability Application::reachability() const {
  return forcedReachability_ ? *forcedReachability_ : systemReachability();
}

}  // namespace engine
