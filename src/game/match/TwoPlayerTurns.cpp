/*
 * Lets two players share the single-player scene by turns, with the thrower at the bottom and the
 * other side at the top. Each side's drinks, combo, points and pending blind throw rest in sides_,
 * while the thrower's live values sit in the player, the match controller and ModelControl.
 * EndTurn saves them, changes the thrower, turns the table, loads the new side and shows a card;
 * the throw begins when the card calls back. A hit makes the other side drink, and the match ends
 * in finish, by knockout or by the clock.
 */
#include "game/match/TwoPlayerTurns.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "engine/TweenEngine.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/opponent/EnemyController.h"
#include "game/player/ArrowControl.h"
#include "game/player/PlayerController.h"
#include "game/sound/SoundsController.h"
#include "game/ui/TurnCard.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UITwoPlayerResult.h"

namespace game {
namespace {

constexpr float kDrinkSoundDelay = 0.8f;
constexpr float kGaugeSeconds = 0.5f;
constexpr float kFallAfterKnockout = 1.0f;
constexpr float kResultAfterFall = 1.5f;

PagePlayController& match() { return *PagePlayController::Instance(); }

// Needs a level record; PagePlayController::onStart leaves the match before Begin when there is
// none.
int cups() { return ModelControl::dataLevel->GetAmountCup(); }

}  // namespace

// Null in a single-player match, which is how PagePlayController chooses between the two ways of
// play.
TwoPlayerTurns* TwoPlayerTurns::Running() { return ModelControl::twoPlayers ? Instance() : nullptr; }

const char* TwoPlayerTurns::SideName(int side) { return side == 0 ? "One" : "Two"; }

bool TwoPlayerTurns::WaitingForTap() const { return Card && Card->Shown(); }

int TwoPlayerTurns::ControlMode() const {
  const int mode = ModelControl::twoPlayers->controlModes[static_cast<std::size_t>(thrower_)];
  // A side's mode of 0 means no choice of its own, so the general setting applies.
  return mode != 0 ? mode : ModelControl::GetControlMode();
}

const std::string& TwoPlayerTurns::name(int side) const {
  return ModelControl::twoPlayers->names[static_cast<std::size_t>(side)];
}

// A side is out once it has drunk a cup for each of its cups.
float TwoPlayerTurns::gauge(int side) const {
  // A spiked cup counts two drinks and can overshoot: 9 + 2 = 11 of 10 cups would be 1.1, so the
  // gauge stops at 1.
  return std::min(1.0f, static_cast<float>(sides_[static_cast<std::size_t>(side)].drinks) / static_cast<float>(cups()));
}

void TwoPlayerTurns::Begin() {
  // The run total of single matches stays out of this one.
  ModelControl::score = 0;
  showSides();
  offerTurn();
}

void TwoPlayerTurns::keepThrower() {
  const PlayerController& player = *match().Player;
  Side& side = sides_[static_cast<std::size_t>(thrower_)];
  // The thrower drinks through PlayerController, so its count is copied back here. The other
  // side's count is raised straight in sides_ by OtherDrinks.
  side.drinks = player.numberBeerDrink;
  side.combo = ModelControl::AccumulatePoints;
  side.points = match().RoundScore;
  // Glasses won in this turn act on this side's next throw, not on the other side's, so they wait
  // here until showSides puts them back.
  side.blindNext = ModelControl::BonusItem == ItemsType::Glasses;
}

// The scene shows the thrower at the bottom and the other at the top.
void TwoPlayerTurns::showSides() {
  PagePlayController& play = match();
  PlayerController& player = *play.Player;
  const Side& side = sides_[static_cast<std::size_t>(thrower_)];
  // The last thrower's wait drift and gauge fill stop here.
  player.stopAllSequences();
  player.numberBeerDrink = side.drinks;
  player.toxics = gauge(thrower_);
  player.ImgToxic->fillAmount = gauge(thrower_);
  player.deflected = 0;
  player.deflectedByBeer = 0;
  player.ArrowControl->ReSetAnimation(0, true);
  player.Caption->setText(name(thrower_));
  play.Enemy->ImgToxic->fillAmount = gauge(other());
  play.level->setText(name(other()));
  // Combo, points and bonus item exist only once in the scene. Each is overwritten with this
  // side's own, or the new thrower would carry on the last one's row and item.
  ModelControl::AccumulatePoints = side.combo;
  play.RoundScore = side.points;
  play.Score->setText(FormatGeneral(side.points));
  ModelControl::BonusItem = side.blindNext ? ItemsType::Glasses : ItemsType::None;
}

void TwoPlayerTurns::offerTurn() {
  engine::Trace::emit("match", std::string("turn ") + SideName(thrower_));
  Card->Show(name(thrower_), [this] {
    // The lift that took the card away throws nothing.
    ModelControl::aimResumesAt = runtime().time().time + UIPopUpSetting::kResumeDelay;
    match().Player->SetUpDataShowHandleControl();
  });
}

void TwoPlayerTurns::EndTurn() {
  // A hand-over can arrive late, for instance when the clock runs out in the half second after a
  // miss; it must not bring up another card.
  if (ModelControl::MatchDecided()) return;
  // Must come before the thrower changes, since it writes to the side thrower_ names.
  keepThrower();
  thrower_ = other();
  match().TurnTable();
  showSides();
  offerTurn();
}

void TwoPlayerTurns::OtherDrinks() {
  const int drinker = other();
  engine::Trace::emit("match", std::string("drink ") + SideName(drinker));
  EnemyController& figure = *match().Enemy;
  figure.PlayAnimation(AnimationType::DringKing);
  delayedCall(kDrinkSoundDelay, [] { SoundsController::Instance()->PlaySound("drink", false); });
  const float from = gauge(drinker);
  // The old gauge value was read before this line and the new one is read after it, so the fill
  // runs over just this drink.
  sides_[static_cast<std::size_t>(drinker)].drinks += ModelControl::BonusItem == ItemsType::SpikedCup ? 2 : 1;
  const float to = gauge(drinker);
  engine::UiImage* fill = figure.ImgToxic.get();
  runtime().tweens().tweenValue(
      from, to, kGaugeSeconds, [fill](float value) { fill->fillAmount = value; }, {}, figure.ImgToxic->object());
  // Compares with >= because a spiked cup can jump past the exact count. A match the clock has
  // already ended is not decided again.
  if (sides_[static_cast<std::size_t>(drinker)].drinks >= cups() && !ModelControl::MatchDecided()) knockOut();
}

void TwoPlayerTurns::knockOut() {
  engine::Trace::emit("match", std::string("knockout ") + SideName(other()));
  // Decided: nothing in the match acts any more.
  ModelControl::gameFinish = GameFinish::Victory;
  // Otherwise TimeOut could call finish a second time during the 1.0 + 1.5 = 2.5 s before the
  // result.
  match().StopTimeRuning();
  delayedCall(kFallAfterKnockout, [this] {
    match().Enemy->PlayAnimation(AnimationType::Falling);
    delayedCall(kResultAfterFall, [this] { finish(thrower_); });
  });
}

void TwoPlayerTurns::TimeOut() {
  // Brings the thrower's own drinks up to date before the two counts are compared.
  keepThrower();
  ModelControl::gameFinish = GameFinish::Victory;
  const int one = sides_[0].drinks;
  const int two = sides_[1].drinks;
  // The side that drank less wins: 3 against 5 gives side 0, equal counts give -1 for a draw.
  finish(one == two ? -1 : one < two ? 0 : 1);
}

void TwoPlayerTurns::finish(int winner) {
  engine::Trace::emit("match", std::string("end ") + (winner < 0 ? "Draw" : SideName(winner)));
  PagePlayController& play = match();
  // Closes the match without PagePlayController::EndGame, so no high score, leaderboard entry or
  // level progress is recorded here.
  play.uiPlayViewController->HideSetting();
  play.OnHoldCover();
  SoundsController::Instance()->StopMusic();
  const std::string total = std::to_string(cups());
  Result->Show(winner < 0 ? "A draw!" : name(winner) + " wins!",
               name(0) + " drank " + std::to_string(sides_[0].drinks) + " of " + total + ", " + name(1) + " " +
                   std::to_string(sides_[1].drinks));
}

}  // namespace game
