/*
 * Reads a skeleton from JSON and checks it while building it, so that a figure can index bones
 * without testing again. Bones come first, because parts and animations refer to them by name and
 * are stored with the index the name maps to. The helpers each read one kind of value and throw
 * ResourceError, putting the `where` they were given in front of the message. The data is returned
 * only after every section has passed.
 */
#include "engine/SkeletonData.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr JsonBounds kBounds{std::size_t{1} << 20};  // bytes; ours take a few kilobytes

// A number that a float holds; `what` names it when it is not one.
float floatOf(const json& value, const std::string& what) {
  if (!value.is_number()) throw ResourceError(what + " is not a number");
  const double number = value.get<double>();
  // 1e39 is a valid double but too large for a float, and casting it would be undefined. The
  // negated comparison refuses NaN as well.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) throw ResourceError(what + " is out of range");
  return static_cast<float>(number);
}

// Only an absent field gives the fallback; one that is present but not a number, null included,
// throws.
float number(const json& object, const char* field, float fallback, const std::string& where) {
  if (!object.contains(field)) return fallback;
  return floatOf(object.at(field), where + " field \"" + field + "\"");
}

// A part's side in the figure's units. Drawn, a part costs memory for its
// full size, and no figure needs one larger than this.
float partSide(const json& part, const char* field, const std::string& where) {
  const float side = number(part, field, 1, where);
  // The bound is on the magnitude, so -2000 is refused just as 2000 is.
  if (std::abs(side) > SkeletonData::kLargestPartSide)
    throw ResourceError(where + " field \"" + field + "\" is larger than " +
                        std::to_string(static_cast<int>(SkeletonData::kLargestPartSide)));
  return side;
}

// With no fields given this is the identity: no offset, no turn, scale 1.
BoneTransform transformOf(const json& object, const std::string& where) {
  return {{number(object, "x", 0, where), number(object, "y", 0, where)},
          number(object, "rotation", 0, where),
          {number(object, "scaleX", 1, where), number(object, "scaleY", 1, where)}};
}

// A field of an object, of the kind `fallback` is, or `fallback` when it has
// none; read in place, as copying a file's animations would cost more than
// parsing them.
const json& fieldOr(const json& object, const char* field, const json& fallback, const std::string& where) {
  if (!object.is_object()) throw ResourceError(where + " must be an object");
  const auto found = object.find(field);
  if (found == object.end()) return fallback;
  if (found->type() != fallback.type())
    throw ResourceError(where + " field \"" + field + "\" must be " + (fallback.is_array() ? "a list" : "an object"));
  return *found;
}

// `values` counts the numbers after the time: 1 for rotate, 2 for translate and scale. A rotate
// key [1, 25] becomes time 1 with value (25, 0).
std::vector<Keyframe> keysOf(const json& channel, std::size_t values, const std::string& where) {
  if (!channel.is_array() || channel.empty()) throw ResourceError(where + " needs a list of keys");
  std::vector<Keyframe> keys;
  for (const json& entry : channel) {
    if (!entry.is_array() || entry.size() != values + 1)
      throw ResourceError(where + " keys have " + std::to_string(values + 1) + " numbers each");
    for (const json& item : entry)
      if (!item.is_number()) throw ResourceError(where + " keys hold numbers only");
    const std::string what = where + " key";
    Keyframe key{floatOf(entry[0], what), {floatOf(entry[1], what), values > 1 ? floatOf(entry[2], what) : 0.0f}};
    // Equal times pass, as they make a jump. Sampling walks the keys in order and would pick wrong
    // spans if times went back.
    if (!keys.empty() && key.time < keys.back().time) throw ResourceError(where + " key times go backwards");
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

// Returns null for an unknown name. The pointer leads into this data's own map, so it is good only
// while the data lives.
const AnimationDefinition* SkeletonData::findAnimation(std::string_view name) const {
  auto found = animations.find(name);
  return found == animations.end() ? nullptr : &found->second;
}

std::span<const std::string_view> SkeletonData::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".json"};
  return extensions;
}

std::shared_ptr<const SkeletonData> SkeletonData::fromFile(const std::filesystem::path& file) {
  return fromJson(readWholeFile(file));
}

std::shared_ptr<const SkeletonData> SkeletonData::fromJson(std::string_view text) {
  std::string why;
  // A failed parse is told by `why`, tested next; the null value only fills in for the absent
  // result.
  const json root = parseBoundedJson(text, kBounds, why).value_or(json());
  if (!why.empty()) throw ResourceError(why);
  if (!root.is_object()) throw ResourceError("is not a JSON object");
  if (!root.contains("bones") || !root["bones"].is_array() || root["bones"].empty())
    throw ResourceError("field \"bones\" must be a non-empty list");
  if (root["bones"].size() > kLargestBoneCount)
    throw ResourceError("field \"bones\" holds more than " + std::to_string(kLargestBoneCount) + " bones");
  auto data = std::make_shared<SkeletonData>();
  std::unordered_map<std::string, int> indexByName;  // the first bone of a name
  // Looks only among the bones read so far. While bones are being read, a parent can therefore
  // only be an earlier bone, which rules out cycles and lets a figure place bones in one pass.
  auto boneIndex = [&](const json& name, const std::string& where) {
    if (name.is_string())
      if (const auto found = indexByName.find(name.get_ref<const std::string&>()); found != indexByName.end())
        return found->second;
    throw ResourceError(where + " names no known bone");
  };
  for (const json& bone : root["bones"]) {
    const std::string where = "bone " + std::to_string(data->bones.size());
    if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string())
      throw ResourceError(where + " field \"name\" must be a string");
    const int parent = bone.contains("parent") ? boneIndex(bone["parent"], where + " field \"parent\"") : -1;
    data->bones.push_back({bone["name"].get<std::string>(), parent, transformOf(bone, where)});
    // Entered after the parent lookup, so a bone cannot name itself as parent. emplace leaves an
    // existing entry alone, so a repeated name keeps meaning its first bone.
    indexByName.emplace(data->bones.back().name, static_cast<int>(data->bones.size() - 1));
  }
  // fieldOr may return a reference to its fallback, so these two are named objects that outlive
  // the loops; a temporary would leave the reference dangling.
  const json noList = json::array();
  const json noFields = json::object();
  const json& parts = fieldOr(root, "parts", noList, "the file");
  if (parts.size() > kLargestPartCount)
    throw ResourceError("field \"parts\" holds more than " + std::to_string(kLargestPartCount) + " parts");
  for (const json& part : parts) {
    const std::string where = "part " + std::to_string(data->parts.size());
    if (!part.is_object() || !part.contains("sprite") || !part["sprite"].is_string())
      throw ResourceError(where + " field \"sprite\" must be a resource path");
    // A part with no "bone" passes null here, which boneIndex refuses, so the field is required.
    data->parts.push_back({boneIndex(part.value("bone", json()), where + " field \"bone\""),
                           part["sprite"].get<std::string>(),
                           transformOf(part, where),
                           {partSide(part, "width", where), partSide(part, "height", where)}});
  }
  for (const auto& [name, animation] : fieldOr(root, "animations", noFields, "the file").items()) {
    const std::string where = "animation \"" + name + "\"";
    AnimationDefinition definition;
    // An animation that is not an object gives 0 here and is refused by fieldOr on the next line.
    definition.duration = number(animation, "duration", 0, where);
    for (const auto& [boneName, channels] : fieldOr(animation, "bones", noFields, where).items()) {
      const std::string boneWhere = std::string(where).append(" bone \"").append(boneName).append("\"");
      BoneTimeline& timeline = definition.bones[boneIndex(json(boneName), boneWhere)];
      if (!channels.is_object()) throw ResourceError(boneWhere + " must be an object");
      // A channel left out stays an empty list, and sampling it then leaves the bone's rest value
      // unchanged.
      if (channels.contains("rotate")) timeline.rotate = keysOf(channels["rotate"], 1, where + " rotate");
      if (channels.contains("translate")) timeline.translate = keysOf(channels["translate"], 2, where + " translate");
      if (channels.contains("scale")) timeline.scale = keysOf(channels["scale"], 2, where + " scale");
    }
    data->animations.emplace(name, std::move(definition));
  }
  return data;
}

}  // namespace engine
