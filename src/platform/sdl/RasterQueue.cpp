#include "platform/sdl/RasterQueue.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "engine/Resources.h"

namespace sdl {
namespace {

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

RasterQueue::~RasterQueue() {
  {
    const std::scoped_lock hold(lock_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  for (SDL_Thread* worker : workers_) SDL_WaitThread(worker, nullptr);
  for (Result& result : finished_) SDL_FreeSurface(result.surface);
}

RasterQueue::Result RasterQueue::rasterise(Job job) {
  Result result{std::move(job)};
  const std::string& file = result.job.file;
  std::string contents;
  try {
    contents = engine::readWholeFile(file);
  } catch (const engine::ResourceError& error) {
    result.failure = error.what();
    return result;
  }
  if (SDL_RWops* stream = SDL_RWFromConstMem(contents.data(), static_cast<int>(contents.size()))) {
    result.surface = file.ends_with(".svg") ? IMG_LoadSizedSVG_RW(stream, result.job.size.width, result.job.size.height)
                                            : IMG_Load_RW(stream, 0);
    SDL_RWclose(stream);
  }
  // Textures are made in the surface's own format, which must have four
  // bytes a pixel (a PNG may come with a palette or three).
  if (result.surface != nullptr &&
      (result.surface->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(result.surface->format->format))) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(result.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(result.surface);
    result.surface = converted;
  }
  if (result.surface == nullptr)
    result.failure = SDL_GetError();  // this thread's
  else
    result.opaque = opaque(*result.surface);
  return result;
}

// SDL's own threads, as they free what SDL keeps per thread (its error
// text) when they end. One core is left to the render thread, and a few
// workers are enough: the window goes on presenting meanwhile.
void RasterQueue::startWorkers() {
  workersTried_ = true;
  // SDL reads the CPU's features on first use without a lock; threads doing
  // that at once can leave SSE2 unseen for good, and with it every audio
  // conversion ("No conversion from source format to float available"), so
  // this thread reads them before any worker starts.
  SDL_HasSSE2();
  const int count = workerCount_.value_or(std::clamp(SDL_GetCPUCount() - 1, 1, kMostWorkers));
  for (int i = 0; i < count; ++i) {
    SDL_Thread* worker = SDL_CreateThread(work, "raster", this);
    if (worker == nullptr) break;
    workers_.push_back(worker);
  }
}

int RasterQueue::work(void* queue) {
  auto& self = *static_cast<RasterQueue*>(queue);
  std::unique_lock hold(self.lock_);
  while (!self.stopping_) {
    if (!self.runOne(hold)) self.changed_.wait(hold);
  }
  return 0;
}

bool RasterQueue::runOne(std::unique_lock<std::mutex>& hold) {
  if (waiting_.empty()) return false;
  Job job = std::move(waiting_.front());
  waiting_.pop_front();
  ++running_;
  hold.unlock();
  Result result = rasterise(std::move(job));
  hold.lock();
  --running_;
  finished_.push_back(std::move(result));
  changed_.notify_all();
  return true;
}

void RasterQueue::add(std::vector<Job> jobs) {
  if (jobs.empty()) return;
  {
    const std::scoped_lock hold(lock_);
    for (Job& job : jobs) waiting_.push_back(std::move(job));
  }
  if (!workersTried_) startWorkers();
  changed_.notify_all();
}

std::vector<RasterQueue::Result> RasterQueue::takeFinished(Clock::time_point deadline) {
  std::unique_lock hold(lock_);
  if (workers_.empty())
    while (runOne(hold) && Clock::now() < deadline) {
    }
  return std::exchange(finished_, {});
}

std::vector<RasterQueue::Result> RasterQueue::takeAll() {
  std::unique_lock hold(lock_);
  while (runOne(hold)) {
  }
  changed_.wait(hold, [this] { return running_ == 0; });
  return std::exchange(finished_, {});
}

bool RasterQueue::empty() const {
  const std::scoped_lock hold(lock_);
  return waiting_.empty() && running_ == 0 && finished_.empty();
}

}  // namespace sdl
