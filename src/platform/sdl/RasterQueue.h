// Pictures waiting to become pixels. SVG rasterisation is the slow part of
// entering a scene and each picture is independent, so worker threads do
// it while the render thread goes on presenting frames; the render thread
// takes what is finished and makes the textures. Where there are no
// threads (a browser build without them) the render thread rasterises, a
// few pictures each time it asks, as long as its time allows.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec.h"

namespace sdl {

class RasterQueue {
 public:
  using Clock = std::chrono::steady_clock;
  struct Job {
    std::string file;
    engine::Size size;  // pixels; an SVG's, a PNG keeps its own
  };
  struct Result {
    Job job;
    SDL_Surface* surface = nullptr;  // four bytes a pixel; the taker frees it; null: failed
    bool opaque = false;             // no pixel even slightly transparent
    std::string failure;             // why there is no surface
  };

  // `workers`: threads to rasterise on; none given, one a core but the
  // render thread's, up to kMostWorkers.
  explicit RasterQueue(std::optional<int> workers = std::nullopt) : workerCount_(workers) {}
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  static constexpr int kMostWorkers = 4;

  void add(std::vector<Job> jobs);
  // What is finished. Without workers, first rasterises here until
  // `deadline` (at least one picture).
  std::vector<Result> takeFinished(Clock::time_point deadline);
  // Everything added, this thread helping.
  std::vector<Result> takeAll();
  bool empty() const;

  // Done on the calling thread.
  static Result rasterise(Job job);

 private:
  void startWorkers();
  // Runs one waiting job on this thread; false when none waits.
  bool runOne(std::unique_lock<std::mutex>& hold);
  static int work(void* queue);

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  std::vector<Result> finished_;
  std::size_t running_ = 0;  // jobs being rasterised
  std::optional<int> workerCount_;
  std::vector<SDL_Thread*> workers_;
  bool workersTried_ = false;
  bool stopping_ = false;
};

}  // namespace sdl
