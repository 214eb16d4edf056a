/*
 * Turns the world's sprites and figure parts into screen quads and paints them back to front.
 * collect() projects them through the camera into a shared list; gather() sorts that list and
 * finds the topmost quad that hides the viewport, and draw() paints from there up. Another
 * collect() between gather() and draw() would replace the sorted list while the starting index
 * stayed behind. The quads point at their sprites, which must live until drawing is done.
 */
#include "platform/sdl/WorldPass.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiElement.h"
#include "engine/World.h"
#include "platform/sdl/DrawTarget.h"
#include "platform/sdl/FigurePlacement.h"

namespace sdl {
namespace {

constexpr float kNearest = 0.01f;  // world units in front of the camera

}  // namespace

void WorldPass::add(const engine::Camera::View& camera, engine::Size viewport, const engine::Sprite& sprite,
                    engine::Vec3 centre, engine::Vec2 worldSize, float rotation, engine::Color color, int order) {
  const engine::Vec3 screen = camera.worldToScreenPoint(centre, viewport);
  // Drops what is behind the camera or almost at it before its depth is used to scale anything.
  if (screen.z < kNearest) return;
  // World units covered by one pixel at this depth: at 0.01, a picture 2 units wide becomes 200
  // pixels. A negative scale keeps its sign through the division and so mirrors the picture.
  const float perPixel = camera.unitsPerPixel(screen.z, viewport);
  quads_.push_back({&sprite,
                    {screen.x, screen.y},
                    {worldSize.x / perPixel, worldSize.y / perPixel},
                    rotation,
                    color,
                    order,
                    screen.z});
}

const std::vector<WorldPass::Quad>& WorldPass::collect(const engine::World& world, engine::Size viewport,
                                                       DrawReach reach, Lens lens) {
  quads_.clear();
  const engine::Camera* main = engine::Camera::main();
  if (main == nullptr) return quads_;
  const std::optional<engine::Camera::View> camera = lens == Lens::CloseUp ? main->closeUpView() : main->view();
  if (!camera) return quads_;
  // With Every, inactive components and disabled renderers count too, as do the pictures a
  // renderer may show later, all placed where the object is now.
  const bool every = reach == DrawReach::Every;
  for (const engine::Component* component : world.components()) {
    if (component == nullptr || (!every && !component->isActive())) continue;
    const engine::SceneObject& object = component->object();
    if (const auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(component)) {
      if ((!every && !renderer->enabled) || engine::UiCanvas::holds(object)) continue;
      const auto addPicture = [&](const engine::Sprite& picture) {
        const engine::Vec3 scale = object.lossyScale();
        // Measured for each picture, since those in mayShow can differ in size from the current
        // one.
        const engine::Vec2 size = engine::SpriteRenderer::sizeOf(picture);
        add(*camera, viewport, picture, object.position(), {size.x * scale.x, size.y * scale.y}, object.rotation(),
            renderer->color, renderer->sortingOrder);
      };
      if (renderer->sprite) addPicture(*renderer->sprite);
      if (every)
        for (const auto& picture : renderer->mayShow)
          if (picture) addPicture(*picture);
    } else if (const auto* figure = dynamic_cast<const engine::SkeletalFigure*>(component)) {
      if ((!every && !figure->enabled) || engine::UiCanvas::holds(object)) continue;
      const engine::Vec3 origin = object.position();
      for (const engine::PosedPart& part : figure->pose()) {
        if (!part.sprite) continue;
        const PlacedPart placed = placePart(part, {origin.x, origin.y}, object.lossyScale(), object.rotation());
        // Parts take the figure's own z; where their depths come out equal, the stable sort leaves
        // them in the order of the pose.
        add(*camera, viewport, *part.sprite, {placed.centre.x, placed.centre.y, origin.z}, placed.size, placed.rotation,
            figure->color, figure->sortingOrder);
      }
    }
  }
  return quads_;
}

bool WorldPass::gather(const engine::World& world, const DrawTarget& target) {
  collect(world, target.viewportSize(), DrawReach::Shown);
  // Order decides before depth: quads of order 0 at depths 5 and 8 and one of order 1 at depth 9
  // are painted 8, 5, 9.
  std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  // Cleared first, as the index from an earlier frame may lie beyond this frame's list.
  first_ = 0;
  // Searches from the top down and stops at the first cover, so this search requests no textures
  // for quads beneath it. If the fourth of five quads covers, first_ is 3 and only the last two
  // are drawn.
  for (std::size_t i = quads_.size(); i-- > 0;) {
    const Quad& quad = quads_[i];
    const TextureEntry* texture = target.sprites().texture(*quad.sprite, quad.size);
    // A quad without a texture paints nothing, so it cannot count as a cover and the search goes
    // on below it.
    if (texture != nullptr && target.hidesViewport(*texture, quad.centre, quad.size, quad.rotation, quad.color)) {
      first_ = i;
      return true;
    }
  }
  return false;
}

void WorldPass::draw(const DrawTarget& target) const {
  for (std::size_t i = first_; i < quads_.size(); ++i) {
    const Quad& quad = quads_[i];
    if (const TextureEntry* texture = target.sprites().texture(*quad.sprite, quad.size))
      target.paint(*texture, quad.centre, quad.size, quad.rotation, quad.color);
  }
}

}  // namespace sdl
