/*
 * Builds the two screens that end a match as object trees under the canvas and links them to the
 * match controller. Each screen's controller sits on the object of its own panel, and the labels,
 * pictures and buttons hang under that object, so switching it off hides the lot. Creation order
 * matters, because later children draw over earlier ones. Each screen is switched off only after
 * its references are set.
 */
#include "game/scenes/PlaySceneEndScreens.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/NativeShareScript.h"
#include "game/ui/ScreenEntrance.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/WinCelebration.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::World;
using L = PlayLayout;

// The background follows ModelControl::LevelRun as it stands during the build, so the level has to
// be set before this runs.
UIGameWinController& createWinScreen(World& world, SceneObject& canvas) {
  engine::UiImage& background = createPanel(world, canvas, "UIGameWin", L::endScreen);
  SceneObject& screen = background.object();
  auto& win = screen.addComponent<UIGameWinController>();
  auto& celebration = screen.addComponent<WinCelebration>();
  celebration.Rays = createOverlayPicture(world, screen, "Rays", L::winRays, "UI/WinRays").object();
  // The remainder deals the pictures out in turn: with three pictures, pieces 0 to 4 would take 0,
  // 1, 2, 0, 1. The picture list must not be empty, since a remainder by zero is undefined.
  for (int piece = 0; piece < L::confettiPieces; ++piece)
    celebration.Confetti.push_back(
        createOverlayPicture(world, screen, "Confetti", L::confetti,
                             L::confettiPictures[static_cast<std::size_t>(piece) % L::confettiPictures.size()])
            .object());
  SceneObject& content = world.createObject("Content", &screen);
  celebration.Pictures = content;
  // Level numbers start at 1 in both the object names and the picture paths, so each level needs
  // its own GameWin/Picture_Level_N.
  for (int level = 1; level <= kLevelsPerDifficulty; ++level)
    createOverlayPicture(world, content, "Level_" + std::to_string(level), L::winPicture,
                         "GameWin/Picture_Level_" + std::to_string(level));
  // After the pictures, so the dropping trophy passes behind the title.
  createLabel(world, screen, "Title", L::winTitle, "YOU WIN!");
  createLabel(world, screen, "ScoreCaption", L::winScoreCaption, "Best score");
  win.Score = createLabel(world, screen, "Score", L::winScore);
  win.BtnNextLevel = createButton(world, screen, "BtnNextLevel", L::nextLevelButton, "Next level", L::buttonCaptionSize,
                                  "UI/IconNext");
  win.Background = background;
  background.sprite = UIGameWinController::LevelBackground(ModelControl::LevelRun);
  win.Content = content;
  screen.setActive(false);
  return win;
}

// Row 0 stands at loseFirstButtonY and row 2 two steps from it. The row also indexes
// loseButtonPictures without a check, so a further button needs a further picture there.
PanelLayout loseButton(int row) {
  const float y = L::loseFirstButtonY + L::loseButtonStep * static_cast<float>(row);
  return {.placement = kMiddle.at(0, y).sized(L::loseButtonSize.x, L::loseButtonSize.y),
          .color = kUntinted,
          .picture = L::loseButtonPictures[static_cast<std::size_t>(row)]};
}

UIGameLoseController& createLoseScreen(World& world, SceneObject& canvas) {
  SceneObject& screen = createPanel(world, canvas, "UIGameLose", L::loseScreen).object();
  auto& lose = screen.addComponent<UIGameLoseController>();
  auto& entrance = screen.addComponent<ScreenEntrance>();
  // Registers the label with the entrance and gives the same label back, so a call can wrap
  // createLabel inside an assignment.
  auto enter = [&entrance](engine::TextLabel& label, engine::Vec2 from, float delay) -> engine::TextLabel& {
    entrance.Pieces.push_back({label.object(), from, delay});
    return label;
  };
  // The title drops in, the scores slide in from either side; the buttons
  // stay where they are, so a tap finds them at once.
  enter(createLabel(world, screen, "Title", L::loseTitle, "YOU LOSE"), L::loseTitleFrom, 0);
  // Caption and number share one start and one delay, so they travel as a pair.
  enter(createLabel(world, screen, "ScoreCaption", L::loseScoreCaption, "Score"), L::loseScoreFrom, L::loseScoreDelay);
  lose.Score = enter(createLabel(world, screen, "Score", L::loseScore), L::loseScoreFrom, L::loseScoreDelay);
  enter(createLabel(world, screen, "HighScoreCaption", L::highScoreCaption, "High score"), L::loseHighScoreFrom,
        L::loseHighScoreDelay);
  lose.HighScore =
      enter(createLabel(world, screen, "HighScore", L::highScore), L::loseHighScoreFrom, L::loseHighScoreDelay);
  lose.BtnReplay =
      createButton(world, screen, "BtnReplay", loseButton(0), "Replay", L::buttonCaptionSize, "UI/IconReplay");
  lose.BtnShare = createButton(world, screen, "BtnShare", loseButton(1), "Share", L::buttonCaptionSize, "UI/IconShare");
  lose.BtnRanking =
      createButton(world, screen, "BtnRanking", loseButton(2), "Ranking", L::buttonCaptionSize, "UI/IconLeaderboard");
  lose.BtnMainMenu =
      createButton(world, screen, "BtnMainMenu", loseButton(3), "Main menu", L::buttonCaptionSize, "UI/IconHome");
  screen.setActive(false);
  return lose;
}

}  // namespace

// The two service objects stand at the root instead of under a screen, so hiding a screen leaves
// them active.
void createEndScreens(World& world, SceneObject& canvas, PagePlayController& match) {
  match.UIGameWin = createWinScreen(world, canvas);
  match.UIGameLose = createLoseScreen(world, canvas);
  world.createObject("GooglePlayManager").addComponent<GooglePlayManager>();
  world.createObject("NativeShareScript").addComponent<NativeShareScript>();
}

}  // namespace game
