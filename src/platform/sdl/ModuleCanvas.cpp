/*
 * Passes each drawing call on to a canvas that the module makes when first needed.
 */
#include "platform/sdl/ModuleCanvas.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/LoadedSdlModule.h"

namespace sdl {

Canvas* ModuleCanvas::canvas() {
  // After a failure the flag stops further attempts, so the log line is written once and later
  // calls return null.
  if (!canvas_ && !failed_) {
    try {
      canvas_ = loadedSdlModule().makeCanvas(surface_);
    } catch (const std::runtime_error& error) {
      engine::Log::write(std::string("offscreen drawing is not available: ") + error.what());
      failed_ = true;
    }
  }
  return canvas_.get();
}

bool ModuleCanvas::draw(const engine::World& world) {
  Canvas* drawing = canvas();
  return drawing != nullptr && drawing->draw(world);
}

// Being const, this makes no canvas: before the first successful draw(), capture() or writePng()
// there is nothing to read.
std::optional<engine::RgbImage> ModuleCanvas::read() const { return canvas_ ? canvas_->read() : std::nullopt; }

std::optional<engine::RgbImage> ModuleCanvas::capture() {
  Canvas* drawing = canvas();
  return drawing != nullptr ? drawing->capture() : std::nullopt;
}

bool ModuleCanvas::writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  Canvas* drawing = canvas();
  return drawing != nullptr && drawing->writePng(image, file);
}

}  // namespace sdl
