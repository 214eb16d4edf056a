// The screen overlay, on top of the world: the objects under each canvas in
// hierarchy order, parents before children, each object's images, labels
// and figures in the order it carries them. Laid out in 1080 x 1920
// reference units, scaled to the viewport. What lies under an opaque image
// that covers the whole viewport is not drawn, the world included.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/Vec.h"
#include "platform/sdl/DrawReach.h"
#include "platform/sdl/FigurePlacement.h"
#include "platform/sdl/PictureNeed.h"
#include "platform/sdl/TextTextures.h"

namespace engine {
class Component;
class SceneObject;
class SkeletalFigure;
class TextLabel;
class UiImage;
class World;
}  // namespace engine

namespace sdl {

class DrawTarget;

class OverlayPass {
 public:
  // Gathers this frame's overlay; true when an opaque layer of it hides the
  // whole viewport, so the world need not be drawn.
  bool collect(const engine::World& world, const DrawTarget& target);
  // The overlay gathered, from its topmost covering layer up.
  void draw(const DrawTarget& target) const;

  // Every picture the overlay holds, hidden or not, at its drawn size.
  void addPictures(const engine::World& world, engine::Size viewport, std::vector<PictureNeed>& pictures);
  // Stamps the texture of every text the overlay holds, hidden or not,
  // with `draw`, and makes those missing: one, then more until `deadline`;
  // true once every one is there.
  bool makeTexts(const engine::World& world, engine::Size viewport, TextTextures& texts, std::uint64_t draw,
                 std::chrono::steady_clock::time_point deadline);
  // Only stamps those made.
  void keepTexts(const engine::World& world, engine::Size viewport, TextTextures& texts, std::uint64_t draw);

 private:
  void gather(const engine::World& world, DrawReach reach);
  void gatherObject(const engine::SceneObject& object, DrawReach reach);
  bool covers(const engine::UiImage& image, const DrawTarget& target) const;
  void drawImage(const engine::UiImage& image, const DrawTarget& target) const;
  void drawLabel(const engine::TextLabel& label, const DrawTarget& target) const;
  TextStyle styleOf(const engine::TextLabel& label) const;
  // Every label of the overlay, hidden or not, with its style at `viewport`.
  void forEachText(const engine::World& world, engine::Size viewport,
                   const std::function<void(const engine::TextLabel&, const TextStyle&)>& visit);
  void drawFigure(const engine::SkeletalFigure& figure, const DrawTarget& target) const;
  // Each posed part of an overlay figure, placed in viewport pixels.
  void forEachPart(const engine::SkeletalFigure& figure,
                   const std::function<void(const engine::Sprite&, const PlacedPart&)>& visit) const;

  std::vector<const engine::Component*> items_;  // in drawing order; kept for its storage
  std::size_t first_ = 0;                        // the topmost covering layer
  float perUnit_ = 1;                            // viewport pixels a reference unit
};

}  // namespace sdl
