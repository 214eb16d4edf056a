/*
 * Collects the images, labels and figures under the world's UI canvases into one list in paint
 * order, and draws them in viewport pixels. collect() sets the scale and the list, and finds where
 * drawing can start; draw() relies on both. addPictures(), makeTexts() and keepTexts() reuse the
 * same list and scale to prepare textures, hidden objects included, and leave the list empty, so
 * collect() has to run again before the next draw().
 */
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

// A horizontal fill of 0.25 shows x from 0 to 0.25, or from 0.75 to 1 when it fills from the end.
// The other axis keeps its full range.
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

void OverlayPass::gather(const engine::World& world, DrawReach reach) {
  // Both are reset together: a start index left from an earlier list would skip items of the new
  // one.
  items_.clear();
  first_ = 0;
  for (const engine::Component* component : world.components()) {
    const auto* canvas = dynamic_cast<const engine::UiCanvas*>(component);
    if (canvas == nullptr || (reach == DrawReach::Shown && !canvas->isActive())) continue;
    const engine::SceneObject* parent = canvas->object().parent();
    // Without this, a nested canvas would be listed twice, once through its outer canvas and once
    // by itself.
    if (parent != nullptr && engine::UiCanvas::holds(*parent)) continue;  // gathered with its outer canvas
    gatherObject(canvas->object(), reach);
  }
}

// Adds an object's own components before its children, in order, so children paint over their
// parents and later siblings over earlier ones. With DrawReach::Shown an inactive object ends its
// whole branch.
void OverlayPass::gatherObject(const engine::SceneObject& object, DrawReach reach) {
  if (reach == DrawReach::Shown && !object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const engine::Component& component = object.componentAt(i);
    if (dynamic_cast<const engine::UiImage*>(&component) != nullptr ||
        dynamic_cast<const engine::TextLabel*>(&component) != nullptr ||
        dynamic_cast<const engine::SkeletalFigure*>(&component) != nullptr)
      items_.push_back(&component);
  }
  for (int i = 0; i < object.childCount(); ++i) gatherObject(*object.child(i), reach);
}

// True when an image hides the whole viewport, in which case nothing painted before that image can
// show. Otherwise drawing starts at the first item.
bool OverlayPass::collect(const engine::World& world, const DrawTarget& target) {
  perUnit_ = static_cast<float>(target.viewportSize().height) / engine::UiCanvas::kReferenceHeight;
  gather(world, DrawReach::Shown);
  // Runs from the topmost item down, so the first match leaves the fewest items to draw. The index
  // is unsigned, hence the test before the decrement.
  for (std::size_t i = items_.size(); i-- > 0;) {
    const auto* image = dynamic_cast<const engine::UiImage*>(items_[i]);
    if (image != nullptr && covers(*image, target)) {
      first_ = i;
      return true;
    }
  }
  return false;
}

// Decided conservatively: a solid fill or a picture with no transparent
// pixel, fully shown, unturned, at full alpha, over every viewport pixel.
bool OverlayPass::covers(const engine::UiImage& image, const DrawTarget& target) const {
  if (!image.visible() || DrawTarget::channel(image.color.a) != 255 || image.object().rotation() != 0) return false;
  // A partly filled image leaves some of its rectangle open, whatever its size.
  if (image.fillMethod != engine::FillMethod::None && image.clampedFill() < 1) return false;
  const engine::UiRectangle rectangle = image.rectangle();
  const engine::Vec2 min = rectangle.min * perUnit_;
  const engine::Vec2 max = rectangle.max * perUnit_;
  const engine::Size viewport = target.viewportSize();
  // Allows for rounding in the scaling: an edge at 0.005 still counts as reaching the border.
  constexpr float kSlack = 0.01f;  // pixels
  if (min.x > kSlack || min.y > kSlack || max.x < static_cast<float>(viewport.width) - kSlack ||
      max.y < static_cast<float>(viewport.height) - kSlack)
    return false;
  if (!image.sprite) return true;
  // Asks for the same size as drawImage() does, so the answer concerns the texture that will be
  // painted. Without a texture the image hides nothing.
  const TextureEntry* texture = target.sprites().texture(*image.sprite, max - min);
  return texture != nullptr && texture->opaque;
}

void OverlayPass::draw(const DrawTarget& target) const {
  for (std::size_t i = first_; i < items_.size(); ++i) {
    const engine::Component* component = items_[i];
    if (const auto* image = dynamic_cast<const engine::UiImage*>(component))
      drawImage(*image, target);
    else if (const auto* label = dynamic_cast<const engine::TextLabel*>(component))
      drawLabel(*label, target);
    else if (const auto* figure = dynamic_cast<const engine::SkeletalFigure*>(component))
      drawFigure(*figure, target);
  }
}

void OverlayPass::addPictures(const engine::World& world, engine::Size viewport, std::vector<PictureNeed>& pictures) {
  perUnit_ = static_cast<float>(viewport.height) / engine::UiCanvas::kReferenceHeight;
  // Takes inactive objects too, so their pictures are listed before they are first shown.
  gather(world, DrawReach::Every);
  for (const engine::Component* component : items_) {
    if (const auto* image = dynamic_cast<const engine::UiImage*>(component)) {
      const engine::UiRectangle rectangle = image->rectangle();
      // The full rectangle is listed even for a partial fill, matching the size drawImage() asks
      // for.
      if (image->sprite) pictures.push_back({image->sprite.get(), (rectangle.max - rectangle.min) * perUnit_});
    } else if (const auto* figure = dynamic_cast<const engine::SkeletalFigure*>(component)) {
      forEachPart(*figure, [&](const engine::Sprite& sprite, const PlacedPart& placed) {
        pictures.push_back({&sprite, placed.size});
      });
    }
  }
  items_.clear();
}

void OverlayPass::drawImage(const engine::UiImage& image, const DrawTarget& target) const {
  if (!image.visible()) return;
  const engine::UiRectangle rectangle = image.rectangle();
  const engine::Vec2 min = rectangle.min * perUnit_;
  const engine::Vec2 size = (rectangle.max - rectangle.min) * perUnit_;
  const Span span = filledSpan(image);
  // With a left edge at 100, a width of 200 and a fill of 0.25 from the start, the shown part runs
  // from 100 to 150.
  const engine::Vec2 shownMin{min.x + span.x0 * size.x, min.y + span.y0 * size.y};
  const engine::Vec2 shownMax{min.x + span.x1 * size.x, min.y + span.y1 * size.y};
  if (!image.sprite) {
    target.fill(shownMin, shownMax, image.color);
    return;
  }
  // Requested at full size, not at the shown size, so a moving fill keeps asking for one size and
  // only the source rectangle changes.
  const TextureEntry* texture = target.sprites().texture(*image.sprite, size);
  if (texture == nullptr) return;
  // The texture's rows run from the top down.
  const float width = static_cast<float>(texture->size.width);
  // The span counts from the bottom, so its upper edge gives the first row: the lowest quarter of
  // a 400-row texture starts at (1 - 0.25) * 400 = 300 and is 100 rows high.
  const float height = static_cast<float>(texture->size.height);
  const SDL_Rect source{static_cast<int>(std::lround(span.x0 * width)),
                        static_cast<int>(std::lround((1 - span.y1) * height)),
                        static_cast<int>(std::lround((span.x1 - span.x0) * width)),
                        static_cast<int>(std::lround((span.y1 - span.y0) * height))};
  // A very small fill can round to no texels, as 0.001 of 100 columns does.
  if (source.w <= 0 || source.h <= 0) return;
  target.paint(*texture, (shownMin + shownMax) * 0.5f, shownMax - shownMin, image.object().rotation(), image.color,
               &source);
}

void OverlayPass::forEachText(const engine::World& world, engine::Size viewport,
                              const std::function<void(const engine::TextLabel&, const TextStyle&)>& visit) {
  // Has to be set before the visits, because styleOf() turns font sizes into pixels with it.
  perUnit_ = static_cast<float>(viewport.height) / engine::UiCanvas::kReferenceHeight;
  gather(world, DrawReach::Every);
  for (const engine::Component* component : items_)
    if (const auto* label = dynamic_cast<const engine::TextLabel*>(component)) visit(*label, styleOf(*label));
  items_.clear();
}

// At least one a call, so a loaded machine still gets there.
bool OverlayPass::makeTexts(const engine::World& world, engine::Size viewport, TextTextures& texts, std::uint64_t draw,
                            std::chrono::steady_clock::time_point deadline) {
  bool made = false;
  bool all = true;
  // Returns false when the deadline left a label without its texture, so the caller can tell that
  // work remains. After the deadline the visits go on, but only to check whether the remaining
  // labels are held.
  forEachText(world, viewport, [&](const engine::TextLabel& label, const TextStyle& style) {
    if (texts.held(label.text(), style, draw)) return;
    if (made && std::chrono::steady_clock::now() >= deadline) {
      all = false;
      return;
    }
    texts.texture(label.text(), style, draw);
    made = true;
  });
  return all;
}

void OverlayPass::keepTexts(const engine::World& world, engine::Size viewport, TextTextures& texts,
                            std::uint64_t draw) {
  // Passes the draw number to held() for each label and ignores the answer; no texture is asked
  // for here.
  forEachText(world, viewport,
              [&](const engine::TextLabel& label, const TextStyle& style) { texts.held(label.text(), style, draw); });
}

TextStyle OverlayPass::styleOf(const engine::TextLabel& label) const {
  const float scale = std::abs(label.object().lossyScale().y);
  // A font size of 40 at scale 0.5 and 1.5 pixels a unit gives 30. The scale's sign is dropped, so
  // a mirrored label still gets a positive size.
  return {static_cast<int>(std::lround(label.fontSize * scale * perUnit_)),
          label.face,
          label.alignment,
          {DrawTarget::channel(label.color.r), DrawTarget::channel(label.color.g), DrawTarget::channel(label.color.b),
           255},
          static_cast<int>(std::lround(label.outline * scale * perUnit_))};
}

void OverlayPass::drawLabel(const engine::TextLabel& label, const DrawTarget& target) const {
  if (!label.visible()) return;
  const TextureEntry* texture = target.texts().texture(label.text(), styleOf(label), target.drawNumber());
  if (texture == nullptr) return;
  const engine::UiRectangle rectangle = label.rectangle();
  const engine::Vec2 min = rectangle.min * perUnit_;
  const engine::Vec2 max = rectangle.max * perUnit_;
  // The texture was made for this pixel scale, so it is painted at its own size and not stretched
  // to the label's rectangle.
  const engine::Vec2 size{static_cast<float>(texture->size.width), static_cast<float>(texture->size.height)};
  float centreX = (min.x + max.x) / 2;
  // In a rectangle from 100 to 300, a texture 80 wide is centred at 140 for left, 260 for right
  // and 200 otherwise.
  if (label.alignment == engine::TextAlignment::Left) centreX = min.x + size.x / 2;
  if (label.alignment == engine::TextAlignment::Right) centreX = max.x - size.x / 2;
  // White leaves the colour already in the texture unchanged; only the label's alpha is applied.
  target.paint(*texture, {centreX, (min.y + max.y) / 2}, size, 0, {1, 1, 1, label.color.a});
}

void OverlayPass::forEachPart(const engine::SkeletalFigure& figure,
                              const std::function<void(const engine::Sprite&, const PlacedPart&)>& visit) const {
  const engine::SceneObject& object = figure.object();
  const auto* element = object.getComponent<engine::UiElement>();
  const engine::Vec2 origin =
      engine::UiElement::overlayPosition(object, element != nullptr ? element->anchor : engine::Vec2{0.5f, 0.5f});
  for (const engine::PosedPart& part : figure.pose()) {
    if (!part.sprite) continue;
    const PlacedPart placed = placePart(part, origin, object.lossyScale(), object.rotation());
    // Placement is worked out in canvas units; position and size are scaled to pixels only here,
    // so visitors must not scale them again.
    visit(*part.sprite, {placed.centre * perUnit_, placed.size * perUnit_, placed.rotation});
  }
}

void OverlayPass::drawFigure(const engine::SkeletalFigure& figure, const DrawTarget& target) const {
  // Tested here because gathering looks at the object's activity and not at the component's own
  // switch.
  if (!figure.enabled || !figure.isActive()) return;
  forEachPart(figure, [&](const engine::Sprite& sprite, const PlacedPart& placed) {
    if (const TextureEntry* texture = target.sprites().texture(sprite, placed.size))
      target.paint(*texture, placed.centre, placed.size, placed.rotation, figure.color);
  });
}

}  // namespace sdl
