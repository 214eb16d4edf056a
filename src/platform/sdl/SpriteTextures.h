// Sprite pictures as textures of one renderer, each rasterised at a size
// that covers the largest it is drawn at (see RasterSize) and scaled by the
// renderer from then on. Rasters are kept by picture and size across
// scenes, so a scene entered again rasterises nothing; those no scene has
// wanted for longest go first once the memory budget, which grows with
// the viewport, is spent.
//
// Entering a scene (prepare) queues the pictures it lacks; update makes
// their textures, all at once or, for a window, a few each frame while
// workers rasterise. A picture no scene walk found is rasterised when first
// drawn, at the size drawn. A picture that cannot be read is logged once
// and draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Sprite.h"
#include "platform/sdl/PictureNeed.h"
#include "platform/sdl/RasterQueue.h"
#include "platform/sdl/TextureTable.h"

namespace sdl {

class SpriteTextures {
 public:
  static constexpr std::size_t kBudget = std::size_t{96} << 20;  // bytes of pictures held at 1080 x 1920
  // A close-up copy is kept apart from the picture's raster at rest when
  // it is at least this much larger on a side; below, one raster does both.
  static constexpr double kCopyWorthIt = 1.25;
  // A held raster up to this much larger on a side does for a wanted size.
  static constexpr double kReuseSlack = 1.05;
  static constexpr int kBandPixels = 1 << 16;  // sent to a texture at once

  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The bytes the pictures may take at `viewport`.
  static std::size_t budget(engine::Size viewport);

  // Wants the rasters of `needs` and queues those not held.
  void prepare(const std::vector<PictureNeed>& needs, engine::Size viewport);
  // Makes the textures of finished rasters: every wanted one when `wait`,
  // else those done before `deadline`. Once all are made, lets go of
  // rasters over the budget.
  void update(bool wait, RasterQueue::Clock::time_point deadline);
  // Every raster the last preparation wants has its texture.
  bool ready() const { return pending_ == 0; }

  // The texture for drawing `sprite` `drawnPixels` large, or null.
  const TextureEntry* texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels);

  std::size_t size() const;  // rasters held
  std::size_t bytes() const;
  // Bytes of the rasters the last preparation wants.
  std::size_t wantedBytes() const;
  // Pictures rasterised, in all and while drawing rather than when their
  // scene began.
  std::uint64_t rasters() const { return rasters_; }
  std::uint64_t lateRasters() const { return lateRasters_; }

 private:
  struct Raster {
    engine::Size size;
    TextureEntry entry;        // no texture while it is rasterised
    std::uint64_t wanted = 0;  // the preparation that last wanted it
    bool pending = false;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view file) const { return std::hash<std::string_view>()(file); }
  };
  using Rasters = std::unordered_map<std::string, std::vector<Raster>, Hash, std::equal_to<>>;

  struct Upload {
    RasterQueue::Result result;
    SDL_Texture* texture = nullptr;  // null: could not be made
    int row = 0;                     // the first not sent yet
  };

  // Stamps the raster of `size` as wanted, adding its job when there is none.
  void want(const std::string& file, engine::Size size, std::vector<RasterQueue::Job>& jobs);
  SDL_Texture* startTexture(const RasterQueue::Result& result);
  // Sends the next rows; true once all are sent.
  static bool fillSome(Upload& upload);
  // Takes the finished texture (null: failed) into its raster.
  void made(RasterQueue::Result& result, SDL_Texture* texture);
  void evictOverBudget();
  const TextureEntry* drawLate(const engine::Sprite& sprite, engine::Vec2 drawnPixels);

  SDL_Renderer* renderer_;
  engine::Size viewport_{1080, 1920};
  Rasters byFile_;
  RasterQueue queue_;
  std::vector<RasterQueue::Result> finished_;   // rasterised, their textures not made yet
  std::optional<Upload> upload_;                // the texture being filled
  std::unordered_set<std::string> unreadable_;  // files already reported
  std::uint64_t preparation_ = 0;
  std::size_t pending_ = 0;  // rasters the last preparation wants without a texture
  bool settled_ = true;      // the rasters over budget were let go since
  std::uint64_t rasters_ = 0;
  std::uint64_t lateRasters_ = 0;
};

}  // namespace sdl
