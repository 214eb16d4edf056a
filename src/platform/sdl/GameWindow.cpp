/*
 * Holds the window and its renderer, and draws the world either straight into the letterboxed
 * viewport or, when the drawing cap applies, into a texture then stretched over it.
 * refreshViewport chooses between the two, and draw and capture follow its choice, so it has to
 * run after a resize. A drawn frame counts as unpresented until present, which tells capture
 * whether it can be read back as it is.
 */
#include "platform/sdl/GameWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/ScreenReader.h"

namespace sdl {

GameWindow::GameWindow(engine::Size size, engine::Size drawingCap, bool exact)
    : drawingCap_(drawingCap), exact_(exact) {
#ifdef __EMSCRIPTEN__
  // The page gives the canvas no more pixels than this (web/pre.js), and
  // the browser scales it up: no texture between them to fill and copy.
  EM_ASM({ Module['drawingCap'] = Array.of($0, $1); }, drawingCap.width, drawingCap.height);
#endif
  window_ = SDL_CreateWindow("cuptoss", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 90, 160);
  // No vsync: frames are paced at 60 a second by the clock, whatever the
  // display's refresh rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    // Copied first, as destroying the window may change SDL's error text. The destructor does not
    // run when a constructor throws, so the window is released here.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw in a window: " + why);
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_, FrameDrawer::Pace::OnTime);
  refreshViewport();
}

GameWindow::~GameWindow() {
  drawer_.reset();  // its textures belong to the renderer
  if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void GameWindow::refreshViewport() {
  int width = 0;
  int height = 0;
  // In pixels, which on a dense screen outnumber the window's own coordinates.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  viewport_ = LetterboxViewport({width, height});
  const engine::Size largest = LetterboxViewport(drawingCap_).size();
  const engine::Size shown = viewport_.size();
  // With a cap of 1080 x 1920, a 1440 x 2560 viewport is drawn at 1080 x 1920; one of 720 x 1280
  // keeps its size unless `exact_` is set.
  const bool capped = exact_ ? shown != largest : shown.width > largest.width || shown.height > largest.height;
  const LetterboxViewport drawn = capped ? LetterboxViewport(largest) : viewport_;
  // While the cap holds, resizing changes only `viewport_`, so the texture is kept and just its
  // destination moves.
  if (drawn.target() == drawn_.target() && drawn.size() == drawn_.size()) return;
  drawn_ = drawn;
  if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
  scaled_ = nullptr;
  if (!capped) return;
  scaled_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, largest.width, largest.height);
  if (scaled_ == nullptr) {
    engine::Log::warning(std::string("the game is drawn at the window's full size: ") + SDL_GetError());
    // Drawing goes straight to the window again. This size differs from the capped one, so a later
    // refresh that is still capped tries for the texture once more.
    drawn_ = viewport_;
    return;
  }
  SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
}

engine::Size GameWindow::windowSize() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

bool GameWindow::minimised() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void GameWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::draw(const engine::World& world) {
  // Only the address is kept, so the world must still be alive when capture draws it again after a
  // present.
  drawnWorld_ = &world;
  unpresented_ = true;
  if (scaled_ == nullptr) {
    drawer_->draw(world, viewport_);
    return;
  }
  SDL_SetRenderTarget(renderer_, scaled_);
  drawer_->draw(world, drawn_);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The texture holds the viewport alone; the margins around it are filled here, in the window.
  SDL_SetRenderDrawColor(renderer_, FrameDrawer::kMargin.r, FrameDrawer::kMargin.g, FrameDrawer::kMargin.b, 255);
  SDL_RenderClear(renderer_);
  const PixelRect& shown = viewport_.rect();
  const SDL_Rect destination{shown.x, shown.y, shown.width, shown.height};
  SDL_RenderCopy(renderer_, scaled_, nullptr, &destination);
}

void GameWindow::present() {
  SDL_RenderPresent(renderer_);
  unpresented_ = false;
}

std::optional<engine::RgbImage> GameWindow::capture() {
  if (!unpresented_ && drawnWorld_ != nullptr) draw(*drawnWorld_);
  if (scaled_ == nullptr) return readPixels(renderer_, viewport_.rect());
  // Read from the texture, so the picture has the drawing size and not the stretched one.
  SDL_SetRenderTarget(renderer_, scaled_);
  std::optional<engine::RgbImage> image = readPixels(renderer_, drawn_.rect());
  SDL_SetRenderTarget(renderer_, nullptr);
  return image;
}

bool GameWindow::writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  return sdl::writePng(image, file);
}

}  // namespace sdl
