// Skeleton data of a skeletal figure, read from our own JSON format:
//
//   { "bones": [ { "name": "root" },
//                { "name": "arm", "parent": "root", "x": 0.2, "y": 0.5,
//                  "rotation": 10, "scaleX": 1, "scaleY": 1 } ],
//     "parts": [ { "bone": "arm", "sprite": "MainEnemy/Level1/arm",
//                  "x": 0, "y": -0.3, "width": 0.2, "height": 0.7,
//                  "rotation": 0 } ],
//     "animations": { "Standing": { "duration": 2,
//         "bones": { "arm": { "rotate": [[0, 0], [1, 25], [2, 0]],
//                             "translate": [[0, 0, 0], [1, 0, 0.1]],
//                             "scale": [[0, 1, 1]] } } } } }
//
// Bones list parents before children; lengths are in the figure's units
// (world units, or reference units on the screen overlay); angles in degrees.
// Parts draw in list order, later on top. Numbers must fit a float.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace engine {

struct BoneTransform {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
};

struct BoneDefinition {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for a root
  BoneTransform rest;
};

struct PartDefinition {
  int bone = 0;
  std::string sprite;    // resource path
  BoneTransform offset;  // from the bone
  Vec2 size{1, 1};
};

// Keys of one channel: a time and up to two values, linear in between.
struct Keyframe {
  float time = 0;
  Vec2 value;
};

struct BoneTimeline {
  std::vector<Keyframe> rotate;     // value.x: degrees added to the rest rotation
  std::vector<Keyframe> translate;  // added to the rest position
  std::vector<Keyframe> scale;      // multiplies the rest scale
};

struct AnimationDefinition {
  float duration = 0;
  std::map<int, BoneTimeline> bones;  // by bone index
};

struct SkeletonData {
  static constexpr float kLargestPartSide = 1000;  // figure units; a larger part is refused
  // Every frame poses every bone and draws every part; our figures have a
  // dozen of each.
  static constexpr std::size_t kLargestBoneCount = 256;
  static constexpr std::size_t kLargestPartCount = 256;

  std::vector<BoneDefinition> bones;
  std::vector<PartDefinition> parts;
  std::map<std::string, AnimationDefinition, std::less<>> animations;

  const AnimationDefinition* findAnimation(std::string_view name) const;

  static std::span<const std::string_view> resourceExtensions();
  static std::shared_ptr<const SkeletonData> fromFile(const std::filesystem::path& file);
  // Throws ResourceError naming the first bad field.
  static std::shared_ptr<const SkeletonData> fromJson(std::string_view text);
};

}  // namespace engine
