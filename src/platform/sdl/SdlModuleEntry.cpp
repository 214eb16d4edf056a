/*
 * Fills a table with two factory functions and hands out its address under an unmangled C name,
 * visible to a lookup by name even if the build hides other symbols.
 */
#include <memory>

#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlModule.h"
#include "platform/sdl/WindowBackend.h"

namespace {

std::unique_ptr<sdl::Canvas> makeCanvas(engine::Size surface) {
  return std::make_unique<sdl::OffscreenCanvas>(surface);
}

std::unique_ptr<sdl::Window> openWindow(engine::Runtime& runtime, const sdl::WindowSettings& settings) {
  return std::make_unique<sdl::WindowBackend>(runtime, settings);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const sdl::SdlModule* cuptossSdlModule() {
  // Built at compile time, so the first call needs no initialisation.
  static constexpr sdl::SdlModule kModule{makeCanvas, openWindow};
  return &kModule;
}
