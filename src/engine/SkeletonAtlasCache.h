// The skeletal runtime's shared cache of the sprites each skeleton's parts
// show. It holds only what can be derived again from the resource loader's
// own cache, so clearing it (as the game does after every animation change)
// costs nothing but a few lookups on the next draw.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

struct SkeletonData;

class SkeletonAtlasCache {
 public:
  static const std::vector<std::shared_ptr<const Sprite>>& spritesOf(const std::shared_ptr<const SkeletonData>& data);
  static void clear();

 private:
  struct Entry {
    std::weak_ptr<const SkeletonData> data;  // an entry of freed data is stale
    std::vector<std::shared_ptr<const Sprite>> sprites;
  };
  static std::unordered_map<const SkeletonData*, Entry>& entries();
};

}  // namespace engine
