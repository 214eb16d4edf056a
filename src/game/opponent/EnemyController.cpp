/*
 * Plays the top seat: it chooses and launches the opponent's throws, shows his drinks on a gauge
 * and ends the match when he has had too many. `ResetData` must come first, as it finds the ball's
 * start, loads the figure and fills the aim points that a throw picks from. Throws, drinks and the
 * knockout run as chains of delayed calls, with an idle loop of random animations between them.
 * The chains and the loop meet in `IsRandomAnimEnemy` and in the match state, which later steps
 * read again.
 */
#include "game/opponent/EnemyController.h"

#include <algorithm>
#include <string>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonAtlasCache.h"
#include "engine/Trace.h"
#include "game/flight/BallController.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundsController.h"
#include "game/ui/TurnBanner.h"

namespace game {
namespace {

constexpr int kHalfSizeFromLevel = 4;  // the last two opponents are drawn at half size
constexpr int kSlowLevel = 4;          // this opponent throws and falls more slowly
constexpr int kSlowDrinkerLevel = 5;   // this opponent's drink sound comes later
constexpr int kNoSecondTauntLevel = 1;
constexpr float kBallScale = 0.2f;  // the prepared ball, growing to kBallEndScale in flight
constexpr float kBallEndScale = 0.28f;
constexpr float kThrowRelease = 0.8f;  // seconds from the throw animation to the launch
constexpr float kSlowThrowRelease = 2.0f;
constexpr float kStandUpAfterLaunch = 1.0f;
constexpr float kIdleAfterStandUp = 0.5f;
constexpr float kIdleTick = 2.0f;
constexpr float kDrinkSound = 0.8f;
constexpr float kSlowDrinkerSound = 1.7f;
constexpr float kGaugeAfterDrink = 0.15f;
constexpr int kGaugeSteps = 10;
constexpr float kGaugeStep = 0.05f;
constexpr float kFallAfterKnockout = 1.0f;
constexpr float kMusicStopAfterFall = 1.25f;
constexpr float kSlowMusicStopAfterFall = 3.0f;
constexpr float kWinAfterMusicStop = 0.25f;

int level() { return ModelControl::LevelRun; }

// Two players: the top seat is the other person, not the level's opponent.
bool friendSeat() { return ModelControl::twoPlayers.has_value(); }

// Level 3 gives "MainEnemy/Level3/SkeletonData_Level3"; the friend's figure is the same at each
// level.
std::string figurePath(int levelRun) {
  if (friendSeat()) return "MainEnemy/Friend/SkeletonData_Friend";
  const std::string number = std::to_string(levelRun);
  return "MainEnemy/Level" + number + "/SkeletonData_Level" + number;
}

}  // namespace

void EnemyController::onStart() {
  // Without a level record the match controller leaves the scene at once.
  if (ModelControl::dataLevel) ResetData();
}

void EnemyController::ResetData() {
  ListPointFinish.clear();
  ListPointFalse.clear();
  const int levelRun = level();
  // Levels count from 1 and children from 0, hence the -1. This must precede `SetUpData`, which
  // creates the ball at `startBall`; without such a child the earlier position stays.
  if (engine::SceneObject* start = StartTarget->child(levelRun - 1)) startBall = start->position();
  // Starts at 1, so child 0 keeps its state, and the child whose index equals the level is the one
  // shown.
  for (int i = 1; i < BSize->childCount(); ++i) BSize->child(i)->setActive(i == levelRun);
  ModelControl::IsRandomAnimEnemy = !friendSeat();
  RestSkeletonAnim(*skeletonAnimation, figurePath(levelRun));
  const bool halfSize = levelRun >= kHalfSizeFromLevel && !friendSeat();
  object().setLocalScale(halfSize ? engine::Vec3{0.5f, 0.5f, 0} : engine::Vec3{1, 1, 0});
  oldAnimation = 0;
  ImgToxic->fillAmount = 0;
  PlaceKnockoutMark();
  SetUpData();
  // A person throws when the table turns to them; they do not taunt.
  if (friendSeat())
    PlayAnimation(AnimationType::Standing);
  else
    startSequence(RandomAnimation());
  IndextHit = 0;
  SetListPointRun();
}

void EnemyController::RestSkeletonAnim(engine::SkeletalFigure& skeleton, const std::string& path) {
  skeleton.clearState();
  // A missing figure is logged by the loader; the opponent then plays unseen.
  skeleton.setSkeletonData(runtime().resources().load<engine::SkeletonData>(path));
}

void EnemyController::SetListPointRun() {
  // Integer division maps the three rack sizes to child indexes: 6 / 7 is 0, 10 / 7 is 1 and 15 /
  // 7 is 2. Another rack size would need this formula looked at again.
  const int set = ModelControl::dataLevel->GetAmountCup() / 7;
  engine::Log::debug("Amount" + std::to_string(set));
  const engine::SceneObject* points = ListPointContent->child(set);
  ENGINE_ASSERT(points != nullptr && points->childCount() >= 2, "an aim-point set per rack size");
  if (points == nullptr || points->childCount() < 2) return;
  const engine::SceneObject& hits = *points->child(0);
  const engine::SceneObject& offRack = *points->child(1);
  for (int i = 0; i < offRack.childCount(); ++i) ListPointFalse.push_back(offRack.child(i)->position());
  // The order of these children matters: `GetPositionThrowBall` uses a cup index to pick from this
  // list.
  for (int i = 0; i < hits.childCount(); ++i) ListPointFinish.push_back(hits.child(i)->position());
  engine::Log::debug("____fale" + std::to_string(ListPointFinish.size()));
}

// Makes the next ball and keeps it hidden until a throw launches it. After a launch this replaces
// `ballController`, so from then on the reference means the waiting ball and no longer the one
// thrown.
void EnemyController::SetUpData() {
  BallController* ball = CreateController::Instance()->createBall(startBall);
  ballController = ball;
  if (ball == nullptr) return;
  ball->object().setLocalScale({kBallScale, kBallScale, 0});
  ball->object().setTag(ModelControl::GetTagball(Tag::enemy));
  ball->object().setActive(false);
}

engine::Vec3 EnemyController::GetPositionThrowBall() {
  // The upper bound is left out, so the draw is 0 to 8. A `botRate` of 15 gives a rate of 1, and
  // just the draw 0 aims at a cup, one in nine; from 90 up each throw does.
  const int draw = runtime().random().range(0, 9);
  if (draw < ModelControl::dataLevel->GetBotRate()) {
    const int cup = ListPointController::Instance()->GetIndexTargetEnemy(static_cast<int>(ListPointFinish.size()));
    throwingState = EnemyThrowingState::Hit;
    // Set on this branch alone: after a miss it still holds an earlier cup, so read it together
    // with `throwingState`.
    IndextHit = cup;
    return ListPointFinish[static_cast<std::size_t>(cup)];
  }
  throwingState = EnemyThrowingState::False;
  // The bound leaves the last off-rack point out while two or more exist.
  const int point = runtime().random().range(0, static_cast<int>(ListPointFalse.size()) - 1);
  return ListPointFalse[static_cast<std::size_t>(point)];
}

// One throw as a timeline: the ball leaves after 0.8 s, the next ball and the standing pose follow
// 1 s later, and the idle loop 0.5 s after that, 2.3 s in all. On level 4 the release takes 2 s,
// which makes it 3.5 s.
void EnemyController::ThrowBall() {
  if (ModelControl::MatchDecided()) return;
  engine::Trace::emit("match", "throw Enemy");
  if (TurnBanner* banner = TurnBanner::Instance()) banner->Show(TurnType::Enemy);
  PagePlayController::Instance()->ChangeTurn(TurnType::Enemy);
  const engine::Vec3 target = GetPositionThrowBall();
  // Ends the idle loop, whose next pick would otherwise replace the throw animation.
  stopAllSequences();
  ResetAnimation(AnimationType::ThrowBall);
  const float release = level() == kSlowLevel ? kSlowThrowRelease : kThrowRelease;
  // The target is captured by value, so the ball flies to the point chosen at the start of the
  // throw, whatever changes before the release.
  delayedCall(release, [this, target] {
    if (BallController* ball = ballController.get()) {
      ball->object().setActive(true);
      ball->Lauch(target, kBallEndScale);
    }
    delayedCall(kStandUpAfterLaunch, [this] {
      SetUpData();
      ModelControl::IsRandomAnimEnemy = true;
      ResetAnimation(AnimationType::Standing);
      delayedCall(kIdleAfterStandUp, [this] { startSequence(RandomAnimation()); });
    });
  });
}

void EnemyController::ResetAnimation(AnimationType animationType) {
  PlayAnimation(animationType);
  if (ModelControl::BonusItem == ItemsType::OneMoreShot) {
    // Stopping first keeps a second idle loop from running beside one already started.
    stopAllSequences();
    ModelControl::IsRandomAnimEnemy = true;
    startSequence(RandomAnimation());
  }
}

engine::Sequence EnemyController::RandomAnimation() {
  // The flag is read after the wait, so each start makes at least one pick, and clearing the flag
  // ends the loop at its next tick, up to 2 s later. If the flag is set again before that tick,
  // the loop goes on.
  do {
    OnAnimationStateComplete();
    co_await engine::Wait{kIdleTick};
  } while (ModelControl::IsRandomAnimEnemy);
}

void EnemyController::OnAnimationStateComplete() {
  // The cast truncates, so 2.9 gives 2 (`Standing`), 3.5 gives 3 (`Taunt_1`) and 4.7 gives 4
  // (`Taunt_2`).
  const int pick = static_cast<int>(runtime().random().range(2.0f, 5.0f));
  if (pick == oldAnimation) return;
  // Remembered before the level test below. On level 1 a `Taunt_2` pick therefore shows nothing
  // new, yet the animation before it may be picked again next time.
  oldAnimation = pick;
  if (pick == static_cast<int>(AnimationType::Taunt_2) && level() == kNoSecondTauntLevel) return;
  engine::Log::debug("anim" + std::to_string(pick));
  PlayAnimation(static_cast<AnimationType>(pick));
}

void EnemyController::RunAnimationDrink() {
  engine::Trace::emit("match", "drink Enemy");
  // Keeps the idle loop from picking a new animation over the drinking one at its next tick.
  ModelControl::IsRandomAnimEnemy = false;
  PlayAnimation(AnimationType::DringKing);
  delayedCall(level() == kSlowDrinkerLevel ? kSlowDrinkerSound : kDrinkSound,
              [] { SoundsController::Instance()->PlaySound(sounds::kDrink, false); });
  delayedCall(kGaugeAfterDrink, [this] { SetImgToxic(); });
}

// The gauge fills by his drinks; he falls once it passes the level's
// threshold, so the mark stands there.
void EnemyController::PlaceKnockoutMark() {
  if (!KnockoutMark || !ModelControl::dataLevel) return;
  // A person falls at a full gauge, as the player at the bottom does.
  const float threshold = friendSeat()
                              ? 1.0f
                              : std::min(1.0f, static_cast<float>(ModelControl::dataLevel->GetDruckRate()) /
                                                   static_cast<float>(ModelControl::dataLevel->GetAmountCup()));
  const float width = ImgToxic->size.x;
  KnockoutMark->setLocalPosition({(threshold - 0.5f) * width, KnockoutMark->localPosition().y, 0});
}

void EnemyController::SetImgToxic() {
  const float drinks = ModelControl::BonusItem == ItemsType::SpikedCup ? 2.0f : 1.0f;
  const float rise = drinks / static_cast<float>(ModelControl::dataLevel->GetDruckRate());
  startSequence(LoadingToxics(rise, 0));
  // The total takes the whole drink at once, while the picture catches up in steps, so the
  // knockout is judged by `toxics` and not by the fill. With `druckRate` 3 and 6 cups a drink adds
  // 1/3 against a threshold of 0.5: he falls at the second, or at the first if it is a
  // `SpikedCup`, which adds 2/3.
  toxics += rise;
  const float threshold = static_cast<float>(ModelControl::dataLevel->GetDruckRate()) /
                          static_cast<float>(ModelControl::dataLevel->GetAmountCup());
  // A match already decided stays so: the drink is shown but decides nothing.
  if (toxics >= threshold && !ModelControl::MatchDecided()) KnockOut();
}

engine::Sequence EnemyController::LoadingToxics(float value, int count) {
  while (true) {
    ++count;
    // Each of the ten steps adds a tenth of the rise. The first comes at once and the last is
    // followed by no pause, so the filling takes 9 * 0.05 = 0.45 s. The clamp stops the picture at
    // full, however much was drunk.
    ImgToxic->fillAmount = std::clamp(ImgToxic->fillAmount + value / kGaugeSteps, 0.0f, 1.0f);
    if (count >= kGaugeSteps) break;
    co_await engine::Wait{kGaugeStep};
  }
  co_await engine::NextFrame{};
}

void EnemyController::KnockOut() {
  engine::Trace::emit("match", "knockout Enemy");
  // Set before the delays, so `MatchDecided` is true while he falls: a throw asked for meanwhile
  // returns at once, and a further drink cannot start a second knockout.
  ModelControl::gameFinish = GameFinish::Victory;
  PagePlayController::Instance()->StopTimeRuning();
  delayedCall(kFallAfterKnockout, [this] {
    EnemyDruck();
    AdsManager::Instance()->ShowAdmobFull();
    // From the knockout to `EndGame` it takes 1 + 1.25 + 0.25 = 2.5 s, or 1 + 3 + 0.25 = 4.25 s on
    // level 4, where the fall is slower.
    delayedCall(level() == kSlowLevel ? kSlowMusicStopAfterFall : kMusicStopAfterFall, [this] {
      SoundsController::Instance()->StopMusic();
      stopAllSequences();
      // Scheduled after `stopAllSequences`, so that the stop cannot take the end of the match with
      // it.
      delayedCall(kWinAfterMusicStop, [] { PagePlayController::Instance()->EndGame(GameFinish::Victory); });
    });
  });
}

void EnemyController::EnemyDruck() { PlayAnimation(AnimationType::Falling); }

void EnemyController::PlayAnimation(AnimationType animationType) {
  // The enumerator's number is the index, so `AnimationName` and `AnimationType` must change
  // together or the wrong animation plays.
  skeletonAnimation->setAnimation(0, AnimationName[static_cast<std::size_t>(animationType)], false);
  engine::SkeletonAtlasCache::clear();
}

}  // namespace game
