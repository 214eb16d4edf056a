// Skeleton data are content files: any bytes give data whose indices the
// figure can follow, or a ResourceError, never another exception or a crash.
#include <algorithm>

#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Equal times pass, since is_sorted objects only to a key earlier than the one before it; an empty
// list passes too.
bool keysInOrder(const std::vector<engine::Keyframe>& keys) {
  return std::ranges::is_sorted(keys, {}, &engine::Keyframe::time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto skeleton = engine::SkeletonData::fromJson(fuzzing::text(data, size));
    const int bones = static_cast<int>(skeleton->bones.size());
    for (int i = 0; i < bones; ++i) {
      const int parent = skeleton->bones[static_cast<std::size_t>(i)].parent;
      // A root has parent -1. As a parent's index is lower than its child's, one pass from the
      // first bone up meets the parent first, and no bone can be its own ancestor. Bone 0 can only
      // be a root.
      fuzzing::require(parent >= -1 && parent < i, "a bone's parent comes before it");
    }
    // With no bones the allowed range is empty, so such a skeleton may hold no part either.
    for (const engine::PartDefinition& part : skeleton->parts)
      fuzzing::require(part.bone >= 0 && part.bone < bones, "a part hangs on a bone");
    for (const auto& [name, animation] : skeleton->animations)
      for (const auto& [bone, timeline] : animation.bones) {
        fuzzing::require(bone >= 0 && bone < bones, "an animation moves bones of the skeleton");
        fuzzing::require(keysInOrder(timeline.rotate) && keysInOrder(timeline.translate) && keysInOrder(timeline.scale),
                         "key times go forwards");
      }
  } catch (const engine::ResourceError&) {
  }
  return 0;
}
