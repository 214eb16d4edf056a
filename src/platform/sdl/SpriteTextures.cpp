/*
 * Keeps sprite files as textures, in several sizes a file where needed, and spreads the work of
 * making them over frames. prepare() turns a scene's needs into sizes, reuses rasters held and
 * queues the rest; update() takes the finished surfaces and uploads them; texture() picks the
 * raster to draw, or makes one on the spot for a file that has none. A surface passes from the
 * queue to finished_, then upload_, then made(), which frees it. preparation_ counts the calls of
 * prepare(), and a raster stamped with the current count is kept from eviction.
 */
#include "platform/sdl/SpriteTextures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Log.h"
#include "platform/sdl/RasterSize.h"

namespace sdl {
namespace {

constexpr double kReferencePixels = 1080.0 * 1920.0;

std::size_t bytesOf(engine::Size size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

engine::Size larger(engine::Size a, engine::Size b) {
  return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

// The half pixel allows for the rounding in rasterSize: a width of 100.4 is rasterised at 100 and
// still counts as covered.
bool covers(engine::Size raster, engine::Vec2 drawn) {
  return static_cast<float>(raster.width) + 0.5f >= std::abs(drawn.x) &&
         static_cast<float>(raster.height) + 0.5f >= std::abs(drawn.y);
}

}  // namespace

// A texture being filled is not in byFile_ until made() puts it there, so none is destroyed twice.
SpriteTextures::~SpriteTextures() {
  for (RasterQueue::Result& result : finished_) SDL_FreeSurface(result.surface);
  if (upload_) {
    SDL_DestroyTexture(upload_->texture);
    SDL_FreeSurface(upload_->result.surface);
  }
  for (auto& [file, rasters] : byFile_)
    for (Raster& raster : rasters)
      if (raster.entry.texture != nullptr) SDL_DestroyTexture(raster.entry.texture);
}

// Grows with the viewport's area above the reference and never falls below kBudget: 2160 x 3840
// has four times the pixels and gets four times the bytes.
std::size_t SpriteTextures::budget(engine::Size viewport) {
  const double pixels = static_cast<double>(viewport.width) * viewport.height;
  return static_cast<std::size_t>(static_cast<double>(kBudget) * std::max(1.0, pixels / kReferencePixels));
}

void SpriteTextures::prepare(const std::vector<PictureNeed>& needs, engine::Size viewport) {
  // Per picture: the largest it is drawn at rest and in the close-up.
  struct Sizes {
    engine::Size rest{0, 0};
    engine::Size closeUp{0, 0};
  };
  // The keys view the sprites' own paths, so the sprites must outlive this call; want() is given a
  // copy.
  std::map<std::string_view, Sizes> sizes;
  for (const PictureNeed& need : needs) {
    const engine::Sprite& sprite = *need.sprite;
    if (unreadable_.contains(sprite.file.native())) continue;
    Sizes& picture = sizes[sprite.file.native()];
    engine::Size& slot = need.closeUp ? picture.closeUp : picture.rest;
    slot = larger(slot, rasterSize(sprite.naturalSize, need.largest, viewport));
  }
  std::vector<std::pair<std::string_view, engine::Size>> wanted;
  for (auto& [file, picture] : sizes) {
    // The close-up gets a raster of its own only when it is at least kCopyWorthIt times the size
    // at rest on some side. Otherwise one raster, large enough for both, serves.
    const bool copyWorthIt = picture.closeUp.width >= picture.rest.width * kCopyWorthIt ||
                             picture.closeUp.height >= picture.rest.height * kCopyWorthIt;
    if (copyWorthIt)
      wanted.emplace_back(file, picture.closeUp);
    else
      picture.rest = larger(picture.rest, picture.closeUp);
    wanted.emplace_back(file, picture.rest);
  }
  double bytes = 0;
  for (const auto& [file, size] : wanted) bytes += static_cast<double>(bytesOf(size));
  // A scene beyond the budget on its own has every picture shrunk alike.
  const auto limit = static_cast<double>(budget(viewport));
  if (bytes > limit) {
    // Bytes go with the square of the side, hence the root: at four times the limit, shrink is 0.5
    // and each side is halved.
    const double shrink = std::sqrt(limit / bytes);
    for (auto& [file, size] : wanted)
      size = {std::max(1, static_cast<int>(size.width * shrink)), std::max(1, static_cast<int>(size.height * shrink))};
  }
  viewport_ = viewport;
  ++preparation_;
  // Counts only rasters of the current preparation. Older ones still in the queue drop out here,
  // and made() does not count them off.
  pending_ = 0;
  std::vector<RasterQueue::Job> jobs;
  for (const auto& [file, size] : wanted) want(std::string(file), size, jobs);
  queue_.add(std::move(jobs));
  settled_ = false;
}

void SpriteTextures::want(const std::string& file, engine::Size size, std::vector<RasterQueue::Job>& jobs) {
  std::vector<Raster>& rasters = byFile_[file];
  // A pose or a layout a little different from the last time keeps the
  // raster it had: the smallest held that covers the size without much to
  // spare, a pixel short being only the rounding of a pose.
  const auto fits = [size](const Raster& raster) {
    // For a wanted side of 100, a held 99 passes and 98 does not.
    const auto within = [](int held, int wanted) { return held + 1 >= wanted && held <= wanted * kReuseSlack + 1; };
    return within(raster.size.width, size.width) && within(raster.size.height, size.height);
  };
  auto held = rasters.end();
  for (auto at = rasters.begin(); at != rasters.end(); ++at)
    if (fits(*at) && (held == rasters.end() || bytesOf(at->size) < bytesOf(held->size))) held = at;
  if (held != rasters.end()) {
    // Already claimed in this preparation, by another size of the same file; counting it again
    // would leave pending_ above zero for good.
    if (held->wanted == preparation_) return;
    held->wanted = preparation_;
    if (held->pending) ++pending_;
    return;
  }
  // Entered before its pixels exist, so that a later want() finds it and does not queue the same
  // job again.
  rasters.push_back({size, {nullptr, size, 0, false}, preparation_, true});
  ++pending_;
  ++rasters_;
  jobs.push_back({file, size});
}

SDL_Texture* SpriteTextures::startTexture(const RasterQueue::Result& result) {
  if (result.surface == nullptr) return nullptr;
  // The texture takes the surface's own format, so fillSome() can hand over rows as they are.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, result.surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                           result.surface->w, result.surface->h);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

// A band of rows at a time: a large picture's pixels take a while to reach
// the GPU, longer than a frame can spare.
bool SpriteTextures::fillSome(Upload& upload) {
  const SDL_Surface& surface = *upload.result.surface;
  // At least one row, so a picture wider than a band still advances; the last band takes just the
  // rows left.
  const int rows = std::min(surface.h - upload.row, std::max(1, kBandPixels / std::max(1, surface.w)));
  const SDL_Rect band{0, upload.row, surface.w, rows};
  SDL_UpdateTexture(upload.texture, &band, static_cast<const Uint8*>(surface.pixels) + upload.row * surface.pitch,
                    surface.pitch);
  upload.row += rows;
  return upload.row >= surface.h;
}

// Ends a job, failed or not. A null texture means that rasterising or creating the texture failed;
// the file is then remembered as unreadable, and prepare() passes over it from then on.
void SpriteTextures::made(RasterQueue::Result& result, SDL_Texture* texture) {
  if (texture == nullptr) {
    engine::Log::write("sprite " + result.job.file +
                       " cannot be drawn: " + (result.surface == nullptr ? result.failure : SDL_GetError()));
    unreadable_.insert(result.job.file);
  }
  std::vector<Raster>& rasters = byFile_[result.job.file];
  // Looked up by the size asked for, as the vector may have changed since the job was queued.
  const auto raster = std::find_if(rasters.begin(), rasters.end(),
                                   [&](const Raster& held) { return held.pending && held.size == result.job.size; });
  if (raster != rasters.end()) {
    if (raster->wanted == preparation_) --pending_;
    if (texture == nullptr) {
      rasters.erase(raster);
    } else {
      raster->pending = false;
      // The entry holds the surface's real size, which for a PNG can differ from the size asked
      // for; raster.size stays the latter, as want() and made() match on it.
      raster->entry = {texture, {result.surface->w, result.surface->h}, 0, result.opaque};
    }
  } else if (texture != nullptr) {
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(result.surface);
  result.surface = nullptr;
}

// With `wait`, goes on until nothing is left to make. Otherwise it uploads at least one band if a
// picture is ready, even past the deadline, so repeated calls always get on.
void SpriteTextures::update(bool wait, RasterQueue::Clock::time_point deadline) {
  for (RasterQueue::Result& result : wait ? queue_.takeAll() : queue_.takeFinished(deadline))
    finished_.push_back(std::move(result));
  // The textures are filled on this thread; the deadline keeps a frame short.
  for (bool first = true; wait || first || RasterQueue::Clock::now() < deadline; first = false) {
    if (!upload_) {
      if (finished_.empty()) break;
      upload_ = Upload{std::move(finished_.back())};
      finished_.pop_back();
      upload_->texture = startTexture(upload_->result);
    }
    // A texture that could not be created goes straight to made(), which records the failure.
    if (upload_->texture == nullptr || fillSome(*upload_)) {
      made(upload_->result, upload_->texture);
      upload_.reset();
    }
  }
  if (ready() && !settled_) {
    // prepare() clears this, so eviction runs once for each preparation and not on every frame.
    settled_ = true;
    evictOverBudget();
  }
}

// Drops the rasters whose last preparation is oldest first. Pending ones and those of the current
// preparation stay, so the total may remain over the limit.
void SpriteTextures::evictOverBudget() {
  const std::size_t limit = budget(viewport_);
  while (bytes() > limit) {
    std::vector<Raster>* in = nullptr;
    std::size_t at = 0;
    for (auto& [file, rasters] : byFile_)
      for (std::size_t i = 0; i < rasters.size(); ++i) {
        const Raster& raster = rasters[i];
        if (raster.pending || raster.wanted == preparation_) continue;
        if (in == nullptr || raster.wanted < (*in)[at].wanted) {
          in = &rasters;
          at = i;
        }
      }
    if (in == nullptr) return;
    SDL_DestroyTexture((*in)[at].entry.texture);
    in->erase(in->begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// The result points into a vector that prepare() and update() may grow or erase from, so use it
// before calling either again.
const TextureEntry* SpriteTextures::texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels) {
  const std::string& file = sprite.file.native();
  const auto found = byFile_.find(file);
  if (found != byFile_.end() && !found->second.empty()) {
    // The smallest that covers the drawn size, or else the largest.
    const Raster* best = nullptr;
    for (const Raster& raster : found->second) {
      if (raster.pending) continue;
      const bool fits = covers(raster.size, drawnPixels);
      const bool smaller = best != nullptr && bytesOf(raster.size) < bytesOf(best->size);
      const bool bestFits = best != nullptr && covers(best->size, drawnPixels);
      // Of two that cover, the smaller wins; of two that do not, the larger. With squares of 100,
      // 200 and 400 held, a draw at 150 takes 200 and one at 500 takes 400.
      if (best == nullptr || (fits ? !bestFits || smaller : !bestFits && !smaller)) best = &raster;
    }
    return best != nullptr ? &best->entry : nullptr;  // none: still being rasterised
  }
  if (unreadable_.contains(file)) return nullptr;
  return drawLate(sprite, drawnPixels);
}

// Rasterises and uploads in full on the calling thread, at the cost of the current frame.
const TextureEntry* SpriteTextures::drawLate(const engine::Sprite& sprite, engine::Vec2 drawnPixels) {
  ++lateRasters_;
  ++rasters_;
  const std::string& file = sprite.file.native();
  const engine::Size size = rasterSize(sprite.naturalSize, drawnPixels, viewport_);
  byFile_[file].push_back({size, {nullptr, size, 0, false}, preparation_, true});
  ++pending_;  // made() counts it off
  Upload upload{RasterQueue::rasterise({file, size})};
  upload.texture = startTexture(upload.result);
  while (upload.texture != nullptr && !fillSome(upload)) {
  }
  made(upload.result, upload.texture);
  const std::vector<Raster>& rasters = byFile_[file];
  // The file had no raster before this one, so the last is the one just made; after a failure
  // made() has erased it and the list is empty.
  return rasters.empty() || rasters.back().pending ? nullptr : &rasters.back().entry;
}

std::size_t SpriteTextures::size() const {
  std::size_t count = 0;
  for (const auto& [file, rasters] : byFile_) count += rasters.size();
  return count;
}

std::size_t SpriteTextures::bytes() const {
  std::size_t total = 0;
  for (const auto& [file, rasters] : byFile_)
    for (const Raster& raster : rasters)
      if (raster.entry.texture != nullptr) total += bytesOf(raster.entry.size);
  return total;
}

// The part of bytes() that eviction cannot free.
std::size_t SpriteTextures::wantedBytes() const {
  std::size_t total = 0;
  for (const auto& [file, rasters] : byFile_)
    for (const Raster& raster : rasters)
      if (raster.entry.texture != nullptr && raster.wanted == preparation_) total += bytesOf(raster.entry.size);
  return total;
}

}  // namespace sdl
