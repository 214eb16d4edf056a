// Textures of one renderer by key, each stamped with the draw that last
// used it, so those no draw has needed for a while can be let go. A key
// whose texture could not be made is kept with no texture, so the failure
// is reported once.
//
// A Key owns its data and has view(), a cheap non-owning form with hash()
// and ==; lookups take the view, so finding a texture never allocates.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/Vec.h"

namespace sdl {

struct TextureEntry {
  SDL_Texture* texture = nullptr;  // null: could not be made
  engine::Size size;               // pixels
  std::uint64_t lastUsed = 0;      // draw number
  bool opaque = false;             // no pixel lets anything beneath show through
};

template <class Key>
class TextureTable {
 public:
  using View = decltype(std::declval<const Key&>().view());

  TextureTable() = default;
  ~TextureTable() { clear(); }
  TextureTable(const TextureTable&) = delete;
  TextureTable& operator=(const TextureTable&) = delete;

  // The entry of `key`, stamped with `draw`, or null when there is none yet.
  const TextureEntry* find(const View& key, std::uint64_t draw) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    found->second.lastUsed = draw;
    return &found->second;
  }

  const TextureEntry& insert(Key key, const TextureEntry& made) {
    TextureEntry& entry = entries_[std::move(key)];
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry = made;
    return entry;
  }

  // Lets go of the textures `drop(key, entry)` picks.
  template <class Drop>
  void eraseIf(Drop drop) {
    for (auto at = entries_.begin(); at != entries_.end();) {
      if (!drop(at->first, at->second)) {
        ++at;
        continue;
      }
      if (at->second.texture != nullptr) SDL_DestroyTexture(at->second.texture);
      at = entries_.erase(at);
    }
  }

  // Lets go of textures unused since `oldest`; failures stay remembered.
  void sweep(std::uint64_t oldest) {
    eraseIf([oldest](const Key&, const TextureEntry& entry) {
      return entry.texture != nullptr && entry.lastUsed < oldest;
    });
  }

  // Pixels of every texture held, four bytes each.
  std::size_t bytes() const {
    std::size_t total = 0;
    for (const auto& [key, entry] : entries_)
      if (entry.texture != nullptr)
        total += static_cast<std::size_t>(entry.size.width) * static_cast<std::size_t>(entry.size.height) * 4;
    return total;
  }

  void clear() {
    for (auto& [key, entry] : entries_)
      if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }

 private:
  static View viewOf(const Key& key) { return key.view(); }
  static View viewOf(const View& view) { return view; }
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const auto& key) const { return viewOf(key).hash(); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const auto& a, const auto& b) const { return viewOf(a) == viewOf(b); }
  };

  std::unordered_map<Key, TextureEntry, Hash, Equal> entries_;
};

}  // namespace sdl
