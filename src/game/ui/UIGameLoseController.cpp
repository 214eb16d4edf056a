/*
 * Runs the lose screen: SetUpData shows the totals, and each button leads to a replay, sharing,
 * the leaderboard or the menu. The ways out adjust the run's state in ModelControl first and
 * change scene last, since the next scene works from that state.
 */
#include "game/ui/UIGameLoseController.h"

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/NativeShareScript.h"
#include "game/sound/InterfaceSounds.h"
#include "game/ui/Loading.h"
#include "game/ui/UIButton.h"

namespace game {

void UIGameLoseController::onStart() {
  BtnShare->SetUpEvent([this] { OnBtnSharing(); });
  BtnReplay->SetUpEvent([this] { OnBtnReplay(); });
  BtnRanking->SetUpEvent([this] { OnBtnRanking(); });
  BtnMainMenu->SetUpEvent([this] { OnMainMenu(); });
}

void UIGameLoseController::onUpdate() {
  // Checked each frame, because the cover may be raised again after this screen has opened.
  const engine::ObjectRef& cover = PagePlayController::Instance()->Cover;
  if (cover && cover->activeSelf()) cover->setActive(false);
}

void UIGameLoseController::SetUpData(float score, float highScore) {
  object().setActive(true);
  Score->setText(FormatGeneral(score));
  HighScore->setText(FormatGeneral(highScore));
  if (InterfaceSounds* sounds = InterfaceSounds::Instance()) sounds->PlaySting(false);
}

void UIGameLoseController::OnBtnReplay() {
  // The total already includes the lost round: a total of 50 with a round of 20 goes back to 30.
  // LevelRun is untouched, so the same level is loaded again.
  ModelControl::score -= PagePlayController::Instance()->RoundScore;
  Loading::StartNextMatch();
}

void UIGameLoseController::OnBtnSharing() { NativeShareScript::Instance()->ShareBtnPress(); }

void UIGameLoseController::OnBtnRanking() {
  if (!ModelControl::HaveInternet()) return;
  GooglePlayManager::Instance()->SignIn();
  GooglePlayManager::Instance()->ShowLeaderboardsUI();
}

void UIGameLoseController::OnMainMenu() {
  ModelControl::NextScene = Scene::MainMenu;
  ModelControl::LevelRun = 1;
  Loading::SwitchScene(Scene::MainMenu);
}

}  // namespace game
