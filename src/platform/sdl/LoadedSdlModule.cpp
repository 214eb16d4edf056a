#include "platform/sdl/LoadedSdlModule.h"

#include <stdexcept>
#include <string>

#include "engine/OperatingSystem.h"

namespace sdl {

const SdlModule& loadedSdlModule() {
#ifdef __EMSCRIPTEN__
  return *cuptossSdlModule();
#else
  static std::string failure;
  static const SdlModule* const loaded = [] {
    const auto entry = reinterpret_cast<decltype(&cuptossSdlModule)>(
        engine::os::moduleEntry(kSdlModuleFile, "cuptossSdlModule", failure));
    return entry != nullptr ? entry() : nullptr;
  }();
  if (loaded == nullptr) throw std::runtime_error("the window and drawing module cannot be loaded: " + failure);
  return *loaded;
#endif
}

}  // namespace sdl
