// The screen overlay, on top of the world: the objects under each canvas in
// hierarchy order, parents before children, each object's images, labels
// and figures in the order it carries them. Laid out in 1080 x 1920
// reference units, scaled to the viewport.
#pragma once

namespace engine {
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
  void draw(const engine::World& world, const DrawTarget& target) const;

 private:
  void drawObject(const engine::SceneObject& object, const DrawTarget& target, float perUnit) const;
  void drawImage(const engine::UiImage& image, const DrawTarget& target, float perUnit) const;
  void drawLabel(const engine::TextLabel& label, const DrawTarget& target, float perUnit) const;
  void drawFigure(const engine::SkeletalFigure& figure, const DrawTarget& target, float perUnit) const;
};

}  // namespace sdl
