/*
 * Sets up a match for two from the menu's card and checks what reaches ModelControl and the match.
 * Buttons are looked up by name in the recorded events and tapped at their centre. The first case
 * fills in the card and starts the match; the second begins with a stored setup, as after such a
 * match, and shows that the plain start button then plays alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/support/ShownUi.h"

using game::ModelControl;

// The menu's card, tapped where the trace says its buttons are.
class UITwoPlayerSetupTest : public game_testing::GameTest {
 protected:
  // Taps the first shown item of that name, at its corner plus half its size. If there is none,
  // the failure is recorded and the test goes on.
  void tap(const std::string& name) {
    for (const game_testing::Shown& item : game_testing::shownNow(events)) {
      if (item.name != name) continue;
      const engine::Vec2 at{static_cast<float>(item.x + item.w / 2), static_cast<float>(item.y + item.h / 2)};
      stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
      stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
      return;
    }
    ADD_FAILURE() << name << " is not shown";
  }
  bool shown(const std::string& name) const {
    for (const game_testing::Shown& item : game_testing::shownNow(events))
      if (item.name == name) return true;
    return false;
  }
};

TEST_F(UITwoPlayerSetupTest, TheCardSetsEachPlayersNameAndControlAndTheLevelAndStartsTheirMatch) {
  ModelControl::isReadRule = false;
  startScenes();
  stepSeconds(1.1);
  tap("btnTwoPlayers");
  ASSERT_TRUE(shown("btnPlayTwo"));
  tap("btnBackTwo");
  EXPECT_FALSE(shown("btnPlayTwo"));
  tap("btnTwoPlayers");
  // Counted before the control is changed, so the check below can ask for exactly one more.
  const int barsCaptions = countEvents("label", "Caption Aim bars");  // the settings' choice has one too
  tap("btnControl2");
  tap("btnLevel");
  // Side two types a name, with a slip taken back.
  tap("btnName2");
  // B, O and X are typed and X is deleted. The first letter stays a capital and the next becomes
  // small, giving "Bo".
  for (const char* key : {"KeyB", "KeyO", "KeyX", "KeyDel"}) tap(key);
  tap("btnNameDone");
  EXPECT_EQ(countEvents("label", "Caption Bo"), 1);
  EXPECT_EQ(countEvents("label", "Caption Aim bars"), barsCaptions + 1);
  EXPECT_EQ(countEvents("label", "Caption Level 2"), 1);
  tap("btnPlayTwo");
  stepSeconds(2.5);
  // The next lines dereference the setup, so the case ends here if there is none.
  ASSERT_TRUE(ModelControl::twoPlayers);
  // Index 0 is side one, whose control and name were left as they were; only side two was switched
  // to mode 2.
  EXPECT_EQ(ModelControl::twoPlayers->controlModes[0], 1);
  EXPECT_EQ(ModelControl::twoPlayers->controlModes[1], 2);
  EXPECT_EQ(ModelControl::twoPlayers->names[0], "Player 1");
  EXPECT_EQ(ModelControl::twoPlayers->names[1], "Bo");
  EXPECT_EQ(countEvents("match", "start Easy 2"), 1);
  EXPECT_EQ(countEvents("match", "turn One"), 1);
  EXPECT_EQ(countEvents("label", "TurnCardTitle Player 1's turn"), 1);
}

TEST_F(UITwoPlayerSetupTest, TwoPlayersBackAtTheMenuFindTheirCardOpenAndItsStartPlaysASingleMatch) {
  ModelControl::isReadRule = false;
  game::TwoPlayerSetup players;
  players.names = {"Ann", "Bo"};
  // Stored before the scenes start, because the menu looks for it when it opens.
  ModelControl::twoPlayers = players;
  startScenes();
  stepSeconds(1.1);
  EXPECT_TRUE(shown("btnPlayTwo"));
  EXPECT_EQ(countEvents("label", "Caption Ann"), 1);
  EXPECT_EQ(countEvents("label", "Caption Bo"), 1);
  // The menu has taken the setup out again. Left in place, it could turn the next start into a
  // match for two.
  EXPECT_FALSE(ModelControl::twoPlayers);
  tap("btnBackTwo");
  tap("btnStart");
  stepSeconds(2.5);
  EXPECT_EQ(countEvents("match", "start Easy 1"), 1);
  // A match for two records "turn One", as in the case above, so none here means a single match.
  EXPECT_EQ(countEvents("match", "turn One"), 0);
}
