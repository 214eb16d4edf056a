/*
 * Carries a match from its level record to its result. A landing enters through CatchBall: a hit
 * takes the cup off, counts the score up, zooms in on the drink and back out, then passes the
 * throw on, while a miss passes it on after a short pause. The opponent's misses go to
 * Notification, which plays out his chosen outcome. The clock runs beside this as its own sequence
 * and ends the match at zero. Score, combo and bonus item sit in ModelControl, shared with
 * TwoPlayerTurns, which takes over the start, hand-over, drink and time-out when two play.
 */
#include "game/match/PagePlayController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/match/CupExit.h"
#include "game/match/ItemsControl.h"
#include "game/match/ListPointController.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/model/LevelProgress.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/opponent/EnemyController.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"
#include "game/services/GPGSIds.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/MatchAchievements.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundsController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/UIPlayViewController.h"

namespace game {
namespace {

// A player's hit, from the landing: the cup sound, then the cup goes and the
// score rises, then the combo counts and the camera zooms in.
constexpr float kHitSoundDelay = 0.25f;
constexpr float kHitCupDelay = 0.15f;
// Counted from the sound, not from the cup's removal: the cup goes 0.25 + 0.15 = 0.4 s after the
// landing, the zoom starts at 0.25 + 1.5 = 1.75 s. The score count-up, 19 waits of 0.05 s, fits in
// between and is done at about 1.35 s.
constexpr float kHitZoomDelay = 1.5f;
constexpr float kMissThrowDelay = 0.5f;
// An opponent's hit, from the landing: the cup sound, the cup goes, the
// player drinks, each step after the one before.
constexpr float kOpponentHitSoundDelay = 0.25f;
constexpr float kOpponentHitCupDelay = 0.25f;
constexpr float kOpponentHitDrinkDelay = 0.5f;

// The zoom on the opponent: 22 steps each way from the resting 84 degrees.
constexpr float kZoomStepWait = 1.0f / 60.0f;
constexpr float kZoomFieldOfViewStep = 44.0f / 21.0f;
// It rises far enough that his head ends below the HUD's gauges and badges.
constexpr float kZoomRiseStep = 3.8f / 21.0f;
constexpr float kZoomedFieldOfView = 40;
constexpr float kRestingFieldOfView = 84;
constexpr float kZoomOutPause = 1.5f;
constexpr int kSlowZoomOutLevel = 5;
constexpr float kSlowZoomOutDelay = 1.0f;

constexpr int kFirstAward = 100;
// The total label counts up to the new total in this many steps.
constexpr int kCountUpSteps = 20;
constexpr float kCountUpStepWait = 0.05f;

// The leaderboard takes whole points: the fraction is cut off. A stored
// value out of range (a damaged preference file) is clamped, not converted
// with undefined behaviour.
std::int64_t leaderboardScore(float highScore) {
  // The largest 64-bit integer has no exact float and rounds up to 2^63, one too many to convert
  // back. That is why the upper test below is >= and not >.
  constexpr auto kMax = static_cast<float>(std::numeric_limits<std::int64_t>::max());
  // NaN fails every comparison, so without this test it would fall through both clamps to the
  // cast.
  if (std::isnan(highScore)) return 0;
  if (highScore >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (highScore <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(highScore);
}

void keepHighScore() {
  if (ModelControl::score > ModelControl::GetHighScore()) ModelControl::SetHighScore(ModelControl::score);
}

const char* cupSound(int draw) { return draw == 0 ? sounds::kInCup1 : sounds::kInCup2; }

// One zoom step: the field of view narrows (or widens) as the camera rises
// (or sinks). False when the scene has no main camera.
bool stepCamera(float direction) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  camera->fieldOfView -= direction * kZoomFieldOfViewStep;
  engine::SceneObject& object = camera->object();
  object.setPosition(object.position() + engine::Vec3{0, direction * kZoomRiseStep, 0});
  return true;
}

// Where the zoom's steps end, as the camera declares it ahead.
engine::Camera::CloseUp zoomedView() {
  // Repeats stepCamera's small steps instead of computing the end in one go, so that rounding
  // stops both at the same step when the zoom starts from the resting view.
  float fieldOfView = kRestingFieldOfView;
  float rise = 0;
  while (fieldOfView > kZoomedFieldOfView) {
    fieldOfView -= kZoomFieldOfViewStep;
    rise += kZoomRiseStep;
  }
  return {fieldOfView, {0, rise, 0}};
}

// A hit cup wobbles out in most of the moment before it is taken off.
constexpr float kCupExitShare = 0.8f;

void startCupExit(engine::SceneObject& cup, float untilTakenOff) {
  // The wobble ends before takeCupOff comes: 0.15 s x 0.8 = 0.12 s for a player's hit, 0.25 s x
  // 0.8 = 0.2 s for an opponent's. A cup without a CupExit just stands until it is hidden.
  if (auto* exit = cup.getComponent<CupExit>()) exit->Exit(untilTakenOff * kCupExitShare);
}

// A rack shows every cup but those in `lost`.
void standCups(engine::SceneObject& rack, const std::vector<int>& lost) {
  // Child index and cup index are the same. Cups missing from the list are switched on as well, so
  // a rack left over from the other side is fully corrected.
  for (int i = 0; i < rack.childCount(); ++i)
    rack.child(i)->setActive(std::find(lost.begin(), lost.end(), i) == lost.end());
}

void takeCupOff(engine::SceneObject& cup) {
  if (auto* exit = cup.getComponent<CupExit>())
    exit->Leave();
  else
    cup.setActive(false);
}

}  // namespace

void PagePlayController::onCreate() {
  // The state is shared between matches, so the last match's result has to be cleared before
  // anything here asks whether the match is decided.
  ModelControl::gameFinish = GameFinish::RunEnless;
  uiPlayViewController = object().getComponent<UIPlayViewController>();
  if (engine::Camera* camera = engine::Camera::main()) camera->closeUp = zoomedView();
}

void PagePlayController::onStart() {
  // Matches start only from a usable record; should one slip through, go
  // back to the menu rather than play without one.
  if (!ModelControl::dataLevel) {
    engine::Log::write("no level record for the match; back to the menu");
    clockRunning_ = false;
    // Returning here matters: ResetDataLevel reads the cup count from the record.
    Loading::SwitchScene(Scene::MainMenu);
    return;
  }
  // Practice has no clock and so no time-out. Otherwise the sequence may start before
  // ResetDataLevel, because it waits a full second before it first touches timeRunCurrent.
  if (ModelControl::practice)
    timeRun->object().setActive(false);
  else
    startSequence(TimeRuning());
  ResetDataLevel();
}

void PagePlayController::ResetDataLevel() {
  engine::Trace::emit("match", "start " + std::string(DifficultyLevelName(ModelControl::difficultyLevel)) + " " +
                                   std::to_string(ModelControl::LevelRun));
  LevelProgress::Reach({ModelControl::difficultyLevel, ModelControl::LevelRun});
  timeRun->setText("500");
  timeRunCurrent = ModelControl::TimeMax;
  // LevelRun counts from 1 while the names are indexed from 0.
  level->setText(ModelControl::NameEnemy[static_cast<std::size_t>(ModelControl::LevelRun - 1)]);
  RoundScore = 0;
  // Level 1 opens a new run with a total of zero; later levels carry on with the total that
  // EndGame banked.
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
  // This comes last because Begin puts the sides' own names, points and bonus item over the values
  // set above.
  if (TwoPlayerTurns* turns = TwoPlayerTurns::Running())
    turns->Begin();
  else
    Player->SetUpDataShowHandleControl();
}

engine::Sequence PagePlayController::TimeRuning() {
  while (true) {
    co_await engine::Wait{1.0f};
    // Tested after the wait, so a stop during the last second keeps that second from being counted
    // and the time-out from firing.
    if (!clockRunning_) co_return;
    --timeRunCurrent;
    UpdateTimeRuning(timeRunCurrent);
    if (timeRunCurrent <= 0) break;
  }
  if (TwoPlayerTurns* turns = TwoPlayerTurns::Running()) {
    // With two players running out of time is no loss; TwoPlayerTurns compares the drinks and
    // shows its own result, so EndGame is not reached.
    turns->TimeOut();
    co_return;
  }
  ModelControl::gameFinish = GameFinish::Lose;
  EndGame(GameFinish::Lose);
}

void PagePlayController::UpdateTimeRuning(int time) { timeRun->setText(std::to_string(time)); }

void PagePlayController::OnShowScreenCover() { Cover->setActive(true); }

void PagePlayController::OnHoldCover() { Cover->setActive(false); }

void PagePlayController::ResetItemsInGame(int amountCup, int indexContentCup) {
  // Cup counts of 15, 10 and 6 select rack set 2, 1 or 0 with 4, 3 or 2 hidden items. Any other
  // count uses the caller's index and hides nothing.
  int rackSet = indexContentCup;
  switch (amountCup) {
    case 15:
      CreateItems(4);
      rackSet = 2;
      break;
    case 10:
      CreateItems(3);
      rackSet = 1;
      break;
    case 6:
      CreateItems(2);
      rackSet = 0;
      break;
    default: break;
  }
  engine::SceneObject* rack = ListCupContent->child(rackSet);
  // In a rack set child 0 is the opponent's rack and child 1 the player's. Both must be set before
  // the first landing, since CatchBall and Notification reach the cups through them.
  LisCupEnemy = *rack->child(0);
  LisCupPlayer = *rack->child(1);
}

void PagePlayController::CreateItems(int number) { ListPointController::Instance()->CreatePointItems(number); }

void PagePlayController::AddListItems(ItemsControl* item, int maxItems) {
  constexpr int kItemTypes = 4;
  while (true) {
    const auto type = static_cast<ItemsType>(runtime().random().range(0, kItemTypes));
    // A type already placed is drawn again, so a match holds each type once at most. A repeat draw
    // gives up when the list has maxItems entries, leaving the item undressed. maxItems must not
    // exceed the four types, or the loop could not end once all are placed.
    if (CheckListItems(type)) {
      ListItemsType.push_back(type);
      item->SetupData(static_cast<int>(type), type);
      return;
    }
    if (static_cast<int>(ListItemsType.size()) >= maxItems) return;
  }
}

bool PagePlayController::CheckListItems(ItemsType type) const {
  return std::find(ListItemsType.begin(), ListItemsType.end(), type) == ListItemsType.end();
}

void PagePlayController::OneMoreCupPlayer() {
  const int cup = ListPointController::Instance()->ReplayActiveOneCupPlayer(0);
  // The controller has already taken the cup off its list of lost cups, so only the object is left
  // to switch on. With no cup lost, nothing happens.
  if (cup == kNoCup || cup >= LisCupPlayer->childCount()) return;
  LisCupPlayer->child(cup)->setActive(true);
}

void PagePlayController::TurnTable() {
  ListPointController& points = *ListPointController::Instance();
  // The lists belong to the places at the table, not to the people. If the thrower has taken cups
  // 2 and 5 from the top rack, the swap moves {2, 5} to the bottom rack's list, where that side
  // now sits. The racks are redrawn from the lists, so the swap must come first.
  std::swap(points.listEnemyCompleted, points.listPlayerCompleted);
  standCups(*LisCupEnemy, points.listPlayerCompleted);
  standCups(*LisCupPlayer, points.listEnemyCompleted);
}

void PagePlayController::HandOver() {
  // Tested first: in practice nobody answers a throw, so the same player throws again.
  if (ModelControl::practice)
    Player->SetUpDataShowHandleControl();
  else if (TwoPlayerTurns* turns = TwoPlayerTurns::Running())
    turns->EndTurn();
  else
    Enemy->ThrowBall();
}

void PagePlayController::CatchBall(int indextCheck) {
  engine::Trace::emit("match", "land " + std::to_string(indextCheck));
  OnHoldCover();
  ListPointController& points = *ListPointController::Instance();
  // A cup that is already gone counts as a miss, just like no cup at all.
  if (indextCheck != kNoCup && indextCheck < LisCupEnemy->childCount() && points.CheckCupEnemyActive(indextCheck)) {
    // Cleared before CheckItemInCup reveals this cup's item. The drink and the hand-over read it
    // after the zoom and must not act on an item from an earlier throw.
    ModelControl::BonusItem = ItemsType::None;
    const int sound = runtime().random().range(0, 2);
    delayedCall(kHitSoundDelay, [this, indextCheck, sound] {
      SoundsController::Instance()->PlaySound(cupSound(sound), false);
      ListPointController::Instance()->CheckItemInCup(indextCheck);
      startCupExit(*LisCupEnemy->child(indextCheck), kHitCupDelay);
      delayedCall(kHitCupDelay, [this, indextCheck] {
        takeCupOff(*LisCupEnemy->child(indextCheck));
        ListPointController::Instance()->AddListPlayerCompleted(indextCheck);
        SetScore();
      });
      delayedCall(kHitZoomDelay, [this, indextCheck] {
        // Nobody sits across a practice table to drink.
        if (ModelControl::practice) return HandOver();
        // Raised only now, well after SetScore has run, which is why SetScore adds 1 to it.
        ++ModelControl::AccumulatePoints;
        // Two guests' hits are not the player's achievements.
        if (!TwoPlayerTurns::Running()) MatchAchievements::OnHitInARow(ModelControl::AccumulatePoints);
        startSequence(FadeOutCameraAndMovePosition(indextCheck));
      });
    });
  } else if (turnType == TurnType::Player) {
    // A miss breaks the row, so the next hit earns 100 again.
    ModelControl::AccumulatePoints = 0;
    ModelControl::IsRandomAnimEnemy = false;
    engine::Log::debug("Enemy throw");
    delayedCall(kMissThrowDelay, [this] { HandOver(); });
  } else if (indextCheck == kNoCup && turnType == TurnType::Enemy) {
    engine::Log::debug("Enemy throw");
    Notification(Enemy->throwingState, Enemy->IndextHit);
  }
}

void PagePlayController::Notification(EnemyThrowingState throwingState, int indexHit) {
  ListPointController& points = *ListPointController::Instance();
  // Anything but a hit on a cup still standing gives the player the throw at once.
  if (throwingState != EnemyThrowingState::Hit || !points.CheckCupPlayerActive(indexHit)) {
    Player->SetUpDataShowHandleControl();
    return;
  }
  // Listed before the delays, so the cup counts as lost from the landing on. The chain then takes
  // 0.25 + 0.25 + 0.5 = 1 s and ends in PlayerDrink; this path does not hand over the throw
  // itself.
  points.AddListCompleted(indexHit);
  const int sound = runtime().random().range(0, 2);
  delayedCall(kOpponentHitSoundDelay, [this, indexHit, sound] {
    SoundsController::Instance()->PlaySound(cupSound(sound), false);
    startCupExit(*LisCupPlayer->child(indexHit), kOpponentHitCupDelay);
    delayedCall(kOpponentHitCupDelay, [this, indexHit] {
      takeCupOff(*LisCupPlayer->child(indexHit));
      delayedCall(kOpponentHitDrinkDelay, [this] { Player->PlayerDrink(); });
    });
  });
}

engine::Sequence PagePlayController::FadeOutCameraAndMovePosition(int indexCheck) {
  while (true) {
    co_await engine::Wait{kZoomStepWait};
    if (!stepCamera(1)) co_return;
    if (engine::Camera::main()->fieldOfView <= kZoomedFieldOfView) break;
  }
  if (TwoPlayerTurns* turns = TwoPlayerTurns::Running())
    turns->OtherDrinks();
  else
    Enemy->RunAnimationDrink();
  // At level 5 the close-up holds for 1.0 + 1.5 = 2.5 s instead of 1.5 s.
  if (ModelControl::LevelRun == kSlowZoomOutLevel)
    delayedCall(kSlowZoomOutDelay, [this, indexCheck] { startSequence(FadeInCameraAndMove(indexCheck)); });
  else
    startSequence(FadeInCameraAndMove(indexCheck));
}

engine::Sequence PagePlayController::FadeInCameraAndMove(int /*index*/) {
  co_await engine::Wait{kZoomOutPause};
  do {
    co_await engine::Wait{kZoomStepWait};
    if (!stepCamera(-1)) co_return;
  } while (engine::Camera::main()->fieldOfView < kRestingFieldOfView);
  // The drink may have knocked the other side out, or the clock may have run out during the zoom;
  // then no further throw may start.
  if (ModelControl::MatchDecided()) co_return;
  // OneMoreShot skips HandOver, so the same thrower goes again and, with two players, the table
  // does not turn.
  if (ModelControl::BonusItem != ItemsType::OneMoreShot) {
    HandOver();
  } else {
    Enemy->ResetAnimation(AnimationType::Standing);
    Player->SetUpDataShowHandleControl();
  }
}

void PagePlayController::SetScore() {
  // With two hits already in the row this is the third: 100 doubles twice to 400.
  const int award = GetscoreBonus(ModelControl::AccumulatePoints + 1);
  uiPlayViewController->FadeInFadeOutTextScore(static_cast<float>(award), ModelControl::AccumulatePoints);
  startSequence(CountUpScore(award, Score, kCountUpStepWait, 0, 0));
}

engine::Sequence PagePlayController::CountUpScore(int scoreplus, engine::Ref<engine::TextLabel> label, float /*time*/,
                                                  int count, float scorecount) {
  while (true) {
    ++count;
    scorecount += static_cast<float>(scoreplus) / kCountUpSteps;
    label->setText(FormatGeneral(ModelControl::score + RoundScore + scorecount));
    if (count >= kCountUpSteps) break;
    co_await engine::Wait{kCountUpStepWait};
  }
  // Written from the whole award, so rounding in the 20 added fractions does not show in the final
  // total.
  label->setText(FormatGeneral(ModelControl::score + RoundScore + static_cast<float>(scoreplus)));
  // Added only at the end, because the label adds scorecount to RoundScore at each step and would
  // otherwise count the award twice.
  RoundScore += static_cast<float>(scoreplus);
}

int PagePlayController::GetscoreBonus(int combo) {
  engine::Log::debug(std::to_string(combo));
  int award = kFirstAward;
  // A combo of 1 or less gives 100. The award fits a 32-bit int up to a combo of 25.
  for (int hit = 1; hit < combo; ++hit) award *= 2;
  return award;
}

void PagePlayController::EndGame(GameFinish state) {
  engine::Trace::emit("match", "end " + std::string(GameFinishName(state)));
  uiPlayViewController->HideSetting();
  // RoundScore is banked without being cleared, so this must run once per match. With 1000 before,
  // 700 won and 120 s left, the score becomes 1700; a win adds 700 + 120 = 820 for 2520, and
  // LevelProgress gets the match's own 1520.
  ModelControl::score += RoundScore;
  keepHighScore();
  // Reported before the win bonus: a best set by the bonus alone goes in at the next ending.
  GooglePlayManager::Instance()->AddScoreToLeaderboard(GPGSIds::leaderboard_cup_toss_leader_board,
                                                       leaderboardScore(ModelControl::GetHighScore()));
  if (state == GameFinish::Victory) {
    MatchAchievements::OnWin(ModelControl::LevelRun);
    // A win counts the match's points twice and a point per second left.
    const float bonus = RoundScore + static_cast<float>(timeRunCurrent);
    ModelControl::score += bonus;
    LevelProgress::Won({ModelControl::difficultyLevel, ModelControl::LevelRun}, RoundScore + bonus);
    keepHighScore();
    UIGameWin->Setupdata(ModelControl::GetHighScore());
  } else if (state == GameFinish::Lose) {
    UIGameLose->SetUpData(ModelControl::score, ModelControl::GetHighScore());
  }
  GooglePlayManager::Instance()->ReportMatchEnd(static_cast<std::int64_t>(ModelControl::score));
}

}  // namespace game
