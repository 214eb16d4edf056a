// A skeletal figure: skeleton data posed by a named animation on track 0.
//
// The figure draws its parts in its object's space: in world units under the
// camera, or in reference units when its object is on the screen overlay.
// A non-looping animation holds its last pose when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

namespace engine {

struct PosedPart {
  std::shared_ptr<const Sprite> sprite;
  Vec2 position;   // centre, in the figure's space
  float rotation;  // degrees
  Vec2 size;
};

class SkeletalFigure : public ComponentOf<SkeletalFigure> {
 public:
  bool enabled = true;  // a disabled figure neither animates nor draws
  Color color;
  int sortingOrder = 0;

  // Takes new skeleton data and re-initialises the figure at its rest pose.
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeletonData() const { return data_.get(); }
  // Forgets the animation in play; the figure stands at its rest pose.
  void clearState();
  // Plays `name` from its start; an unknown name is logged and clears the track.
  void setAnimation(int track, const std::string& name, bool loop);

  const std::string& animationName() const { return animation_; }
  float animationTime() const { return time_; }
  bool animationComplete() const;

  // The parts at the current pose, in drawing order.
  std::vector<PosedPart> pose() const;

 protected:
  void onUpdate() override;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::string animation_;
  bool loop_ = false;
  float time_ = 0;      // seconds into the animation
  float duration_ = 0;  // of the animation in play, kept so no frame looks it up by name
};

}  // namespace engine
