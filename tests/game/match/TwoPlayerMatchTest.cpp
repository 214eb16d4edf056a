#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "game/match/PagePlayController.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/opponent/EnemyController.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PlayerController.h"
#include "game/support/GameTest.h"
#include "game/ui/TurnCard.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/UITwoPlayerResult.h"

using game::ModelControl;

namespace {

// What the table shows: each rack's standing cups, each gauge, each name.
struct Table {
  std::vector<bool> bottomCups, topCups;
  float bottomGauge = 0, topGauge = 0;
  std::string bottomName, topName;
};

std::vector<bool> standing(const engine::SceneObject& cups) {
  std::vector<bool> shown;
  shown.reserve(static_cast<std::size_t>(cups.childCount()));
  for (int i = 0; i < cups.childCount(); ++i) shown.push_back(cups.child(i)->activeSelf());
  return shown;
}

Table look() {
  const game::PagePlayController& match = *game::PagePlayController::Instance();
  const engine::SceneObject& rack = *match.ListCupContent->child(0);  // the six-cup set of Easy 1
  return {standing(*rack.child(1)),          standing(*rack.child(0)),      match.Player->ImgToxic->fillAmount,
          match.Enemy->ImgToxic->fillAmount, match.Player->Caption->text(), match.level->text()};
}

}  // namespace

class TwoPlayerMatchTest : public game_testing::GameTest {
 protected:
  TwoPlayerMatchTest() {
    game::TwoPlayerSetup setup;
    setup.names = {"Ann", "Bo"};
    setup.controlModes = {1, 2};  // Ann swipes, Bo plays the aim bars
    ModelControl::twoPlayers = setup;
  }
  game::PagePlayController& match() { return *game::PagePlayController::Instance(); }
  game::TwoPlayerTurns& turns() { return *game::TwoPlayerTurns::Instance(); }
  bool ended() { return turns().Result->object().activeSelf(); }

  // Frames played by each side's model while its side is up, until the
  // match ends or `until` says so.
  template <class Until>
  void play(Until until) {
    std::array<game::AutoPlayer, 2> models{game::AutoPlayer(0.9f, 3), game::AutoPlayer(0.6f, 4)};
    for (int frame = 0; frame < 60 * 510 && !ended() && !until(); ++frame) {
      const int side = turns().Thrower();
      stepWithInput([&](engine::Input& input) { models[static_cast<std::size_t>(side)].feed(input); });
      onFrame();
    }
  }
  virtual void onFrame() {}

  std::vector<std::string> matchLines() const {
    std::vector<std::string> lines;
    for (const auto& event : events)
      if (event.kind == "match") lines.push_back(event.detail);
    return lines;
  }
};

class WholeTwoPlayerMatchTest : public TwoPlayerMatchTest {
 protected:
  // The table in the last frame, and at each turn the one before it turned.
  void onFrame() override {
    const bool card = turns().Card->Shown();
    if (card && !cardBefore) turned.push_back({last, look()});
    cardBefore = card;
    last = look();
  }
  struct Turn {
    Table before, after;
  };
  std::vector<Turn> turned;
  Table last;
  bool cardBefore = true;  // the first card is up from the first frame
};

TEST_F(WholeTwoPlayerMatchTest, TurnsAlternateWithTheTableTurnedToTheThrowerUntilOneSideIsOut) {
  startMatch(game::DifficultyLevel::Easy, 1);
  ASSERT_TRUE(turns().Card->Shown());
  EXPECT_EQ(turns().Card->Title->text(), "Ann's turn");
  last = look();
  play([] { return false; });
  ASSERT_TRUE(ended());

  // Every turn is announced, aimed with its side's control and thrown by
  // that side; a hit makes the other side drink.
  std::string side;
  int turnsTaken = 0;
  std::array<int, 2> drinks{};
  for (const std::string& line : matchLines()) {
    if (line.starts_with("turn ")) {
      const std::string next = line.substr(5);
      EXPECT_NE(next, side) << "turns alternate";
      side = next;
      ++turnsTaken;
    } else if (line.starts_with("aim ")) {
      EXPECT_EQ(line, side == "One" ? "aim swipe" : "aim bars");
    } else if (line.starts_with("throw ")) {
      EXPECT_EQ(line, "throw " + side);
    } else if (line.starts_with("drink ")) {
      EXPECT_EQ(line, std::string("drink ") + (side == "One" ? "Two" : "One"));
      ++drinks[line == "drink One" ? 0 : 1];
    }
  }
  EXPECT_GT(turnsTaken, 4);
  EXPECT_GT(drinks[0] + drinks[1], 6);

  // At each turn the racks, the gauges and the names change places.
  ASSERT_EQ(static_cast<int>(turned.size()), turnsTaken - 1);
  for (const Turn& turn : turned) {
    EXPECT_EQ(turn.after.bottomCups, turn.before.topCups);
    EXPECT_EQ(turn.after.topCups, turn.before.bottomCups);
    EXPECT_FLOAT_EQ(turn.after.bottomGauge, turn.before.topGauge);
    EXPECT_FLOAT_EQ(turn.after.topGauge, turn.before.bottomGauge);
    EXPECT_EQ(turn.after.bottomName, turn.before.topName);
    EXPECT_EQ(turn.after.topName, turn.before.bottomName);
  }

  // The thrower knocked the other out: the top gauge is full, the result
  // names the thrower, and neither a score nor an achievement goes to the
  // services, which only started.
  const std::vector<std::string> lines = matchLines();
  const std::string winner = side;
  const std::string loser = side == "One" ? "Two" : "One";
  EXPECT_EQ(lines.back(), "end " + winner);
  EXPECT_EQ(lines[lines.size() - 2], "knockout " + loser);
  EXPECT_FLOAT_EQ(match().Enemy->ImgToxic->fillAmount, 1.0f);
  EXPECT_EQ(turns().Result->Title->text(), (winner == "One" ? "Ann" : "Bo") + std::string(" wins!"));
  EXPECT_FALSE(match().UIGameWin->object().activeSelf());
  EXPECT_FALSE(match().UIGameLose->object().activeSelf());
  for (const auto& event : events) {
    if (event.kind == "service") {
      EXPECT_EQ(event.detail, "Activate");
    }
  }
}

TEST_F(TwoPlayerMatchTest, WhenTheClockRunsOutTheSideThatDrankLessWins) {
  const struct {
    const char* drinkFirst;  // played until this line, or none
    const char* end;
  } cases[] = {{nullptr, "end Draw"}, {"drink Two", "end One"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    events.clear();
    ModelControl::gameFinish = game::GameFinish::None;
    startMatch(game::DifficultyLevel::Easy, 1);
    if (c.drinkFirst != nullptr) play([&] { return countEvents("match", c.drinkFirst) > 0; });
    match().timeRunCurrent = 2;
    stepSeconds(3);
    EXPECT_EQ(matchLines().back(), c.end);
    EXPECT_TRUE(ended());
    EXPECT_EQ(turns().Result->Title->text(), c.drinkFirst != nullptr ? "Ann wins!" : "A draw!");
  }
}
