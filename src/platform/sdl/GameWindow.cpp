#include "platform/sdl/GameWindow.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/PngFile.h"
#include "platform/sdl/ScreenReader.h"

namespace sdl {

GameWindow::GameWindow() {
  window_ = SDL_CreateWindow("cuptoss", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstSize.width,
                             kFirstSize.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 90, 160);
  // No vsync: frames are paced at 60 a second by the clock, whatever the
  // display's refresh rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw in a window: " + why);
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_, FrameDrawer::Pace::OnTime);
  refreshViewport();
}

GameWindow::~GameWindow() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void GameWindow::refreshViewport() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  viewport_ = LetterboxViewport({width, height});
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

void GameWindow::draw(const engine::World& world) { drawer_->draw(world, viewport_); }

void GameWindow::present() { SDL_RenderPresent(renderer_); }

std::optional<engine::RgbImage> GameWindow::capture() { return readPixels(renderer_, viewport_.rect()); }

bool GameWindow::writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  return sdl::writePng(image, file);
}

}  // namespace sdl
