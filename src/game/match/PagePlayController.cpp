#include "game/match/PagePlayController.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIPlayViewController.h"

namespace game {

void PagePlayController::onCreate() {
  ModelControl::gameFinish = GameFinish::RunEnless;
  uiPlayViewController = object().getComponent<UIPlayViewController>();
}

void PagePlayController::onStart() {
  // Matches start only from a usable record; should one slip through, go
  // back to the menu rather than play without one.
  if (!ModelControl::dataLevel) {
    engine::Log::write("no level record for the match; back to the menu");
    clockRunning_ = false;
    Loading::SwitchScene(Scene::MainMenu);
    return;
  }
  startSequence(TimeRuning());
  ResetDataLevel();
}

void PagePlayController::ResetDataLevel() {
  timeRun->setText("500");
  timeRunCurrent = ModelControl::TimeMax;
  level->setText(ModelControl::NameEnemy[static_cast<std::size_t>(ModelControl::LevelRun - 1)]);
  RoundScore = 0;
  if (ModelControl::LevelRun == 1) {
    Score->setText("0");
    ModelControl::score = 0;
  } else {
    Score->setText(FormatGeneral(ModelControl::score));
  }
  ModelControl::BonusItem = ItemsType::None;
  ListItemsType.clear();
  turnType = TurnType::Player;
  Player->controlGame->SetUpListTileControl(ModelControl::dataLevel->GetAmountCup());
  Player->SetUpDataShowHandleControl();
}

engine::Sequence PagePlayController::TimeRuning() {
  while (true) {
    co_await engine::Wait{1.0f};
    if (!clockRunning_) co_return;
    --timeRunCurrent;
    UpdateTimeRuning(timeRunCurrent);
    if (timeRunCurrent <= 0) break;
  }
  ModelControl::gameFinish = GameFinish::Lose;
  EndGame(GameFinish::Lose);
}

void PagePlayController::UpdateTimeRuning(int time) { timeRun->setText(std::to_string(time)); }

void PagePlayController::OnShowScreenCover() { Cover->setActive(true); }

void PagePlayController::OnHoldCover() { Cover->setActive(false); }

void PagePlayController::ResetItemsInGame(int amountCup, int indexContentCup) {
  int rackSet = indexContentCup;
  switch (amountCup) {
    case 15: CreateItems(4); rackSet = 2; break;
    case 10: CreateItems(3); rackSet = 1; break;
    case 6: CreateItems(2); rackSet = 0; break;
    default: break;
  }
  engine::SceneObject* rack = ListCupContent->child(rackSet);
  LisCupEnemy = *rack->child(0);
  LisCupPlayer = *rack->child(1);
}

void PagePlayController::CreateItems(int /*number*/) {}

void PagePlayController::EndGame(GameFinish state) {
  engine::Trace::emit("match", "end " + std::string(GameFinishName(state)));
}

}  // namespace game
