// Textures of one renderer by key, each stamped with the draw that last
// used it, so those no draw has needed for a while can be let go. A key
// whose texture could not be made is kept with no texture, so the failure
// is reported once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/Vec.h"

namespace sdl {

struct TextureEntry {
  SDL_Texture* texture = nullptr;  // null: could not be made
  engine::Size size;               // pixels
  std::uint64_t lastUsed = 0;      // draw number
};

template <class Key, class Hash = std::hash<Key>>
class TextureTable {
 public:
  TextureTable() = default;
  ~TextureTable() { clear(); }
  TextureTable(const TextureTable&) = delete;
  TextureTable& operator=(const TextureTable&) = delete;

  // The entry of `key`, stamped with `draw`, or null when there is none yet.
  const TextureEntry* find(const Key& key, std::uint64_t draw) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    found->second.lastUsed = draw;
    return &found->second;
  }

  const TextureEntry& insert(const Key& key, SDL_Texture* texture, engine::Size size, std::uint64_t draw) {
    TextureEntry& entry = entries_[key];
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry = {texture, size, draw};
    return entry;
  }

  // Lets go of textures unused since `oldest`; failures stay remembered.
  void sweep(std::uint64_t oldest) {
    for (auto at = entries_.begin(); at != entries_.end();) {
      const TextureEntry& entry = at->second;
      if (entry.texture == nullptr || entry.lastUsed >= oldest) {
        ++at;
        continue;
      }
      SDL_DestroyTexture(entry.texture);
      at = entries_.erase(at);
    }
  }

  void clear() {
    for (auto& [key, entry] : entries_)
      if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<Key, TextureEntry, Hash> entries_;
};

}  // namespace sdl
