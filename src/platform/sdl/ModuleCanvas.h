// A headless run's offscreen canvas, made by the SDL module at the first
// picture asked of it, so that a run that draws nothing never loads SDL.
// Without the module nothing is drawn, and the log says why once.
#pragma once

#include <memory>

#include "platform/sdl/SdlModule.h"

namespace sdl {

class ModuleCanvas : public Canvas {
 public:
  // `surface` pixels; the 9:16 viewport is letterboxed inside.
  explicit ModuleCanvas(engine::Size surface) : surface_(surface) {}

  bool draw(const engine::World& world) override;
  std::optional<engine::RgbImage> read() const override;
  std::optional<engine::RgbImage> capture() override;
  bool writePng(const engine::RgbImage& image, const std::filesystem::path& file) override;

 private:
  // Null when the module cannot be loaded.
  Canvas* canvas();

  engine::Size surface_;
  std::unique_ptr<Canvas> canvas_;
  bool failed_ = false;
};

}  // namespace sdl
