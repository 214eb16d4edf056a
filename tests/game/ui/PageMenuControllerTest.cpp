/*
 * Runs the program's real scene list from the loading scene into the menu and works the menu by
 * tapping screen positions. The helpers turn layout offsets, measured from the screen's centre at
 * (540, 960), into taps, and the results are read from ModelControl, the menu's objects or the
 * service trace. The rules panel is open on the first visit, so tests that tap other buttons close
 * it first. A return to the menu passes through the loading scene again, so it needs the same
 * wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/GameServices.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "game/model/ModelControl.h"
#include "game/scenes/MenuLayout.h"
#include "game/support/GameTest.h"
#include "game/ui/Loading.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/SelectDifficultyLevel.h"
#include "game/ui/UIButton.h"

using game::DifficultyLevel;
using game::ModelControl;

class PageMenuControllerTest : public game_testing::GameTest {
 protected:
  // Waits out the loading scene and confirms that the menu is up before handing it over. The
  // reference is good for this visit only; after backToMenu, ask Instance() again.
  game::PageMenuController& openMenu() {
    stepSeconds(1.1);
    EXPECT_EQ(runtime().scenes().activeSceneName(), "Menu");
    return *game::PageMenuController::Instance();
  }

  // One frame lets the switch begin, then openMenu() waits through loading as on the first visit.
  void backToMenu() {
    game::Loading::SwitchScene(game::Scene::MainMenu);
    stepFrames(1);
    openMenu();
  }

  // A tap in pixels of the 1080 x 1920 test screen, counted up from its bottom.
  void tap(engine::Vec2 at) {
    // Press and release are fed in separate steps, so the button sees a finger go down and then
    // come up.
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
  }
  void tapCloseRule() { tap({540, 960 + (480 - 330)}); }
  // Index 1 is the middle button at x = 540; 0 and 2 lie one spacing to its left and right.
  void tapDifficulty(int index) {
    const engine::Vec2 middle = game::MenuLayout::difficultyButton.placement.position;
    tap({540 + game::MenuLayout::difficultySpacing * static_cast<float>(index - 1), 960 + middle.y});
  }
  void tapButton(const game::PanelLayout& button) {
    tap({540 + button.placement.position.x, 960 + button.placement.position.y});
  }

  // One flag per icon, in IconSelect's order: {false, false, true} means that only the Hard mark
  // is lit.
  static std::vector<bool> ticks(const game::PageMenuController& menu) {
    std::vector<bool> shown;
    for (const engine::ObjectRef& icon : menu.SelectDifficulty->IconSelect) shown.push_back(icon->activeSelf());
    return shown;
  }
};

TEST_F(PageMenuControllerTest, TheRulesPanelShowsUntilItIsClosedOnceInTheRun) {
  startScenes();
  game::PageMenuController* menu = &openMenu();
  EXPECT_TRUE(menu->Rule->activeSelf());
  tapCloseRule();
  EXPECT_FALSE(menu->Rule->activeSelf());
  // The flag is false once the panel has been closed, and the next visit to the menu keeps the
  // panel hidden.
  EXPECT_FALSE(ModelControl::isReadRule);
  backToMenu();
  menu = game::PageMenuController::Instance();
  EXPECT_FALSE(menu->Rule->activeSelf());
}

TEST_F(PageMenuControllerTest, EachDifficultyButtonMovesTheTickMarkAndRecordsTheChoice) {
  struct Case {
    int button;
    DifficultyLevel level;
    std::vector<bool> ticks;
  };
  // Hard goes first because the scene opens on Easy: every tap then has to change both the choice
  // and the mark.
  const Case cases[] = {{2, DifficultyLevel::Hard, {false, false, true}},
                        {1, DifficultyLevel::Medium, {false, true, false}},
                        {0, DifficultyLevel::Easy, {true, false, false}}};
  startScenes();
  game::PageMenuController& menu = openMenu();
  EXPECT_EQ(ticks(menu), (std::vector<bool>{true, false, false})) << "the scene opens with the Easy mark";
  tapCloseRule();
  for (const Case& c : cases) {
    tapDifficulty(c.button);
    EXPECT_EQ(ModelControl::difficultyLevel, c.level) << c.button;
    EXPECT_EQ(ticks(menu), c.ticks) << c.button;
  }
}

TEST_F(PageMenuControllerTest, TheDifficultyIsEasyAgainOnEveryVisitAndStartLoadsItsRecord) {
  startScenes();
  openMenu();
  tapCloseRule();
  tapDifficulty(2);
  ASSERT_EQ(ModelControl::difficultyLevel, DifficultyLevel::Hard);
  // Hard is left selected on purpose, so the Easy found after the return can only come from the
  // new visit.
  backToMenu();
  EXPECT_EQ(ModelControl::difficultyLevel, DifficultyLevel::Easy);
  tap({540, 960 - 80});
  // The record is there once start has been tapped; the assertion guards the two dereferences
  // after it.
  ASSERT_TRUE(ModelControl::dataLevel);
  EXPECT_EQ(ModelControl::dataLevel->GetDifficulty(), DifficultyLevel::Easy);
  EXPECT_EQ(ModelControl::dataLevel->GetLevelRun(), 1);
}

TEST_F(PageMenuControllerTest, TheHighScoreShowsTheStoredNumberOrZero) {
  const std::pair<std::optional<float>, std::string> cases[] = {
      {std::nullopt, "0"}, {1234.5f, "1234.5"}, {20000, "20000"}};
  for (const auto& [stored, shown] : cases) {
    // Each round starts from reset state, so the first case, which stores nothing, shows "0" and
    // no score carries over to the next.
    ModelControl::ResetToStartValues();
    if (stored) ModelControl::SetHighScore(*stored);
    startScenes();
    EXPECT_EQ(openMenu().HighScore->text(), shown);
  }
}

TEST_F(PageMenuControllerTest, TheAccountsButtonsSignInAndShowTheirScreenOnlyWithANetwork) {
  struct Case {
    game::PanelLayout button;
    const char* screen;
  };
  const Case cases[] = {{game::MenuLayout::leaderBoardButton, "ShowLeaderboardsUI"},
                        {game::MenuLayout::achievementsButton, "ShowAchievementsUI"}};
  startScenes();
  openMenu();
  tapCloseRule();
  for (const Case& c : cases) {
    for (const auto network :
         {engine::NetworkReachability::NotReachable, engine::NetworkReachability::ViaLocalNetwork}) {
      // Counts are per press: without this, the second button's offline round would still see the
      // sign-in of the first button's online round.
      events.clear();
      runtime().application().setReachability(network);
      tapButton(c.button);
      const int expected = network == engine::NetworkReachability::NotReachable ? 0 : 1;
      EXPECT_EQ(countEvents("service", "SignIn"), expected) << c.screen;
      EXPECT_EQ(countEvents("service", c.screen), expected) << c.screen;
    }
  }
}

namespace {

// An account on a game server whose today's challenge is `daily`, handed
// over at a frame's start as a real one does.
class DailyAccount : public engine::GameServices {
 public:
  explicit DailyAccount(engine::DailyChallenge daily) : daily_(std::move(daily)) {}
  // Answers a waiting request once. The callback is taken out of asked_ before it is called, so a
  // new request made inside it would be kept for the next delivery.
  void deliver() override {
    if (asked_) std::exchange(asked_, nullptr)(daily_);
  }
  // Only stores the callback; the menu gets its answer later, through deliver().
  void askDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown) override { asked_ = shown; }
  void activate() override {}
  void authenticate() override {}
  void reportScore(const std::string&, std::int64_t) override {}
  void showLeaderboards() override { ++boardsShown; }
  // Counts the request and reports it as taken, so no match has to start.
  bool playDaily() override {
    ++dailyPlayed;
    return true;
  }
  void reportAchievementProgress(const std::string&, double) override {}
  void incrementAchievement(const std::string&, int) override {}
  void showAchievements() override {}
  int boardsShown = 0;
  int dailyPlayed = 0;

 private:
  engine::DailyChallenge daily_;
  std::function<void(const engine::DailyChallenge&)> asked_;
};

}  // namespace

TEST_F(PageMenuControllerTest, TheDailyButtonShowsTodaysLevelPlaysItOnceThenOpensTheBoardsAndIsHiddenOffline) {
  startScenes();
  EXPECT_FALSE(openMenu().btnDaily->object().activeSelf());  // the local account has no challenge

  const struct {
    engine::DailyChallenge daily;
    const char* caption;
    bool played;  // today, so the button opens the boards
  } cases[] = {{{"Medium", 5, 0}, "Daily: Medium 5", false}, {{"Hard", 2, 3}, "Daily: Hard 2, rank 3", true}};
  for (const auto& c : cases) {
    DailyAccount account(c.daily);
    runtime().setGameServices(&account);
    // The account is installed first, so that the menu built on this visit is the one that asks it
    // for the challenge.
    backToMenu();
    game::PageMenuController& menu = *game::PageMenuController::Instance();
    ASSERT_TRUE(menu.btnDaily->object().activeSelf()) << c.caption;
    // The caption is a label on the button's first child, not on the button itself.
    EXPECT_EQ(menu.btnDaily->object().child(0)->getComponent<engine::TextLabel>()->text(), c.caption);
    tapButton(game::MenuLayout::dailyButton);
    EXPECT_EQ(account.boardsShown, c.played ? 1 : 0) << c.caption;
    EXPECT_EQ(account.dailyPlayed, c.played ? 0 : 1) << c.caption;
    // The account lives only for this round, so the runtime must let go of it before the loop body
    // ends.
    runtime().setGameServices(nullptr);
  }
}
