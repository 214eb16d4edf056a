// Pictures rasterised off the render thread, or on it a few at a time
// where there are no threads.
#include "platform/sdl/RasterQueue.h"

#include <gtest/gtest.h>

#include "platform/sdl/SvgFile.h"
#include "support/TempFolder.h"

namespace {

TEST(RasterQueueTest, WithoutWorkersTheCallerRasterisesAPictureEachTimeItsTimeIsUp) {
  testing_support::TempFolder folder;
  // With no workers, pictures are rasterised inside takeFinished, on the thread that calls it.
  sdl::RasterQueue queue(0);
  std::vector<sdl::RasterQueue::Job> jobs;
  for (const char* name : {"a.svg", "b.svg", "c.svg"}) {
    testing_support::solidSvg(folder.path() / name, "#ff0000");
    jobs.push_back({(folder.path() / name).string(), {30, 30}});
  }
  queue.add(std::move(jobs));
  for (int i = 0; i < 3; ++i) {
    // The time limit is the present moment, so nothing is left of it, yet a call still finishes
    // one picture. Three jobs therefore need three calls, and the queue cannot stall when frames
    // run late.
    std::vector<sdl::RasterQueue::Result> finished = queue.takeFinished(sdl::RasterQueue::Clock::now());
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_NE(finished[0].surface, nullptr);
    EXPECT_NEAR(finished[0].surface->w, 30, 1);
    EXPECT_NEAR(finished[0].surface->h, 30, 1);
    SDL_FreeSurface(finished[0].surface);
  }
  EXPECT_TRUE(queue.empty());
}

TEST(RasterQueueTest, WorkersFinishEveryPictureAndAnUnreadableOneSaysWhy) {
  testing_support::TempFolder folder;
  sdl::RasterQueue queue(2);
  testing_support::solidSvg(folder.path() / "solid.svg", "#00ff00");
  queue.add({{(folder.path() / "solid.svg").string(), {40, 40}}, {(folder.path() / "missing.svg").string(), {40, 40}}});
  // Brings back both results in one call. Two workers may finish in either order, so the loop
  // knows a result by its file name, not its place.
  std::vector<sdl::RasterQueue::Result> finished = queue.takeAll();
  ASSERT_EQ(finished.size(), 2u);
  for (sdl::RasterQueue::Result& result : finished) {
    const bool missing = result.job.file.ends_with("missing.svg");
    // A result carries either a surface or a failure text. The surface is the caller's to free,
    // and SDL_FreeSurface accepts a null one.
    EXPECT_EQ(result.surface == nullptr, missing) << result.job.file;
    EXPECT_EQ(result.failure.empty(), !missing) << result.failure;
    SDL_FreeSurface(result.surface);
  }
  EXPECT_TRUE(queue.empty());
}

}  // namespace
