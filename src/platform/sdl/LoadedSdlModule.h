// The window and the SDL drawing, loaded on first need (the desktop's module,
// or what the browser build links in).
#pragma once

#include "platform/sdl/SdlModule.h"

namespace sdl {

// The module, loaded at the first call; throws std::runtime_error saying
// why when it cannot be.
const SdlModule& loadedSdlModule();

}  // namespace sdl
