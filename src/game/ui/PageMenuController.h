// The menu's controller: the high score, the rules panel shown until it is
// closed once a run, the difficulty choice, the leaderboard, and the start
// of a match of the chosen difficulty's current level (with a notice when
// its record cannot be used); online, today's challenge with the player's
// rank once played, whose button opens the boards, the challenge of a
// friend to the chosen level, and the player's matches by link.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/TextLabel.h"
#include "game/model/LevelProgress.h"

namespace game {

class SelectDifficultyLevel;
class UIButton;
class UIPopUpSetting;

class PageMenuController : public engine::Singleton<PageMenuController> {
 public:
  engine::Ref<engine::TextLabel> HighScore;
  engine::Ref<UIButton> btnStart;
  engine::Ref<UIButton> btnContinue;  // at the furthest level reached, named on it
  engine::Ref<UIButton> btnEasy;
  engine::Ref<UIButton> btnMedium;
  engine::Ref<UIButton> btnHard;
  engine::Ref<UIButton> btnLeaderBoard;
  engine::Ref<UIButton> btnAchievements;
  engine::Ref<UIButton> btnCloseRule;
  engine::Ref<UIButton> btnSetting;
  engine::Ref<UIButton> btnDaily;      // hidden until a game server names today's challenge
  engine::Ref<UIButton> btnChallenge;  // hidden until a game server answers
  engine::Ref<UIButton> btnMatches;    // hidden until a game server names some of the player's matches
  engine::ObjectRef Rule;
  engine::Ref<UIPopUpSetting> popUpSetting;
  engine::Ref<SelectDifficultyLevel> SelectDifficulty;  // found at set-up
  engine::Ref<engine::TextLabel> textNotice;            // why a match could not start

  void SetupData();
  void BtnClickEasy();
  void BtnClickMedium();
  void BtnClickHard();
  void BtnOnCloseRule();
  void LeaderBoard();
  void Achievements();
  void OnShowPopUpSetting();
  void BtnStartGame();
  void BtnContinue();
  // A match by link of the chosen difficulty and level, with the stored control.
  void ChallengeFriend();
  // A match of `place`, or the notice saying why it could not start.
  void StartLevel(LevelPlace place);
  // The practice table at the furthest level reached.
  void StartPractice();

 protected:
  void onStart() override { SetupData(); }
  // The back key closes the pop-up; with nothing open it does nothing here.
  void onUpdate() override;
};

}  // namespace game
