/*
 * Ends a lost match on Easy 2, then opens the ranking board and the notices that the in-game
 * service screens draw over it. The fixture installs those screens and a player name before
 * EndGame, so the result has somewhere to go. What is on show is read mostly from the trace
 * events, and taps are aimed at rectangles found there, so a test clears the events only before it
 * opens something new. The network state set on the application decides whether the ranking button
 * does anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Runtime.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/services/InGameServiceScreens.h"
#include "game/support/GameTest.h"
#include "game/support/ShownUi.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIServiceBoard.h"
#include "game/ui/UIServiceNotice.h"

using game::GameFinish;
using game::ModelControl;

namespace {

// Counts sign-ins and requests for either screen in one total; activation and the reports leave it
// alone, so they cannot disturb the expected numbers.
class CountingAccount : public engine::GameServices {
 public:
  void activate() override {}
  void authenticate() override { ++calls; }
  void reportScore(const std::string&, std::int64_t) override {}
  void showLeaderboards() override { ++calls; }
  void reportAchievementProgress(const std::string&, double) override {}
  void incrementAchievement(const std::string&, int) override {}
  void showAchievements() override { ++calls; }
  int calls = 0;
};

// A lost match of Easy 2 whose best, 1234.75, has gone to the local board.
class ServiceBoardTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    startMatch(game::DifficultyLevel::Easy, 2);
    runtime().setServiceScreens(&screens_);
    runtime().localGameServices().setPlayerName("ann");
    ModelControl::SetHighScore(1234.75f);
    game::PagePlayController::Instance()->StopTimeRuning();
    ModelControl::gameFinish = GameFinish::Lose;
    game::PagePlayController::Instance()->EndGame(GameFinish::Lose);
    stepFrames(1);
  }
  void TearDown() override {
    runtime().setServiceScreens(nullptr);
    runtime().setGameServices(nullptr);
    GameTest::TearDown();
  }
  game::UIGameLoseController& lose() { return *game::PagePlayController::Instance()->UIGameLose; }
  bool boardOpen() { return runtime().world().findFirstActive<game::UIServiceBoard>() != nullptr; }
  // Gathers the table's texts in the order they were traced, with the five characters of "Cell "
  // cut off: "Cell ann" gives "ann". It covers everything since events was last cleared, not just
  // what is on screen now.
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const auto& event : events)
      if (event.kind == "label" && event.detail.starts_with("Cell ")) texts.push_back(event.detail.substr(5));
    return texts;
  }
  // Press and release go into separate steps, so each tap also moves the game on.
  void tap(engine::Vec2 at) {
    stepWithInput([at](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([at](engine::Input& input) { input.pointerUp(at); });
  }
  // Replays the trace to find the item's rectangle. An unknown name fails the test and yields {},
  // so the end iterator is never dereferenced.
  engine::Vec2 centreOf(const std::string& name) {
    const auto shown = game_testing::shownNow(events);
    const auto found = std::ranges::find(shown, name, &game_testing::Shown::name);
    EXPECT_NE(found, shown.end()) << name;
    if (found == shown.end()) return {};
    return {static_cast<float>(found->x + found->w / 2), static_cast<float>(found->y + found->h / 2)};
  }

  game::InGameServiceScreens screens_;
};

}  // namespace

TEST_F(ServiceBoardTest, RankingWithoutANetworkAsksNothingOfTheAccount) {
  CountingAccount account;
  runtime().setGameServices(&account);
  runtime().application().setReachability(engine::NetworkReachability::NotReachable);
  lose().OnBtnRanking();
  stepFrames(1);
  EXPECT_EQ(account.calls, 0);
  runtime().application().setReachability(engine::NetworkReachability::ViaCarrier);
  lose().OnBtnRanking();
  // Both calls come from the second press; the first, made without a network, left the total at 0.
  EXPECT_EQ(account.calls, 2);
}

TEST_F(ServiceBoardTest, TheBoardShowsTheReportedBestAsTheOwnRowAndClosesByItsButtonATapOutsideOrTheBackKey) {
  runtime().application().setReachability(engine::NetworkReachability::ViaLocalNetwork);
  const struct {
    const char* how;
    std::function<void()> close;
  } closers[] = {
      {"close button", [this] { tap(centreOf("Close")); }},
      {"tap outside the card",
       [this] {
         tap({540, 100});
       }},
      {"back key", [this] { stepWithInput([](engine::Input& input) { input.keyDown(engine::Key::Escape); }); }},
  };
  for (const auto& closer : closers) {
    SCOPED_TRACE(closer.how);
    // Every round reopens the board, and without this the texts of the round before would come
    // first and shift the row checked below.
    events.clear();
    lose().OnBtnRanking();
    stepFrames(1);
    ASSERT_TRUE(boardOpen());
    const auto texts = shownTexts();
    ASSERT_GE(texts.size(), 7u);  // the captions, then rank, player, score, date
    // Indexes 0 to 3 are the captions, so 4 to 6 are the first row's rank, player and score. The
    // best of 1234.75 is shown as 1234, without its fraction.
    EXPECT_EQ(std::vector(texts.begin() + 4, texts.begin() + 7), (std::vector<std::string>{"1", "ann", "1234"}));
    tap({540, 900});  // on the card: it stays
    EXPECT_TRUE(boardOpen());
    closer.close();
    stepFrames(1);
    EXPECT_FALSE(boardOpen());
  }
}

TEST_F(ServiceBoardTest, ANoticeShowsItsTextOverTheGameReplacesAnEarlierOneAndGoesAfterFourSeconds) {
  screens_.showNotice("Screenshot saved: /first.png");
  stepSeconds(2);
  screens_.showNotice("Screenshot saved: /second.png");
  stepFrames(1);
  const auto& components = runtime().world().components();
  // Counts notices among all the world's components, since finding an active one would not reveal
  // a second.
  EXPECT_EQ(std::ranges::count_if(components,
                                  [](const engine::Component* component) {
                                    return dynamic_cast<const game::UIServiceNotice*>(component) != nullptr;
                                  }),
            1);
  EXPECT_EQ(countEvents("label", "Text Screenshot saved: /second.png"), 1);
  // The first notice would have run out about two seconds after the replacement, so still being
  // shown at 3.9 proves that the second has its own full time.
  stepSeconds(3.9);
  EXPECT_NE(runtime().world().findFirstActive<game::UIServiceNotice>(), nullptr);
  stepSeconds(0.2);
  EXPECT_EQ(runtime().world().findFirstActive<game::UIServiceNotice>(), nullptr);
}

TEST_F(ServiceBoardTest, AViewTabAsksForItsViewAndAnEmptyViewKeepsItsTabs) {
  std::vector<std::size_t> asked;
  engine::ServiceTable table{"Leaderboard", {"#", "Player", "Score", "Date"}, {}, "No scores yet"};
  table.views = {"Day", "Week", "All"};
  // "All" is the view already open, yet its tab is expected to ask for view 2 like the others.
  table.view = 2;
  table.showView = [&asked](std::size_t view) { asked.push_back(view); };
  screens_.showTable(table);
  stepFrames(1);
  // The callback only records the index, so the board stays up and the next tab can still be found
  // in the trace.
  for (const char* tab : {"ViewDay", "ViewWeek", "ViewAll"}) tap(centreOf(tab));
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_TRUE(boardOpen());  // until the asked view replaces it
}
