// A session drawn only where its picture can have changed (loading, the
// idle menu, a whole match to its win screen), against the same session
// drawn every frame: the same trace at the same game times, and every frame
// left undrawn would have drawn exactly what the screen still shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/match/PagePlayController.h"
#include "game/player/AutoPlayer.h"
#include "game/support/GameTest.h"
#include "game/ui/UIGameWinController.h"
#include "platform/sdl/SoftwareFrames.h"

namespace {

constexpr engine::Size kViewport{108, 192};

struct Session {
  std::vector<game_testing::TraceEvent> events;
  std::vector<std::vector<sdl::DrawCall>> calls;  // per frame; empty where nothing was drawn
  std::vector<bool> drawn;
  std::vector<bool> animated;  // a loading screen or the win screen
};

bool same(const sdl::DrawCall& a, const sdl::DrawCall& b) {
  return a.texture == b.texture && a.source.x == b.source.x && a.source.y == b.source.y && a.source.w == b.source.w &&
         a.source.h == b.source.h && a.destination.x == b.destination.x && a.destination.y == b.destination.y &&
         a.destination.w == b.destination.w && a.destination.h == b.destination.h && a.angle == b.angle &&
         a.flip == b.flip && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a && a.blend == b.blend;
}

bool same(const std::vector<sdl::DrawCall>& a, const std::vector<sdl::DrawCall>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

class UnchangedFramesTest : public game_testing::GameTest {
 protected:
  // Each session from the game's start values, in its own folders.
  Session play(engine::Runtime::Redraw redraw, const std::string& name) {
    events.clear();
    game::ModelControl::ResetToStartValues();
    engine::RuntimeConfig settings = config();
    settings.folders = {temp().path() / name / "data", temp().path() / name / "cache"};
    settings.screenSize = kViewport;
    startScenes(settings);
    testing_support::SoftwareFrames frames(kViewport);
    Session session;
    bool drawn = false;
    runtime().setDrawPass(
        [&] {
          session.calls.push_back(frames.draw(runtime().world()));
          drawn = true;
        },
        redraw);
    game::AutoPlayer model(0.9f, 1);
    const engine::Vec2 start{54, 88};  // the menu's start button
    int winFrames = 0;
    for (int frame = 0; frame < 60 * 150 && winFrames < 60; ++frame) {
      const std::string& scene = runtime().scenes().activeSceneName();
      const bool playing = scene == "Play";
      drawn = false;
      stepWithInput([&](engine::Input& input) {
        if (playing) model.feed(input);
        if (frame == 60 * 4) input.pointerDown(start);
        if (frame == 60 * 4 + 1) input.pointerUp(start);
      });
      if (!drawn) session.calls.emplace_back();
      session.drawn.push_back(drawn);
      const bool won = playing && game::PagePlayController::Instance()->UIGameWin->object().activeInHierarchy();
      winFrames += won ? 1 : 0;
      session.animated.push_back(won || runtime().scenes().activeSceneName() == "Loading");
    }
    EXPECT_EQ(winFrames, 60) << "the match ends in a win";
    // Within one frame, the order of hidden controls follows object ids,
    // which the process's object table hands out afresh to each session.
    session.events = events;
    std::stable_sort(session.events.begin(), session.events.end(), [](const auto& a, const auto& b) {
      return std::tie(a.time, a.kind, a.detail) < std::tie(b.time, b.kind, b.detail);
    });
    return session;
  }
};

TEST_F(UnchangedFramesTest, FramesLeftUndrawnChangeNeitherTheGameNorThePicture) {
  const Session every = play(engine::Runtime::Redraw::EveryFrame, "every");
  const Session changed = play(engine::Runtime::Redraw::WhenChanged, "changed");
  const auto [left, right] =
      std::mismatch(changed.events.begin(), changed.events.end(), every.events.begin(), every.events.end());
  EXPECT_TRUE(left == changed.events.end() && right == every.events.end())
      << "the traces part at event " << (left - changed.events.begin()) << ": "
      << testing::PrintToString(left != changed.events.end() ? *left : game_testing::TraceEvent{}) << " against "
      << testing::PrintToString(right != every.events.end() ? *right : game_testing::TraceEvent{});
  ASSERT_EQ(changed.drawn.size(), every.drawn.size());

  std::size_t undrawn = 0;
  std::size_t shown = 0;  // the frame on screen
  for (std::size_t frame = 0; frame < changed.drawn.size(); ++frame) {
    if (changed.drawn[frame]) {
      shown = frame;
      continue;
    }
    ++undrawn;
    EXPECT_TRUE(same(every.calls[frame], every.calls[shown])) << "frame " << frame << " would differ from " << shown;
    EXPECT_FALSE(changed.animated[frame]) << "frame " << frame << " of a moving screen";
  }
  EXPECT_GE(undrawn, 60u) << "the idle menu is left undrawn";
}

}  // namespace
