#include "platform/sdl/LoadedSdlModule.h"

#include <stdexcept>
#include <string>

#include "engine/OperatingSystem.h"

#ifndef __EMSCRIPTEN__
// A program that links the SDL code in (the tests and benchmarks that draw
// with its parts) holds the entry itself and opens no module: a second copy
// of the same code would make two of each of its objects.
#pragma weak cuptossSdlModule
#endif

namespace sdl {

const SdlModule& loadedSdlModule() {
#ifdef __EMSCRIPTEN__
  return *cuptossSdlModule();
#else
  static std::string failure;
  static const SdlModule* const loaded = []() -> const SdlModule* {
    if (&cuptossSdlModule != nullptr) return cuptossSdlModule();
    const auto entry = reinterpret_cast<decltype(&cuptossSdlModule)>(
        engine::os::moduleEntry(kSdlModuleFile, "cuptossSdlModule", failure));
    return entry != nullptr ? entry() : nullptr;
  }();
  if (loaded == nullptr) throw std::runtime_error("the window and drawing module cannot be loaded: " + failure);
  return *loaded;
#endif
}

}  // namespace sdl
