/*
 * Wires the main menu's buttons and starts matches from it. The choice lives in ModelControl, in
 * difficultyLevel, LevelRun and practice, so the ways to start a match first set those and then
 * meet in BtnStartGame, which reads them. Online features begin hidden and are revealed by
 * callbacks when the game services answer. SetupData must run before the difficulty buttons are
 * used, since it finds SelectDifficulty.
 */
#include "game/ui/PageMenuController.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/model/LevelProgress.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/Loading.h"
#include "game/ui/SelectDifficultyLevel.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"

namespace game {
namespace {

// A rank of 0 means not yet played. Hard, level 3 and rank 7 give "Daily: Hard 3, rank 7"; with
// rank 0 the text stops at "Daily: Hard 3".
std::string dailyCaption(const engine::DailyChallenge& daily) {
  std::string caption = "Daily: " + daily.difficulty + " " + std::to_string(daily.level);
  if (daily.rank > 0) caption += ", rank " + std::to_string(daily.rank);
  return caption;
}

}  // namespace

void PageMenuController::SetupData() {
  // True means the rules are still to be shown; closing them flips it, so a later menu in the same
  // run opens without the panel.
  Rule->setActive(ModelControl::isReadRule);
  HighScore->setText(FormatGeneral(ModelControl::GetHighScore()));
  SelectDifficulty = engine::Runtime::current().world().findFirstActive<SelectDifficultyLevel>();
  // The menu starts from Easy with practice off, whatever the last match used; LevelRun is left as
  // it was.
  ModelControl::difficultyLevel = DifficultyLevel::Easy;
  ModelControl::practice = false;
  textNotice->setText("");
  btnStart->SetUpEvent([this] { BtnStartGame(); });
  const LevelPlace furthest = LevelProgress::Furthest();
  if (engine::SceneObject* caption = btnContinue->object().child(0))
    if (auto* text = caption->getComponent<engine::TextLabel>())
      text->setText("Continue " + std::string(DifficultyLevelName(furthest.difficulty)) + " " +
                    std::to_string(furthest.level));
  btnContinue->SetUpEvent([this] { BtnContinue(); });
  btnEasy->SetUpEvent([this] { BtnClickEasy(); });
  btnMedium->SetUpEvent([this] { BtnClickMedium(); });
  btnHard->SetUpEvent([this] { BtnClickHard(); });
  btnCloseRule->SetUpEvent([this] { BtnOnCloseRule(); });
  btnLeaderBoard->SetUpEvent([this] { LeaderBoard(); });
  btnAchievements->SetUpEvent([this] { Achievements(); });
  btnSetting->SetUpEvent([this] { OnShowPopUpSetting(); });
  // The default handler opens the boards; the answer below replaces it only when today's attempt
  // is unplayed.
  btnDaily->SetUpEvent([this] { LeaderBoard(); });
  btnDaily->object().setActive(false);
  btnChallenge->SetUpEvent([this] { ChallengeFriend(); });
  btnChallenge->object().setActive(false);
  btnMatches->SetUpEvent([] { engine::Runtime::current().gameServices().showFriendMatches(); });
  btnMatches->object().setActive(false);
  // The callback holds the button references rather than this menu, and tests each one when the
  // answer arrives. A count of 0 still reveals the challenge button but keeps the matches button
  // hidden.
  if (ModelControl::HaveInternet())
    engine::Runtime::current().gameServices().askFriendMatches(
        [challenge = btnChallenge, matches = btnMatches](std::size_t count) {
          if (challenge) challenge->object().setActive(true);
          if (matches) matches->object().setActive(count > 0);
        });
  if (ModelControl::HaveInternet())
    // The menu may be gone when the answer comes.
    GooglePlayManager::Instance()->AskDailyChallenge([button = btnDaily](const engine::DailyChallenge& daily) {
      if (!button) return;
      button->object().child(0)->getComponent<engine::TextLabel>()->setText(dailyCaption(daily));
      button->object().setActive(true);
      // Played today: it shows the boards, with the player's rank; else it
      // plays the day's one ranked attempt.
      if (daily.rank == 0) button->SetUpEvent([] { engine::Runtime::current().gameServices().playDaily(); });
    });
}

void PageMenuController::BtnClickEasy() { SelectDifficulty->SetupData(DifficultyLevel::Easy); }
void PageMenuController::BtnClickMedium() { SelectDifficulty->SetupData(DifficultyLevel::Medium); }
void PageMenuController::BtnClickHard() { SelectDifficulty->SetupData(DifficultyLevel::Hard); }

void PageMenuController::BtnOnCloseRule() {
  ModelControl::isReadRule = !ModelControl::isReadRule;
  Rule->setActive(false);
}

void PageMenuController::LeaderBoard() {
  if (!ModelControl::HaveInternet()) return;
  // Sign-in is asked for before the boards at each tap; there is no check here for an earlier one.
  GooglePlayManager::Instance()->SignIn();
  GooglePlayManager::Instance()->ShowLeaderboardsUI();
}

// The achievements are kept by the same account as the leaderboard, so they
// open the same way.
void PageMenuController::Achievements() {
  if (!ModelControl::HaveInternet()) return;
  GooglePlayManager::Instance()->SignIn();
  GooglePlayManager::Instance()->ShowAchievementsUI();
}

void PageMenuController::OnShowPopUpSetting() { popUpSetting->OnShow(); }

void PageMenuController::onUpdate() {
  if (popUpSetting->isActive() && runtime().input().keyPressed(engine::Key::Escape)) popUpSetting->OnBack();
}

void PageMenuController::BtnContinue() { StartLevel(LevelProgress::Furthest()); }

void PageMenuController::ChallengeFriend() {
  // The control mode is stored in a raw form, so it is turned into the enumeration first and then
  // into the name the service takes.
  const ControlArrow control = ControlArrowFromStored(ModelControl::GetControlMode());
  engine::Runtime::current().gameServices().challengeFriend(DifficultyLevelName(ModelControl::difficultyLevel),
                                                            ModelControl::LevelRun, ControlArrowName(control));
}

void PageMenuController::StartPractice() {
  // Set before the start, because a successful start leaves this scene; BtnStartGame clears it
  // again if the start fails.
  ModelControl::practice = true;
  BtnContinue();
}

void PageMenuController::StartLevel(LevelPlace place) {
  // Difficulty and level must both be in place before BtnStartGame, which takes no arguments. For
  // Medium 3, this ticks the middle mark and stores Medium, then LevelRun becomes 3.
  SelectDifficulty->SetupData(place.difficulty);
  ModelControl::LevelRun = place.level;
  BtnStartGame();
}

void PageMenuController::BtnStartGame() {
  if (Loading::StartMatch()) return;
  // Reached only when the record could not be loaded: the menu stays open, so a practice flag left
  // set would leak into the next ordinary start.
  ModelControl::practice = false;
  const auto path = DataLevel::ResourcePath(ModelControl::difficultyLevel, ModelControl::LevelRun);
  // The question mark stands in when the difficulty and level have no resource path at all.
  textNotice->setText("Cannot load the level record " + path.value_or("?"));
}

}  // namespace game
