#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/match/PagePlayController.h"
#include "game/player/PlayerSideTest.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"

using game::DifficultyLevel;
using game::GameFinish;
using game::ModelControl;
using game_testing::TraceEvent;

namespace {

constexpr int kPausedFrames = 40;
constexpr double kAimAfter = 0.5;  // game seconds from the arrow showing to the swipe

game::PagePlayController& match() { return *game::PagePlayController::Instance(); }

// Lifts a finger over a standing cup of the opponent (or over a miss point)
// half a second of game time after the swipe arrow shows, once per showing,
// so that its throws fall at the same game times however the match is paused.
class SwipingPlayer {
 public:
  explicit SwipingPlayer(bool hits) : hits_(hits) {}

  void feed(engine::Input& input) {
    if (lift_) {
      input.pointerUp(*lift_);
      lift_.reset();
      return;
    }
    game::PlayerController& player = *match().Player;
    if (!player.ArrowControl->isActive()) {
      shownAt_.reset();
      return;
    }
    const double now = engine::Runtime::current().time().time;
    if (!shownAt_) shownAt_ = now;
    if (thrown_ == shownAt_ || now - *shownAt_ < kAimAfter || !ModelControl::AcceptsAim()) return;
    thrown_ = shownAt_;
    lift_ = aimPixel();
    input.pointerDown(*lift_);
  }

 private:
  engine::Vec2 aimPixel() const {
    const game::ListPointController& points = *game::ListPointController::Instance();
    engine::Vec3 aim = points.listRandomPoint[0];
    if (hits_)
      for (std::size_t cup = 0; cup < points.listNumberSet.size(); ++cup)
        if (points.CheckCupEnemyActive(static_cast<int>(cup))) {
          aim = points.listNumberSet[cup];
          break;
        }
    return game_testing::PlayerSideTest::pixelOf(aim);
  }

  bool hits_;
  std::optional<double> shownAt_;
  std::optional<double> thrown_;
  std::optional<engine::Vec2> lift_;
};

struct Scenario {
  const char* name;
  DifficultyLevel difficulty;
  int level;
  bool playerHits;
  bool idle;         // the player never throws
  int clockSeconds;  // the match clock at the start
  float drunk;       // the player's gauge at the start
};

// The first drink of a player this drunk knocks him out.
const Scenario missing{"a drunk player who misses", DifficultyLevel::Hard, 5, false, false, 500, 0.95f};
const Scenario hitting{"a player who hits", DifficultyLevel::Easy, 1, true, false, 500, 0};
// The clock runs out while he waits.
const Scenario waiting{"a player who waits", DifficultyLevel::Easy, 1, false, true, 3, 0};

// What a match does, without the pop-up's own texts and the frames it took.
std::vector<TraceEvent> matchEvents(const std::vector<TraceEvent>& events, double until) {
  std::vector<TraceEvent> kept;
  for (const TraceEvent& event : events) {
    if (event.time > until) break;
    // The pop-up's own texts and the taps of its buttons belong to the pause.
    const bool popUpText = event.kind == "label" && event.detail.starts_with("Caption ");
    const bool popUpTap = event.kind == "sound" && event.detail == "ui_tap";
    if ((event.kind == "match" || event.kind == "sound" || event.kind == "service" || event.kind == "label") &&
        !popUpText && !popUpTap)
      kept.push_back(event);
  }
  return kept;
}

}  // namespace

class PauseTest : public game_testing::PlayerSideTest {
 protected:
  // Plays `frames` frames; from frame `pauseAt` on, the settings button is
  // tapped, the pop-up stays open for a while and its close is tapped.
  void play(const Scenario& scenario, int frames, std::optional<int> pauseAt = {}) {
    events.clear();
    ModelControl::ResetToStartValues();
    startMatchIn(kSwipe, scenario.difficulty, scenario.level);
    match().timeRunCurrent = scenario.clockSeconds;
    match().Player->toxics = scenario.drunk;
    SwipingPlayer player(scenario.playerHits);
    const game::UIPlayViewController& hud = *match().uiPlayViewController;
    for (int frame = 1; frame < frames; ++frame) {
      const int sincePause = pauseAt ? frame - *pauseAt : -1;
      stepWithInput([&](engine::Input& input) {
        if (!scenario.idle) player.feed(input);
        if (sincePause == 0) input.pointerDown(centreOf(hud.BtnSetting->object()));
        if (sincePause == 1) input.pointerUp(centreOf(hud.BtnSetting->object()));
        if (sincePause == kPausedFrames) input.pointerDown(centreOf(hud.PopUpSetting->Close->object()));
        if (sincePause == kPausedFrames + 1) input.pointerUp(centreOf(hud.PopUpSetting->Close->object()));
      });
      if (sincePause == 2 && !ModelControl::MatchDecided()) {
        EXPECT_TRUE(hud.PopUpSetting->isActive()) << "the tap opens the pop-up";
      }
    }
  }

  // The frame (counted as play() counts) and game time of the n-th `detail`.
  static std::optional<TraceEvent> nth(const std::vector<TraceEvent>& all, const std::string& detail, int n) {
    for (const TraceEvent& event : all)
      if (event.kind == "match" && event.detail == detail && --n == 0) return event;
    return std::nullopt;
  }
};

TEST_F(PauseTest, APauseAroundAnyTimedStepOnlyDelaysTheMatch) {
  const struct {
    const Scenario* scenario;
    const char* step;
    int occurrence;
  } steps[] = {
      {&missing, "throw Enemy", 1},     {&missing, "aim swipe", 2},      {&missing, "drink Player", 1},
      {&missing, "knockout Player", 1}, {&missing, "end Lose", 1},       {&hitting, "drink Enemy", 1},
      {&hitting, "aim swipe", 2},       {&hitting, "knockout Enemy", 1}, {&hitting, "end Victory", 1},
      {&waiting, "end Lose", 1},
  };
  constexpr double kCompared = 4.0;  // game seconds after the step
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.scenario->name) + ": " + s.step);
    play(*s.scenario, 60 * 60);
    const std::vector<TraceEvent> baseline = events;
    const std::optional<TraceEvent> step = nth(baseline, s.step, s.occurrence);
    ASSERT_TRUE(step) << "the match without a pause has this step";
    const int stepFrame = static_cast<int>(step->time * 60 + 0.5);
    const std::vector<TraceEvent> expected = matchEvents(baseline, step->time + kCompared);
    for (int offset : {-8, -5, -2, -1, 0, 1, 2}) {
      SCOPED_TRACE("paused at " + std::to_string(offset) + " frames from the step");
      play(*s.scenario, stepFrame + offset + kPausedFrames + static_cast<int>(kCompared * 60) + 60, stepFrame + offset);
      EXPECT_EQ(matchEvents(events, step->time + kCompared), expected);
    }
  }
}

TEST_F(PauseTest, ADecidedMatchStaysDecidedThroughAPauseInTheGapOrOnItsScreen) {
  const struct {
    const Scenario* scenario;
    const char* end;
    GameFinish result;
  } endings[] = {{&missing, "end Lose", GameFinish::Lose},
                 {&hitting, "end Victory", GameFinish::Victory},
                 {&waiting, "end Lose", GameFinish::Lose}};
  for (const auto& e : endings) {
    play(*e.scenario, 60 * 30);
    const std::optional<TraceEvent> end = nth(events, e.end, 1);
    ASSERT_TRUE(end) << e.scenario->name;
    const int endFrame = static_cast<int>(end->time * 60 + 0.5);
    for (int offset : {-12, 10}) {  // in the gap before the screen, and on it
      SCOPED_TRACE(std::string(e.scenario->name) + ", paused at " + std::to_string(offset));
      play(*e.scenario, endFrame + offset + kPausedFrames + 60, endFrame + offset);
      // Throws tried every way, and the back key.
      const engine::Vec2 rack = centreOf(match().level->object());
      for (int i = 0; i < 5; ++i) {
        stepWithInput([&](engine::Input& input) { input.pointerDown(rack); });
        stepWithInput([&](engine::Input& input) { input.pointerUp({rack.x, rack.y - 300}); });
        stepWithInput([&](engine::Input& input) { input.keyDown(engine::Key::Escape); });
        stepSeconds(1);
      }
      EXPECT_EQ(ModelControl::gameFinish, e.result);
      EXPECT_FALSE(match().uiPlayViewController->PopUpSetting->isActive());
      EXPECT_EQ(countEvents("match", e.end), 1);
      const auto last =
          std::find_if(events.rbegin(), events.rend(), [](const TraceEvent& event) { return event.kind == "match"; });
      EXPECT_EQ(last->detail, e.end) << "nothing happens in the match after its result";
      EXPECT_EQ(
          std::count_if(events.begin(), events.end(),
                        [](const TraceEvent& event) { return event.detail.starts_with("AddScoreToLeaderboard"); }),
          1);
      EXPECT_FALSE(match().uiPlayViewController->BtnSetting->isActive()) << "the screen offers no pause";
    }
  }
}

TEST_F(PauseTest, TheBackKeyAndALostFocusPauseARunningMatchAndTheBackKeyResumesIt) {
  const Scenario idle{"a player who waits", DifficultyLevel::Easy, 1, false, true, 500, 0};
  play(idle, 30);
  const game::UIPopUpSetting& popUp = *match().uiPlayViewController->PopUpSetting;
  const auto back = [this] { stepWithInput([](engine::Input& input) { input.keyDown(engine::Key::Escape); }); };
  back();
  EXPECT_TRUE(popUp.isActive());
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::Pause);
  back();
  EXPECT_FALSE(popUp.isActive());
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::RunEnless);

  runtime().application().noteFocusLost();
  stepFrames(1);
  EXPECT_TRUE(popUp.isActive());
  stepSeconds(2);
  EXPECT_TRUE(popUp.isActive()) << "coming back leaves it open";
  EXPECT_EQ(runtime().time().timeScale, 0);
}
