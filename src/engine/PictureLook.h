// What the loaded scenes show, as a list of words: every value the drawing
// passes read, in the order they draw it (the main camera, the shown world
// sprites and figures, the screen overlay in hierarchy order). Two equal
// looks draw the same picture; two different ones may still draw the same.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec.h"

namespace engine {

class Component;
class SceneObject;
class SkeletalFigure;
class World;
struct Sprite;

class PictureLook {
 public:
  // Replaces the look with the world's as it stands.
  void take(const World& world);

  friend bool operator==(const PictureLook&, const PictureLook&) = default;

 private:
  void addCamera();
  void addWorldItem(const Component& component);
  void addOverlay(const SceneObject& object);
  void addOverlayItem(const Component& component);
  void addPose(const SkeletalFigure& figure);
  void addPlace(const SceneObject& object);

  void add(std::uint64_t word) { words_.push_back(word); }
  void add(float value);
  void add(Vec2 value);
  void add(Vec3 value);
  void add(Color value);
  void add(std::string_view text);
  void add(const Sprite* sprite);

  std::vector<std::uint64_t> words_;
};

}  // namespace engine
