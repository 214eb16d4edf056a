// Skeleton data are content files: any bytes give data whose indices the
// figure can follow, or a ResourceError, never another exception or a crash.
#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool keysInOrder(const std::vector<engine::Keyframe>& keys) {
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto skeleton = engine::SkeletonData::fromJson(fuzzing::text(data, size));
    const int bones = static_cast<int>(skeleton->bones.size());
    for (int i = 0; i < bones; ++i) fuzzing::require(skeleton->bones[i].parent < i, "a bone's parent comes before it");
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
