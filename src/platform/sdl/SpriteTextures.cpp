#include "platform/sdl/SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/RasterSize.h"

namespace sdl {
namespace {

// True when no pixel of `surface` is even slightly transparent.
bool opaque(const SDL_Surface& surface) {
  const Uint32 mask = surface.format->Amask;
  if (mask == 0) return true;
  if (surface.format->BytesPerPixel != 4) return false;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

}  // namespace

void SpriteTextures::rasterise(Raster& raster) {
  std::string contents;
  try {
    contents = engine::readWholeFile(raster.sprite->file);
  } catch (const engine::ResourceError& error) {
    raster.failure = error.what();
    return;
  }
  if (SDL_RWops* stream = SDL_RWFromConstMem(contents.data(), static_cast<int>(contents.size()))) {
    raster.surface = raster.sprite->file.extension() == ".svg"
                         ? IMG_LoadSizedSVG_RW(stream, raster.size.width, raster.size.height)
                         : IMG_Load_RW(stream, 0);
    SDL_RWclose(stream);
  }
  if (raster.surface == nullptr) raster.failure = SDL_GetError();  // this thread's
}

const TextureEntry* SpriteTextures::upload(const Raster& raster) {
  const std::string& file = raster.sprite->file.native();
  SDL_Texture* texture = raster.surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, raster.surface) : nullptr;
  if (texture == nullptr) {
    engine::Log::write("sprite " + file + " cannot be drawn: " + (raster.surface == nullptr ? raster.failure : SDL_GetError()));
    unreadable_.insert(file);
    SDL_FreeSurface(raster.surface);
    return nullptr;
  }
  const bool solid = opaque(*raster.surface);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const engine::Size size{raster.surface->w, raster.surface->h};
  SDL_FreeSurface(raster.surface);
  return &textures_.insert({file}, {texture, size, 0, solid});
}

void SpriteTextures::prepare(const std::vector<PictureNeed>& needs, engine::Size viewport) {
  std::unordered_map<std::string_view, Raster> wanted;
  for (const PictureNeed& need : needs) {
    const engine::Sprite& sprite = *need.sprite;
    if (unreadable_.contains(sprite.file.native())) continue;
    const engine::Size size = rasterSize(sprite.naturalSize, need.largest, viewport);
    Raster& raster = wanted.try_emplace(sprite.file.native(), Raster{&sprite, {0, 0}, nullptr, {}}).first->second;
    raster.size = {std::max(raster.size.width, size.width), std::max(raster.size.height, size.height)};
  }
  // A very large viewport shrinks every picture alike to keep the scene in budget.
  double bytes = 0;
  for (const auto& [file, raster] : wanted) bytes += 4.0 * raster.size.width * raster.size.height;
  if (bytes > static_cast<double>(kSceneBudget)) {
    const double shrink = std::sqrt(static_cast<double>(kSceneBudget) / bytes);
    for (auto& [file, raster] : wanted)
      raster.size = {std::max(1, static_cast<int>(raster.size.width * shrink)),
                     std::max(1, static_cast<int>(raster.size.height * shrink))};
  }
  const bool resized = viewport != viewport_;
  viewport_ = viewport;
  textures_.eraseIf([&](const Key& key, const TextureEntry& entry) {
    const auto found = wanted.find(key.file);
    return found == wanted.end() || resized || entry.size != found->second.size;
  });
  std::vector<Raster> missing;
  for (const auto& [file, raster] : wanted)
    if (textures_.find(KeyView{file}, 0) == nullptr) missing.push_back(raster);

  // SVG rasterisation is the slow part of entering a scene, and each
  // picture is independent: the cores share it. SDL's own threads, as
  // they free what SDL keeps per thread (its error text) when they end.
  struct Work {
    std::vector<Raster>& rasters;
    std::atomic<std::size_t> next = 0;
  } work{missing};
  const auto run = [](void* data) {
    auto& shared = *static_cast<Work*>(data);
    for (std::size_t at; (at = shared.next++) < shared.rasters.size();) rasterise(shared.rasters[at]);
    return 0;
  };
  std::vector<SDL_Thread*> workers;
  const std::size_t cores = std::max(1, SDL_GetCPUCount());
  for (std::size_t i = 0; i < std::min(cores, missing.size()); ++i)
    if (SDL_Thread* worker = SDL_CreateThread(run, "raster", &work)) workers.push_back(worker);
  if (workers.empty()) run(&work);
  for (SDL_Thread* worker : workers) SDL_WaitThread(worker, nullptr);
  for (const Raster& raster : missing) upload(raster);
}

const TextureEntry* SpriteTextures::texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels) {
  const std::string& file = sprite.file.native();
  if (const TextureEntry* entry = textures_.find(KeyView{file}, 0)) return entry;
  if (unreadable_.contains(file)) return nullptr;
  ++lateRasters_;
  Raster raster{&sprite, rasterSize(sprite.naturalSize, drawnPixels, viewport_), nullptr, {}};
  rasterise(raster);
  return upload(raster);
}

}  // namespace sdl
