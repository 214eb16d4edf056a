/*
 * Builds the menu scene in code: a canvas receives panels, labels and buttons at the places
 * MenuLayout gives, and the ones the menu works with are stored in a single PageMenuController.
 * The two helpers each build one group of widgets and fill in their share of that controller, so
 * it has to exist before they are called. The order of creation on the canvas is also the drawing
 * order, so whatever must cover the menu is built after it.
 */
#include "game/scenes/MenuScene.h"

#include <array>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/LevelChoiceScreen.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SettingsPopUp.h"
#include "game/scenes/TwoPlayerSetupScreen.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/SelectDifficultyLevel.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"

namespace game {
namespace {

using L = MenuLayout;

// The real rules: a match is won on the opponent's drink gauge, not on
// an empty rack.
constexpr std::array<const char*, 5> kRuleLines{
    "Toss your ball into the opponent's cups.", "Each hit makes them drink.",
    "Fill their gauge before yours fills!",     "Hits in a row build up a combo.",
    "Win before the clock runs out.",
};

// The title, the lines and the button are children of the card, so their places are measured from
// the card and they show or hide together with it through menu.Rule.
void buildRule(engine::World& world, engine::SceneObject& canvas, PageMenuController& menu) {
  engine::UiImage& rule = createPanel(world, canvas, "Rule", L::rule);
  createLabel(world, rule.object(), "Title", L::ruleTitle, "How to play");
  for (std::size_t i = 0; i < kRuleLines.size(); ++i) {
    LabelLayout line = L::ruleLine;
    // The layout is copied and only y changes: the five lines land at 205, 110, 15, -80 and -175.
    // The step of 95 just clears the line height of 90. A sixth line would land at -270 and run
    // into the close button at -320.
    line.placement.position.y = L::ruleLineTop - L::ruleLineSpacing * static_cast<float>(i);
    createLabel(world, rule.object(), "Line", line, kRuleLines[i]);
  }
  menu.btnCloseRule = createButton(world, rule.object(), "btnCloseRule", L::closeRuleButton, "Got it", L::captionSize);
  menu.Rule = rule.object();
}

// One index ties everything together: 0 is Easy, 1 Medium, 2 Hard, for the caption, the button and
// the entry in IconSelect. Changing the order of the captions means changing the assignments at
// the end as well.
void buildDifficulty(engine::World& world, engine::SceneObject& canvas, PageMenuController& menu) {
  auto& select = world.createObject("SelectDifficultyLevel").addComponent<SelectDifficultyLevel>();
  const std::array<const char*, 3> captions{"Easy", "Medium", "Hard"};
  std::array<UIButton*, 3> buttons{};
  for (int i = 0; i < 3; ++i) {
    // i - 1 centres the row, giving x = -340, 0 and 340. With buttons 310 wide that leaves gaps of
    // 30.
    UIButton& button = createButton(world, canvas, std::string("btn") + captions[i],
                                    L::difficultyButton.at(L::difficultySpacing * static_cast<float>(i - 1),
                                                           L::difficultyButton.placement.position.y),
                                    captions[i], L::captionSize);
    // The tick must be a child of its button, because its layout is anchored to the parent's top
    // right corner.
    engine::UiImage& tick = createPanel(world, button.object(), "IconSelect", L::tick);
    // The tick overlaps the button's corner, and would otherwise take a press meant for the
    // button.
    tick.receivesPointer = false;
    // The scene opens at Easy, so only its mark shows at first.
    tick.object().setActive(i == 0);
    select.IconSelect[i] = tick.object();
    buttons[i] = &button;
  }
  menu.btnEasy = *buttons[0];
  menu.btnMedium = *buttons[1];
  menu.btnHard = *buttons[2];
}

}  // namespace

void buildMenuScene(engine::World& world) {
  engine::SceneObject& canvas = createCanvas(world);
  createPanel(world, canvas, "Background", L::background).receivesPointer = false;
  createPanel(world, canvas, "Logo", L::logo).receivesPointer = false;
  createLabel(world, canvas, "HighScoreCaption", L::highScoreCaption, "High score");
  // Created without text, like the notice further down; the controller gets a reference to each.
  engine::TextLabel& highScore = createLabel(world, canvas, "HighScore", L::highScore);
  createLabel(world, canvas, "DifficultyCaption", L::difficultyCaption, "Difficulty");

  auto& menu = world.createObject("PageMenuController").addComponent<PageMenuController>();
  buildDifficulty(world, canvas, menu);
  menu.btnStart = createButton(world, canvas, "btnStart", L::startButton, "Start", L::startCaptionSize);
  menu.btnContinue = createButton(world, canvas, "btnContinue", L::continueButton, "Continue", L::captionSize);
  menu.btnLeaderBoard = createButton(world, canvas, "btnLeaderBoard", L::leaderBoardButton, "Leaderboard",
                                     L::captionSize, "UI/IconLeaderboard");
  // The empty caption leaves the round button with its icon alone.
  menu.btnAchievements =
      createButton(world, canvas, "btnAchievements", L::achievementsButton, "", L::captionSize, "UI/IconAchievements");
  world.createObject("GooglePlayManager").addComponent<GooglePlayManager>();
  menu.textNotice = createLabel(world, canvas, "Notice", L::notice);
  menu.btnDaily = createButton(world, canvas, "btnDaily", L::dailyButton, "Daily challenge", L::dailyCaptionSize);
  menu.btnChallenge =
      createButton(world, canvas, "btnChallenge", L::challengeButton, "Challenge a friend", L::dailyCaptionSize);
  menu.btnMatches = createButton(world, canvas, "btnMatches", L::matchesButton, "Matches", L::dailyCaptionSize);
  menu.HighScore = highScore;
  menu.btnSetting =
      createButton(world, canvas, "btnSetting", L::settingButton, "Settings", L::captionSize, "UI/IconSettings");
  // Built after the buttons because the card, spanning y = 30 to 930, overlaps the difficulty row
  // at 120 and the online buttons at 880 and has to lie over them.
  buildRule(world, canvas, menu);
  createTwoPlayerSetup(world, canvas);
  createLevelChoice(world, canvas);
  menu.popUpSetting = buildSettingsPopUp(world, canvas, false);
  createDebuggerWindow(world);
  createInterfaceSounds(world, true);
}

}  // namespace game
