#include "game/ui/UIPopUpSetting.h"

#include "engine/Application.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/sound/InterfaceSounds.h"
#include "game/sound/SoundsController.h"
#include "game/ui/Loading.h"
#include "game/ui/SwitchIcon.h"
#include "game/ui/UIButton.h"
#include "game/ui/UISelectMode.h"

namespace game {
namespace {

constexpr engine::Color kOnColor{1, 0, 0, 1};
constexpr engine::Color kOffColor{0, 1, 25.0f / 255.0f, 1};

void setTimeScale(float scale) { engine::Runtime::current().time().timeScale = scale; }

bool inPlayScene() { return engine::Runtime::current().scenes().activeSceneName() == "Play"; }

void showSwitch(engine::TextLabel& text, SwitchIcon* icon, SwitchIcon* toggle, bool on, const std::string& name) {
  text.setText(name + (on ? " On" : " Off"));
  text.color = on ? kOnColor : kOffColor;
  if (icon != nullptr) icon->show(on);
  if (toggle != nullptr) toggle->show(on);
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

// Only a running match is marked paused: a decided one keeps its result
// through the pop-up.
void UIPopUpSetting::OnShow() {
  setTimeScale(0);
  if (ModelControl::gameFinish == GameFinish::RunEnless) ModelControl::gameFinish = GameFinish::Pause;
  object().setActive(true);
  ResetUI();
}

void UIPopUpSetting::ResetUI() {
  showSwitch(*textMusic, iconMusic.get(), toggleMusic.get(), ModelControl::PlayMusic, "Music");
  showSwitch(*textEffect, iconEffect.get(), toggleEffect.get(), ModelControl::PlaySoundEff, "Effect");
}

// The match runs again at once, so none of its timed steps is lost; only
// the aim controls wait, so that the closing tap is not taken as an aim.
void UIPopUpSetting::OnHold() {
  object().setActive(false);
  setTimeScale(1);
  // The tap that opened the pop-up stopped the row arrow: that aim starts over.
  ControlGame* bars = ControlGame::Instance();
  if (inPlayScene() && bars != nullptr && bars->isActive() && bars->touch > 0 && !bars->aimReleased()) bars->OnShow();
  if (ModelControl::gameFinish == GameFinish::Pause) ModelControl::gameFinish = GameFinish::RunEnless;
  ModelControl::aimResumesAt = engine::Runtime::current().time().time + kResumeDelay;
}

void UIPopUpSetting::OnBack() {
  if (selectMode->isActive())
    selectMode->OnClickOk();
  else
    OnHold();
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
  // The menu's own track follows the switch at once too.
  InterfaceSounds* menu = inPlayScene() ? nullptr : InterfaceSounds::Instance();
  if (ModelControl::PlayMusic) {
    if (sound != nullptr) sound->StopMusic();
    ModelControl::PlayMusic = false;
    if (menu != nullptr) menu->StopMenuMusic();
  } else {
    ModelControl::PlayMusic = true;
    if (sound != nullptr) sound->PlayGameMusic();
    if (menu != nullptr) menu->StartMenuMusic();
  }
  ResetUI();
}

void UIPopUpSetting::OnQuitGame() {
  setTimeScale(1);
  engine::Log::debug("Quit");
  engine::Runtime::current().application().quit();
}

}  // namespace game
