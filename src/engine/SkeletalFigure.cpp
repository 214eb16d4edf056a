/*
 * Plays one animation at a time over shared skeleton data and turns it into placed parts.
 * setAnimation picks the animation and keeps its length, onUpdate moves the clock, and pose
 * samples the keys at that clock, places bones from parent to child and hangs the parts on them.
 * Posing leaves the clock alone, so it may run any number of times a frame.
 */
#include "engine/SkeletalFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonAtlasCache.h"
#include "engine/Trigonometry.h"

namespace engine {
namespace {

// Holds the first value before the first key and the last value after the last; `none` is for a
// channel without keys. With keys 0, 25 and 0 at times 0, 1 and 2, time 1.5 lies halfway through
// the second span and gives 12.5.
Vec2 sample(const std::vector<Keyframe>& keys, float time, Vec2 none) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // The first key not before `time` ends the span. Of two keys at the same time, the earlier
    // shows at that very moment and the later just after it, which makes a jump.
    if (time > keys[i].time) continue;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    const float t = span <= 0 ? 1.0f : (time - a.time) / span;
    return a.value + (b.value - a.value) * t;
  }
  return keys.back().value;
}

Vec2 rotate(Vec2 v, float degrees) {
  const CosSin turn = cosSinOfDegrees(degrees);
  return {v.x * turn.cos - v.y * turn.sin, v.x * turn.sin + v.y * turn.cos};
}

// A child transform placed in its parent's space.
BoneTransform compose(const BoneTransform& parent, const BoneTransform& local) {
  // The parent's scale stretches the offset before the parent's rotation turns it; swapped, an
  // uneven scale would stretch along the wrong axes. Under a parent at (1, 0), turned 90 degrees
  // and scaled (2, 1), a child at (1, 0) lands at (1, 2).
  const Vec2 scaled{local.position.x * parent.scale.x, local.position.y * parent.scale.y};
  return {parent.position + rotate(scaled, parent.rotation),
          parent.rotation + local.rotation,
          {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y}};
}

}  // namespace

void SkeletalFigure::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // The name and duration in play belong to the old data and may not fit the new.
  clearState();
}

void SkeletalFigure::clearState() {
  animation_.clear();
  time_ = 0;
  loop_ = false;
  duration_ = 0;
}

void SkeletalFigure::setAnimation(int track, const std::string& name, bool loop) {
  if (track != 0) {
    Log::write("skeletal figure: only track 0 plays; track " + std::to_string(track) + " ignored");
    return;
  }
  // Clearing before the lookup also restarts an animation that is set again while it plays.
  clearState();
  const AnimationDefinition* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (animation == nullptr) {
    Log::write("skeletal figure on \"" + object().name() + "\" has no animation \"" + name + "\"");
    return;
  }
  animation_ = name;
  loop_ = loop;
  duration_ = animation->duration;
}

// False for a looping animation and for a figure with none in play.
bool SkeletalFigure::animationComplete() const {
  if (!data_ || animation_.empty() || loop_) return false;
  return time_ >= duration_;
}

void SkeletalFigure::onUpdate() {
  if (!enabled || animation_.empty()) return;
  time_ += runtime().time().deltaTime;
  // Keeps the remainder, so 2.1 seconds into a 2-second loop becomes 0.1. A duration of 0 must not
  // reach fmod, which would return NaN.
  if (loop_ && duration_ > 0) time_ = std::fmod(time_, duration_);
  if (!loop_) time_ = std::min(time_, duration_);
}

std::vector<PosedPart> SkeletalFigure::pose() const {
  std::vector<PosedPart> parts;
  if (!data_) return parts;
  const AnimationDefinition* animation = animation_.empty() ? nullptr : data_->findAnimation(animation_);
  std::vector<BoneTransform> world(data_->bones.size());
  for (std::size_t i = 0; i < data_->bones.size(); ++i) {
    const BoneDefinition& bone = data_->bones[i];
    BoneTransform local = bone.rest;
    if (animation != nullptr) {
      if (auto timeline = animation->bones.find(static_cast<int>(i)); timeline != animation->bones.end()) {
        local.rotation += sample(timeline->second.rotate, time_, {}).x;
        local.position = local.position + sample(timeline->second.translate, time_, {});
        const Vec2 scale = sample(timeline->second.scale, time_, {1, 1});
        local.scale = {local.scale.x * scale.x, local.scale.y * scale.y};
      }
    }
    // Parents precede their children in the list, so the parent's entry is already in figure space
    // here.
    world[i] = bone.parent < 0 ? local : compose(world[static_cast<std::size_t>(bone.parent)], local);
  }
  const auto& sprites = SkeletonAtlasCache::spritesOf(data_);
  for (std::size_t i = 0; i < data_->parts.size(); ++i) {
    const PartDefinition& part = data_->parts[i];
    const BoneTransform placed = compose(world[static_cast<std::size_t>(part.bone)], part.offset);
    parts.push_back(
        {sprites[i], placed.position, placed.rotation, {part.size.x * placed.scale.x, part.size.y * placed.scale.y}});
  }
  return parts;
}

}  // namespace engine
