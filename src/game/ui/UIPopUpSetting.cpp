#include "game/ui/UIPopUpSetting.h"

#include "engine/Application.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TweenEngine.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/sound/SoundsController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIButton.h"
#include "game/ui/UISelectMode.h"

namespace game {
namespace {

constexpr engine::Color kOnColor{1, 0, 0, 1};
constexpr engine::Color kOffColor{0, 1, 25.0f / 255.0f, 1};

void setTimeScale(float scale) { engine::Runtime::current().time().timeScale = scale; }

bool inPlayScene() { return engine::Runtime::current().scenes().activeSceneName() == "Play"; }

void showSwitch(engine::TextLabel& text, bool on, const std::string& name) {
  text.setText(name + (on ? " On" : " Off"));
  text.color = on ? kOnColor : kOffColor;
}

}  // namespace

void UIPopUpSetting::onStart() {
  if (btnMainMenu) btnMainMenu->SetUpEvent([this] { OnClickbtnMainMenu(); });
  if (SelectMode) SelectMode->SetUpEvent([this] { OnClickSelectMode(); });
  btnSoundEffect->SetUpEvent([this] { OnClickSoundEff(); });
  btnSoundMusic->SetUpEvent([this] { OnClickSoundMusic(); });
  btnQuit->SetUpEvent([this] { OnQuitGame(); });
  Close->SetUpEvent([this] { OnHold(); });
}

void UIPopUpSetting::OnShow() {
  setTimeScale(0);
  ModelControl::gameFinish = GameFinish::Pause;
  object().setActive(true);
  ResetUI();
}

void UIPopUpSetting::ResetUI() {
  showSwitch(*textMusic, ModelControl::PlayMusic, "Music");
  showSwitch(*textEffect, ModelControl::PlaySoundEff, "Effect");
}

void UIPopUpSetting::OnHold() {
  object().setActive(false);
  setTimeScale(1);
  ControlGame* bars = ControlGame::Instance();
  if (ModelControl::controlArrow == ControlArrow::ProcessBar && inPlayScene() && bars != nullptr && bars->touch > 0) {
    bars->OnShow();
  }
  // Not bound to the pop-up, which is hidden by now.
  engine::Runtime::current().tweens().delayedCall(kResumeDelay,
                                                  [] { ModelControl::gameFinish = GameFinish::RunEnless; });
}

void UIPopUpSetting::OnClickSelectMode() { selectMode->OnShow(); }

void UIPopUpSetting::OnClickbtnMainMenu() {
  setTimeScale(1);
  ModelControl::LevelRun = 1;
  Loading::SwitchScene(Scene::MainMenu);
}

void UIPopUpSetting::OnClickSoundEff() {
  ModelControl::PlaySoundEff = !ModelControl::PlaySoundEff;
  ResetUI();
}

void UIPopUpSetting::OnClickSoundMusic() {
  SoundsController* sound = inPlayScene() ? SoundsController::Instance() : nullptr;
  if (ModelControl::PlayMusic) {
    if (sound != nullptr) sound->StopMusic();
    ModelControl::PlayMusic = false;
  } else {
    ModelControl::PlayMusic = true;
    if (sound != nullptr) sound->PlayGameMusic();
  }
  ResetUI();
}

void UIPopUpSetting::OnQuitGame() {
  setTimeScale(1);
  engine::Log::write("Quit");
  engine::Runtime::current().application().quit();
}

}  // namespace game
