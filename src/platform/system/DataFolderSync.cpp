/*
 * Runs the page's flushDataFolder hook where one exists; natively it does nothing.
 */
#include "engine/DataFolderSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void syncDataFolder() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module['flushDataFolder']) Module['flushDataFolder']();
  });
#endif
}

}  // namespace engine
