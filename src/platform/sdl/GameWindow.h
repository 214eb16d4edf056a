// The game's window: portrait, resizable, with the 9:16 viewport
// letterboxed inside and a fullscreen toggle. It draws each frame through
// the FrameDrawer and can read the drawn frame back before it is shown.
// A viewport larger than the drawing cap gets the game drawn at the cap,
// into a texture the GPU scales up: a dense screen shows no more detail
// than a phone's 1080 x 1920 and would only cost more to fill.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/ScreenCapture.h"
#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/LetterboxViewport.h"

namespace engine {
class World;
}

namespace sdl {

class GameWindow : public engine::ScreenCapture {
 public:
  // `size` in window coordinates; the game drawn at most `drawingCap`
  // pixels, or at exactly that when `exact`. Throws std::runtime_error.
  GameWindow(engine::Size size, engine::Size drawingCap, bool exact = false);
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // After a resize: the drawing size and the viewport in it.
  void refreshViewport();
  const LetterboxViewport& viewport() const { return viewport_; }
  engine::Size drawnSize() const { return drawn_.size(); }  // the game's pixels, at most the cap
  engine::Size windowSize() const;                          // SDL's window coordinates
  bool minimised() const;

  void toggleFullscreen();
  void draw(const engine::World& world);
  // In a frame that is not drawn (see FrameDrawer::makeTextsAhead).
  void makeTextsAhead(const engine::World& world) { drawer_->makeTextsAhead(world, drawn_.size()); }
  void present();
  // Pictures of the drawn scene are still being made: the frame shown holds
  // the last whole one, and only drawing again brings the new scene in.
  bool picturesPending() const { return !drawer_->sprites().ready(); }

  // The frame drawn this frame, before it is shown; drawn again when this
  // frame drew nothing, as what a presented frame leaves behind is undefined.
  std::optional<engine::RgbImage> capture() override;
  bool writePng(const engine::RgbImage& image, const std::filesystem::path& file) override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  engine::Size drawingCap_;
  bool exact_;
  LetterboxViewport viewport_;     // in the window's drawing target
  LetterboxViewport drawn_;        // the viewport itself, or the whole of `scaled_`
  SDL_Texture* scaled_ = nullptr;  // the frame drawn at the cap; null under it
  const engine::World* drawnWorld_ = nullptr;
  bool unpresented_ = false;  // drawn since the last present
};

}  // namespace sdl
