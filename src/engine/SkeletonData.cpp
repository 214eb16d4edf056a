#include "engine/SkeletonData.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

float number(const json& object, const char* field, float fallback, const std::string& where) {
  if (!object.contains(field)) return fallback;
  const json& value = object.at(field);
  if (!value.is_number()) throw ResourceError(where + " field \"" + field + "\" is not a number");
  return value.get<float>();
}

BoneTransform transformOf(const json& object, const std::string& where) {
  return {{number(object, "x", 0, where), number(object, "y", 0, where)},
          number(object, "rotation", 0, where),
          {number(object, "scaleX", 1, where), number(object, "scaleY", 1, where)}};
}

// A field of an object, or `fallback` when it has none; read in place, as
// copying a file's animations would cost more than parsing them.
const json& fieldOr(const json& object, const char* field, const json& fallback, const std::string& where) {
  if (!object.is_object()) throw ResourceError(where + " must be an object");
  const auto found = object.find(field);
  return found == object.end() ? fallback : *found;
}

std::vector<Keyframe> keysOf(const json& channel, std::size_t values, const std::string& where) {
  if (!channel.is_array() || channel.empty()) throw ResourceError(where + " needs a list of keys");
  std::vector<Keyframe> keys;
  for (const json& entry : channel) {
    if (!entry.is_array() || entry.size() != values + 1)
      throw ResourceError(where + " keys have " + std::to_string(values + 1) + " numbers each");
    for (const json& item : entry)
      if (!item.is_number()) throw ResourceError(where + " keys hold numbers only");
    Keyframe key{entry[0].get<float>(), {entry[1].get<float>(), values > 1 ? entry[2].get<float>() : 0.0f}};
    if (!keys.empty() && key.time < keys.back().time) throw ResourceError(where + " key times go backwards");
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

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
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw ResourceError("is not a JSON object");
  if (!root.contains("bones") || !root["bones"].is_array() || root["bones"].empty())
    throw ResourceError("field \"bones\" must be a non-empty list");
  auto data = std::make_shared<SkeletonData>();
  auto boneIndex = [&](const json& name, const std::string& where) {
    if (name.is_string())
      for (std::size_t i = 0; i < data->bones.size(); ++i)
        if (data->bones[i].name == name.get<std::string>()) return static_cast<int>(i);
    throw ResourceError(where + " names no known bone");
  };
  for (const json& bone : root["bones"]) {
    const std::string where = "bone " + std::to_string(data->bones.size());
    if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string())
      throw ResourceError(where + " field \"name\" must be a string");
    const int parent = bone.contains("parent") ? boneIndex(bone["parent"], where + " field \"parent\"") : -1;
    data->bones.push_back({bone["name"].get<std::string>(), parent, transformOf(bone, where)});
  }
  const json noList = json::array();
  const json noFields = json::object();
  for (const json& part : fieldOr(root, "parts", noList, "the file")) {
    const std::string where = "part " + std::to_string(data->parts.size());
    if (!part.is_object() || !part.contains("sprite") || !part["sprite"].is_string())
      throw ResourceError(where + " field \"sprite\" must be a resource path");
    data->parts.push_back({boneIndex(part.value("bone", json()), where + " field \"bone\""),
                           part["sprite"].get<std::string>(),
                           transformOf(part, where),
                           {number(part, "width", 1, where), number(part, "height", 1, where)}});
  }
  for (const auto& [name, animation] : fieldOr(root, "animations", noFields, "the file").items()) {
    const std::string where = "animation \"" + name + "\"";
    AnimationDefinition definition;
    definition.duration = number(animation, "duration", 0, where);
    for (const auto& [boneName, channels] : fieldOr(animation, "bones", noFields, where).items()) {
      BoneTimeline& timeline = definition.bones[boneIndex(json(boneName), where + " bone \"" + boneName + "\"")];
      if (channels.contains("rotate")) timeline.rotate = keysOf(channels["rotate"], 1, where + " rotate");
      if (channels.contains("translate")) timeline.translate = keysOf(channels["translate"], 2, where + " translate");
      if (channels.contains("scale")) timeline.scale = keysOf(channels["scale"], 2, where + " scale");
    }
    data->animations.emplace(name, std::move(definition));
  }
  return data;
}

}  // namespace engine
