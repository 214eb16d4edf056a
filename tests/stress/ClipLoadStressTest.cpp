// Every shipped clip decoded in fresh processes while raster workers make a
// scene's pictures, as when a window enters a scene. Each child is a fork of
// this process before it touches SDL, so each meets SDL's first-use set-up
// anew; a clip the mixer cannot decode fails its child.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/RasterQueue.h"
#include "platform/sdl/ScopedEnvironment.h"
#include "stress/StressForm.h"

namespace {

constexpr int kAtOnce = 4;
const std::filesystem::path kResources = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";

std::vector<sdl::RasterQueue::Job> scenePictures() {
  std::vector<sdl::RasterQueue::Job> jobs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / "UI"))
    if (entry.path().extension() == ".svg") jobs.push_back({entry.path().string(), {96, 96}});
  return jobs;
}

std::vector<std::filesystem::path> everyClip() {
  std::vector<std::filesystem::path> clips;
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "Sounds"))
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") clips.push_back(entry.path());
  return clips;
}

// The render thread helps the workers, then opens the device and plays
// every clip once, which decodes it. The exit status counts the clips lost.
[[noreturn]] void loadEveryClipBesideRasterWorkers() {
  int lost = 0;
  engine::LogSubscription count{[&lost](std::string_view line) {
    if (line.find("cannot be played") != std::string_view::npos) ++lost;
  }};
  {
    sdl::RasterQueue queue;
    queue.add(scenePictures());
    for (sdl::RasterQueue::Result& picture : queue.takeAll()) SDL_FreeSurface(picture.surface);
  }
  std::unique_ptr<sdl::MixerAudioDevice> device = sdl::MixerAudioDevice::open();
  if (!device) _exit(100);
  for (const std::filesystem::path& clip : everyClip()) device->play(*engine::AudioClip::fromFile(clip), 0, false);
  _exit(lost);
}

// The exit statuses of `processes` children, `kAtOnce` at a time.
std::vector<int> runChildren(int processes) {
  std::vector<int> statuses;
  int started = 0;
  int running = 0;
  while (started < processes || running > 0) {
    if (started < processes && running < kAtOnce) {
      if (fork() == 0) loadEveryClipBesideRasterWorkers();
      ++started;
      ++running;
      continue;
    }
    int status = 0;
    if (wait(&status) < 0) break;
    --running;
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return statuses;
}

}  // namespace

TEST(ClipLoadStressTest, EveryClipDecodesInEveryProcessBesideASceneLoad) {
  testing_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  const int processes = stress::longForm() ? 400 : 24;
  std::string lost;
  for (int status : runChildren(processes))
    if (status != 0) lost += " " + std::to_string(status);
  EXPECT_EQ(lost, "") << "processes that lost clips, by the clips each lost (100: no device)";
}
