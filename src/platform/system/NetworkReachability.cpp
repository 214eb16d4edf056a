/*
 * Reduces reachability to two answers: the browser's online flag on the web, or natively whether a
 * running network interface exists. Neither contacts anything, so a positive answer does not prove
 * that a server responds.
 */
#include "engine/OperatingSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine::os {

#ifdef __EMSCRIPTEN__
// The page cannot see the interfaces; the browser says whether it is online.
NetworkReachability networkReachability() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0 ? NetworkReachability::ViaLocalNetwork
                                                               : NetworkReachability::NotReachable;
}
#else
NetworkReachability networkReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
    const bool running = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
    // Loopback runs even with no network, so it does not count; the first other interface that
    // fits ends the loop.
    up = running && (entry->ifa_flags & IFF_LOOPBACK) == 0 && entry->ifa_addr != nullptr;
  }
  freeifaddrs(interfaces);
  return up ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
}
#endif

}  // namespace engine::os
