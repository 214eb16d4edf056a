/*
 * Keeps one sprite list per skeleton, keyed by the data's address and filled on the first request,
 * in part order, so that a part's index finds its sprite. The returned reference is good only
 * until the cache is cleared.
 */
#include "engine/SkeletonAtlasCache.h"

#include "engine/Runtime.h"
#include "engine/SkeletonData.h"

namespace engine {

std::unordered_map<const SkeletonData*, SkeletonAtlasCache::Entry>& SkeletonAtlasCache::entries() {
  static std::unordered_map<const SkeletonData*, Entry> cache;
  return cache;
}

const std::vector<std::shared_ptr<const Sprite>>& SkeletonAtlasCache::spritesOf(
    const std::shared_ptr<const SkeletonData>& data) {
  Entry& entry = entries()[data.get()];
  // A new skeleton can reuse a freed one's address; the weak pointer tells them apart.
  if (entry.data.lock() != data) {
    entry.data = data;
    entry.sprites.clear();
    for (const PartDefinition& part : data->parts)
      entry.sprites.push_back(Runtime::current().resources().load<Sprite>(part.sprite));
  }
  return entry.sprites;
}

void SkeletonAtlasCache::clear() { entries().clear(); }

}  // namespace engine
