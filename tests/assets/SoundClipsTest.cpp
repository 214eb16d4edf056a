// Every clip the game ships, decoded by SDL_mixer as the game decodes it:
// no clipping, a level near full scale, no late start, and loops that join
// without a step and play without pulsing down to silence.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/sound/SoundNames.h"

namespace {

constexpr int kRate = 44100;

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

struct Clip {
  std::string name;
  std::vector<float> samples;  // mono: the channels averaged
  double peak = 0;             // of either channel
};

class SoundClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static std::vector<Clip> clips() {
    std::vector<Clip> all;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources" / "Sounds")) {
      const auto extension = entry.path().extension();
      if (extension != ".ogg" && extension != ".wav") continue;
      Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
      EXPECT_NE(chunk, nullptr) << entry.path() << ": " << Mix_GetError();
      if (chunk == nullptr) continue;
      const auto* stereo = reinterpret_cast<const float*>(chunk->abuf);
      Clip clip{entry.path().stem().string(), {}, 0};
      for (Uint32 i = 0; i + 1 < chunk->alen / sizeof(float); i += 2) {
        clip.samples.push_back((stereo[i] + stereo[i + 1]) / 2);
        clip.peak = std::max(
            {clip.peak, static_cast<double>(std::abs(stereo[i])), static_cast<double>(std::abs(stereo[i + 1]))});
      }
      Mix_FreeChunk(chunk);
      all.push_back(std::move(clip));
    }
    std::sort(all.begin(), all.end(), [](const Clip& a, const Clip& b) { return a.name < b.name; });
    return all;
  }
};

double rmsOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

bool isLoop(const std::string& name) { return name.rfind("bg_", 0) == 0; }

TEST_F(SoundClipsTest, TheContentShipsExactlyTheClipsTheGameNames) {
  std::set<std::string> shipped;
  for (const Clip& clip : clips()) shipped.insert(clip.name);
  const std::vector<std::string> named = game::sounds::EverySound();
  EXPECT_EQ(shipped, std::set<std::string>(named.begin(), named.end()));
}

// Loud enough to be heard over the rest of the mix, too: a faint clip fails.
TEST_F(SoundClipsTest, EveryClipPeaksNearFullScaleWithoutClipping) {
  const auto all = clips();
  EXPECT_GE(all.size(), 15u);
  for (const Clip& clip : all) {
    const double peak = decibels(clip.peak);
    EXPECT_LE(peak, -0.3) << clip.name;
    EXPECT_GE(peak, -2.0) << clip.name;
    EXPECT_GE(decibels(rmsOf(clip.samples, 0, clip.samples.size())), -30.0) << clip.name << " is faint";
  }
}

// The first sound above -40 dBFS: a clip that starts late lands after its frame.
TEST_F(SoundClipsTest, EveryClipButTheLoopsStartsWithinFiveMilliseconds) {
  for (const Clip& clip : clips()) {
    if (isLoop(clip.name)) continue;
    const auto first =
        std::find_if(clip.samples.begin(), clip.samples.end(), [](float s) { return std::abs(s) >= 0.01f; });
    const double startMs = 1000.0 * static_cast<double>(first - clip.samples.begin()) / kRate;
    EXPECT_LE(startMs, 5.0) << clip.name;
  }
}

// The step from the last sample to the first is no bigger than the file's
// own steps, and no tenth of a second falls far under the track's level.
TEST_F(SoundClipsTest, TheMusicLoopsJoinWithoutAStepAndNeverFadeOut) {
  int loops = 0;
  for (const Clip& clip : clips()) {
    if (!isLoop(clip.name)) continue;
    ++loops;
    const std::vector<float>& s = clip.samples;
    ASSERT_GT(s.size(), static_cast<std::size_t>(30 * kRate)) << clip.name << " repeats before 30 s";
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
    const float usualStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), usualStep) << clip.name;

    const double level = rmsOf(s, 0, s.size());
    EXPECT_GE(decibels(level), -16.0) << clip.name << " is mastered too quietly";
    constexpr std::size_t kWindow = kRate / 10;
    double quietest = 1;
    for (std::size_t at = 0; at + kWindow <= s.size(); at += kWindow)
      quietest = std::min(quietest, rmsOf(s, at, at + kWindow));
    EXPECT_GE(decibels(quietest), decibels(level) - 15) << clip.name << " pulses down to silence";
  }
  EXPECT_EQ(loops, 3);
}

}  // namespace
