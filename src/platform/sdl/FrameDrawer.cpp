#include "platform/sdl/FrameDrawer.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "platform/sdl/DrawTarget.h"
#include "platform/sdl/ScenePictures.h"

namespace sdl {

FrameDrawer::Prepared FrameDrawer::preparedFor(const engine::World& world, engine::Size viewport) {
  return {world.activeScene() != nullptr ? world.activeScene()->serial() : 0, viewport};
}

void FrameDrawer::prepare(const engine::World& world, engine::Size viewport) {
  const Prepared now = preparedFor(world, viewport);
  if (prepared_ == now) return;
  prepared_ = now;
  sprites_.prepare(scenePictures(world, viewport, world_, overlay_), viewport);
}

void FrameDrawer::draw(const engine::World& world, const LetterboxViewport& viewport) {
  ++draws_;
  prepare(world, viewport.size());
  // Only a frame of the same place can stand in for the next.
  const bool mayHold = pace_ == Pace::OnTime && last_.drawn && last_.viewport == viewport.rect() &&
                       last_.target == viewport.target();
  sprites_.update(!mayHold, RasterQueue::Clock::now() + kTexturesTime);
  if (sprites_.ready())
    drawScene(world, viewport);
  else
    drawHeld();
  if (log_ != nullptr) log_->insert(log_->end(), last_.calls.begin(), last_.calls.end());
}

// Work no frame waits for: a frame that is not drawn costs next to nothing.
void FrameDrawer::makeTextsAhead(const engine::World& world, engine::Size viewport) {
  if (textsMade_ || !last_.drawn || prepared_ != preparedFor(world, viewport)) return;
  textsMade_ = overlay_.makeTexts(world, viewport, texts_, draws_, std::chrono::steady_clock::now() + kAheadTime);
}

void FrameDrawer::drawScene(const engine::World& world, const LetterboxViewport& viewport) {
  last_.calls.clear();
  last_.viewport = viewport.rect();
  last_.target = viewport.target();
  last_.drawn = true;
  const DrawTarget target(renderer_, viewport.rect(), sprites_, texts_, draws_, &last_.calls);

  // The margins are painted every frame, so they never show stale pixels.
  engine::Color background{0, 0, 0, 1};
  if (const engine::Camera* camera = engine::Camera::main()) background = camera->background;
  background.a = 1;
  const bool margins = viewport.size() != viewport.target();
  last_.clear = margins ? kMargin
                        : SDL_Color{DrawTarget::channel(background.r), DrawTarget::channel(background.g),
                                    DrawTarget::channel(background.b), 255};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, last_.clear.r, last_.clear.g, last_.clear.b, last_.clear.a);
  SDL_RenderClear(renderer_);
  const bool covered = overlay_.collect(world, target);
  // Beneath an opaque picture over the whole viewport the background is
  // never seen; on a dense screen its fill is a frame's worth of pixels.
  const bool hidden = covered || world_.gather(world, target);
  const engine::Size size = target.viewportSize();
  if (margins && !hidden)
    target.fill({0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}, background);

  // Nothing of the game spills into the margins.
  const PixelRect& rect = viewport.rect();
  const SDL_Rect clip{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!covered) world_.draw(target);
  overlay_.draw(target);
  SDL_RenderSetClipRect(renderer_, nullptr);
#ifdef CUPTOSS_CONSOLE
  gui_.draw(world, rect);
#endif

  textsMade_ = false;
  if (draws_ % kTextLifetime == 0) {
    // Only texts the scene no longer holds go.
    overlay_.keepTexts(world, viewport.size(), texts_, draws_);
    texts_.sweep(draws_ - kTextLifetime);
  }
}

// Every texture it names is still held: no raster is let go, and no text
// swept, before the new scene is drawn.
void FrameDrawer::drawHeld() {
  ++heldDraws_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, last_.clear.r, last_.clear.g, last_.clear.b, last_.clear.a);
  SDL_RenderClear(renderer_);
  const SDL_Rect clip{last_.viewport.x, last_.viewport.y, last_.viewport.width, last_.viewport.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const DrawCall& call : last_.calls) {
    if (call.texture == nullptr) {
      SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
      SDL_RenderFillRectF(renderer_, &call.destination);
      continue;
    }
    SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(call.texture, call.color.a);
    SDL_SetTextureBlendMode(call.texture, call.blend);
    DrawTarget::chooseSampling(renderer_, call.texture, call.source, call.destination,
                               call.angle != 0 || call.flip != SDL_FLIP_NONE);
    SDL_RenderCopyExF(renderer_, call.texture, &call.source, &call.destination, call.angle, nullptr, call.flip);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
