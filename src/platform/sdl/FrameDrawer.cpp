#include "platform/sdl/FrameDrawer.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "platform/sdl/DrawTarget.h"
#include "platform/sdl/ScenePictures.h"

namespace sdl {

void FrameDrawer::prepare(const engine::World& world, engine::Size viewport) {
  const Prepared now{world.activeScene() != nullptr ? world.activeScene()->serial() : 0, viewport};
  if (prepared_ == now) return;
  prepared_ = now;
  sprites_.prepare(scenePictures(world, viewport, world_, overlay_), viewport);
}

void FrameDrawer::draw(const engine::World& world, const LetterboxViewport& viewport) {
  ++draws_;
  prepare(world, viewport.size());
  const DrawTarget target(renderer_, viewport.rect(), sprites_, texts_, draws_, log_);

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
  const bool covered = overlay_.collect(world, target);
  const engine::Size size = target.viewportSize();
  if (margins && !covered)
    target.fill({0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}, background);

  // Nothing of the game spills into the margins.
  const PixelRect& rect = viewport.rect();
  const SDL_Rect clip{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!covered) world_.draw(world, target);
  overlay_.draw(target);
  SDL_RenderSetClipRect(renderer_, nullptr);
#ifdef CUPTOSS_CONSOLE
  gui_.draw(world, rect);
#endif

  if (draws_ % kTextLifetime == 0) texts_.sweep(draws_ - kTextLifetime);
}

}  // namespace sdl
