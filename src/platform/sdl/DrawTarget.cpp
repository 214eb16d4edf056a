#include "platform/sdl/DrawTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/Trigonometry.h"

namespace sdl {

Uint8 DrawTarget::channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The software renderer stretches a whole copy before it clips it, so a
// picture magnified past the viewport (a zoom) would cost its full size:
// only the texels that can show are sent, at their exact place.
void DrawTarget::keepVisible(SDL_Rect& source, SDL_FRect& destination) const {
  const auto cut = [](int& start, int& length, float& at, float& size, float low, float high) {
    const float perTexel = size / static_cast<float>(length);
    const float first = std::max(0.0f, std::floor((low - at) / perTexel));
    const float last = std::min(static_cast<float>(length), std::ceil((high - at) / perTexel));
    if (first <= 0 && last >= static_cast<float>(length)) return;
    start += static_cast<int>(first);
    length = std::max(1, static_cast<int>(last - first));
    at += first * perTexel;
    size = static_cast<float>(length) * perTexel;
  };
  cut(source.x, source.w, destination.x, destination.w, static_cast<float>(viewport_.x),
      static_cast<float>(viewport_.x + viewport_.width));
  cut(source.y, source.h, destination.y, destination.h, static_cast<float>(viewport_.y),
      static_cast<float>(viewport_.y + viewport_.height));
}

// The software renderer also stretches and turns a whole copy of a turned
// or mirrored quad before it clips it, and cannot be given only the visible
// texels: a quad many viewports large (oversized content, a runaway scale)
// would cost gigabytes, and would cover the viewport several times over.
bool DrawTarget::affordableTurn(const SDL_FRect& quad, float rotation) const {
  constexpr double kLargestInViewports = 16;  // the stretched copy and the turned one together
  const engine::CosSin turn = engine::cosSinOfDegrees(rotation);
  const double cos = std::abs(turn.cos);
  const double sin = std::abs(turn.sin);
  const double width = quad.w;
  const double height = quad.h;
  const double turnedBox = (width * cos + height * sin) * (width * sin + height * cos);
  const double viewportPixels = static_cast<double>(viewport_.width) * viewport_.height;
  return width * height + turnedBox <= kLargestInViewports * viewportPixels;
}

// Whole pixels: a picture drawn at its raster's size is copied, not
// stretched, and its edges stay crisp.
SDL_FRect DrawTarget::placed(engine::Vec2 centre, engine::Vec2 size) const {
  const float width = std::abs(size.x);
  const float height = std::abs(size.y);
  const float left = std::round(static_cast<float>(viewport_.x) + centre.x - width / 2);
  const float top = std::round(static_cast<float>(viewport_.y + viewport_.height) - centre.y - height / 2);
  return {left, top, std::round(left + width) - left, std::round(top + height) - top};
}

bool DrawTarget::hidesViewport(const TextureEntry& texture, engine::Vec2 centre, engine::Vec2 size, float rotation,
                               engine::Color color) const {
  if (!texture.opaque || channel(color.a) != 255 || rotation != 0) return false;
  const SDL_FRect quad = placed(centre, size);
  return quad.x <= static_cast<float>(viewport_.x) && quad.y <= static_cast<float>(viewport_.y) &&
         quad.x + quad.w >= static_cast<float>(viewport_.x + viewport_.width) &&
         quad.y + quad.h >= static_cast<float>(viewport_.y + viewport_.height);
}

// A copy of one texel a pixel at whole pixels reads each texel as it is,
// filtered or not, and a GPU drawing in software reads it unfiltered for
// less. SDL sets a filter at once, not in its queue of copies.
void DrawTarget::chooseSampling(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                                const SDL_FRect& destination, bool turned) {
  const bool exact = !turned && destination.w == static_cast<float>(source.w) &&
                     destination.h == static_cast<float>(source.h);
  const SDL_ScaleMode wanted = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &current);
  if (current == wanted) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, wanted);
}

void DrawTarget::paint(const TextureEntry& texture, engine::Vec2 centre, engine::Vec2 size, float rotation,
                       engine::Color color, const SDL_Rect* source) const {
  const Uint8 alpha = channel(color.a);
  if (alpha == 0 || size.x == 0 || size.y == 0) return;
  const int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  const SDL_FRect destination = placed(centre, size);
  if (destination.w <= 0 || destination.h <= 0) return;
  const SDL_Color mod{channel(color.r), channel(color.g), channel(color.b), alpha};
  SDL_SetTextureColorMod(texture.texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(texture.texture, alpha);
  // A faded opaque picture must blend after all.
  const SDL_BlendMode blend = texture.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(texture.texture, blend);
  SDL_Rect part = source != nullptr ? *source : SDL_Rect{0, 0, texture.size.width, texture.size.height};
  SDL_FRect shown = destination;
  if (rotation == 0 && flip == 0) {
    keepVisible(part, shown);
    chooseSampling(renderer_, texture.texture, part, shown, false);
    SDL_RenderCopyF(renderer_, texture.texture, &part, &shown);
  } else if (affordableTurn(shown, rotation)) {
    chooseSampling(renderer_, texture.texture, part, shown, true);
    SDL_RenderCopyExF(renderer_, texture.texture, &part, &shown, -rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  } else {
    return;
  }
  if (log_ != nullptr)
    log_->push_back({texture.texture, part, shown, -rotation, static_cast<SDL_RendererFlip>(flip), mod, blend});
}

void DrawTarget::fill(engine::Vec2 min, engine::Vec2 max, engine::Color color) const {
  const Uint8 alpha = channel(color.a);
  if (alpha == 0 || max.x <= min.x || max.y <= min.y) return;
  const SDL_FRect rect{static_cast<float>(viewport_.x) + min.x,
                       static_cast<float>(viewport_.y + viewport_.height) - max.y, max.x - min.x, max.y - min.y};
  // An opaque fill is a plain fill: blending costs a read of every pixel.
  const SDL_BlendMode blend = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const SDL_Color shade{channel(color.r), channel(color.g), channel(color.b), alpha};
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_SetRenderDrawColor(renderer_, shade.r, shade.g, shade.b, shade.a);
  SDL_RenderFillRectF(renderer_, &rect);
  if (log_ != nullptr) log_->push_back({nullptr, {}, rect, 0, SDL_FLIP_NONE, shade, blend});
}

}  // namespace sdl
