#include "platform/sdl/FrameDrawer.h"

#include "engine/Camera.h"
#include "platform/sdl/DrawTarget.h"

namespace sdl {

void FrameDrawer::draw(const engine::World& world, const LetterboxViewport& viewport) {
  ++draws_;
  const DrawTarget target(renderer_, viewport.rect(), sprites_, texts_, draws_);

  // The margins are painted every frame, so they never show stale pixels.
  engine::Color background{0, 0, 0, 1};
  if (const engine::Camera* camera = engine::Camera::main()) background = camera->background;
  background.a = 1;
  const bool margins = viewport.size() != viewport.target();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (margins)
    SDL_SetRenderDrawColor(renderer_, kMargin.r, kMargin.g, kMargin.b, kMargin.a);
  else
    SDL_SetRenderDrawColor(renderer_, DrawTarget::channel(background.r), DrawTarget::channel(background.g),
                           DrawTarget::channel(background.b), 255);
  SDL_RenderClear(renderer_);
  const engine::Size size = target.viewportSize();
  if (margins) target.fill({0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}, background);

  // Nothing of the game spills into the margins.
  const PixelRect& rect = viewport.rect();
  const SDL_Rect clip{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  world_.draw(world, target);
  overlay_.draw(world, target);
  SDL_RenderSetClipRect(renderer_, nullptr);

  if (draws_ % kTextureLifetime == 0) {
    sprites_.sweep(draws_ - kTextureLifetime);
    texts_.sweep(draws_ - kTextureLifetime);
  }
}

}  // namespace sdl
