#include "platform/sdl/OverlayPass.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "platform/sdl/DrawTarget.h"
#include "platform/sdl/FigurePlacement.h"

namespace sdl {
namespace {

// The part of a picture a fill shows, as fractions of it from the
// bottom-left: {x0, y0, x1, y1}.
struct Span {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

Span filledSpan(const engine::UiImage& image) {
  const float fill = image.clampedFill();
  Span span;
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal:
      if (image.fillFromEnd)
        span.x0 = 1 - fill;
      else
        span.x1 = fill;
      break;
    case engine::FillMethod::Vertical:
      if (image.fillFromEnd)
        span.y0 = 1 - fill;
      else
        span.y1 = fill;
      break;
    case engine::FillMethod::None: break;
  }
  return span;
}

}  // namespace

void OverlayPass::draw(const engine::World& world, const DrawTarget& target) const {
  const float perUnit = static_cast<float>(target.viewportSize().height) / engine::UiCanvas::kReferenceHeight;
  for (const engine::Component* component : world.components()) {
    const auto* canvas = dynamic_cast<const engine::UiCanvas*>(component);
    if (canvas == nullptr || !canvas->isActive()) continue;
    const engine::SceneObject* parent = canvas->object().parent();
    if (parent != nullptr && engine::UiCanvas::holds(*parent)) continue;  // drawn with its outer canvas
    drawObject(canvas->object(), target, perUnit);
  }
}

void OverlayPass::drawObject(const engine::SceneObject& object, const DrawTarget& target, float perUnit) const {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const engine::Component& component = object.componentAt(i);
    if (const auto* image = dynamic_cast<const engine::UiImage*>(&component))
      drawImage(*image, target, perUnit);
    else if (const auto* label = dynamic_cast<const engine::TextLabel*>(&component))
      drawLabel(*label, target, perUnit);
    else if (const auto* figure = dynamic_cast<const engine::SkeletalFigure*>(&component))
      drawFigure(*figure, target, perUnit);
  }
  for (int i = 0; i < object.childCount(); ++i) drawObject(*object.child(i), target, perUnit);
}

void OverlayPass::drawImage(const engine::UiImage& image, const DrawTarget& target, float perUnit) const {
  if (!image.visible()) return;
  const engine::UiRectangle rectangle = image.rectangle();
  const engine::Vec2 min = rectangle.min * perUnit;
  const engine::Vec2 size = (rectangle.max - rectangle.min) * perUnit;
  const Span span = filledSpan(image);
  const engine::Vec2 shownMin{min.x + span.x0 * size.x, min.y + span.y0 * size.y};
  const engine::Vec2 shownMax{min.x + span.x1 * size.x, min.y + span.y1 * size.y};
  if (!image.sprite) {
    target.fill(shownMin, shownMax, image.color);
    return;
  }
  const TextureEntry* texture = target.sprites().texture(*image.sprite, size, target.drawNumber());
  if (texture == nullptr) return;
  // The texture's rows run from the top down.
  const float width = static_cast<float>(texture->size.width);
  const float height = static_cast<float>(texture->size.height);
  const SDL_Rect source{static_cast<int>(std::lround(span.x0 * width)), static_cast<int>(std::lround((1 - span.y1) * height)),
                        static_cast<int>(std::lround((span.x1 - span.x0) * width)),
                        static_cast<int>(std::lround((span.y1 - span.y0) * height))};
  if (source.w <= 0 || source.h <= 0) return;
  target.paint(*texture, (shownMin + shownMax) * 0.5f, shownMax - shownMin, image.object().rotation(), image.color,
               &source);
}

void OverlayPass::drawLabel(const engine::TextLabel& label, const DrawTarget& target, float perUnit) const {
  if (!label.visible()) return;
  const float scale = std::abs(label.object().lossyScale().y);
  const TextStyle style{static_cast<int>(std::lround(label.fontSize * scale * perUnit)), label.bold, label.alignment,
                        {DrawTarget::channel(label.color.r), DrawTarget::channel(label.color.g),
                         DrawTarget::channel(label.color.b), 255}};
  const TextureEntry* texture = target.texts().texture(label.text(), style, target.drawNumber());
  if (texture == nullptr) return;
  const engine::UiRectangle rectangle = label.rectangle();
  const engine::Vec2 min = rectangle.min * perUnit;
  const engine::Vec2 max = rectangle.max * perUnit;
  const engine::Vec2 size{static_cast<float>(texture->size.width), static_cast<float>(texture->size.height)};
  float centreX = (min.x + max.x) / 2;
  if (label.alignment == engine::TextAlignment::Left) centreX = min.x + size.x / 2;
  if (label.alignment == engine::TextAlignment::Right) centreX = max.x - size.x / 2;
  target.paint(*texture, {centreX, (min.y + max.y) / 2}, size, 0, {1, 1, 1, label.color.a});
}

void OverlayPass::drawFigure(const engine::SkeletalFigure& figure, const DrawTarget& target, float perUnit) const {
  if (!figure.enabled || !figure.isActive()) return;
  const engine::SceneObject& object = figure.object();
  const auto* element = object.getComponent<engine::UiElement>();
  const engine::Vec2 origin = engine::UiElement::overlayPosition(object, element != nullptr ? element->anchor : engine::Vec2{0.5f, 0.5f});
  for (const engine::PosedPart& part : figure.pose()) {
    if (!part.sprite) continue;
    const PlacedPart placed = placePart(part, origin, object.lossyScale(), object.rotation());
    const engine::Vec2 size = placed.size * perUnit;
    if (const TextureEntry* texture = target.sprites().texture(*part.sprite, size, target.drawNumber()))
      target.paint(*texture, placed.centre * perUnit, size, placed.rotation, figure.color);
  }
}

}  // namespace sdl
