/*
 * Carries the player's side from one throw to the next. SetUpDataShowHandleControl readies the
 * figure, the control, the drift and an inactive ball; ThrowBall ends the turn and launches that
 * ball after a short delay; PlayerDrink adds a drink, then moves the gauge and sets up the next
 * throw. Much of this runs in delayed calls and sequences, so the match may be decided in between,
 * which is why throwing, drinking and the knockout each ask MatchDecided first.
 */
#include "game/player/PlayerController.h"

#include <array>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonAtlasCache.h"
#include "engine/Trace.h"
#include "game/flight/BallController.h"
#include "game/match/PagePlayController.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundsController.h"
#include "game/ui/FirstLesson.h"
#include "game/ui/TurnBanner.h"

namespace game {
namespace {

constexpr float kLaunchDelay = 0.25f;
constexpr float kFollowThroughEnd = 0.75f;  // the throw's arm has left the frame
constexpr float kDrinkSoundDelay = 0.5f;
constexpr float kGaugeDelay = 1.25f;
constexpr float kKnockoutTestDelay = 1.0f;
constexpr float kLoseScreenDelay = 0.25f;
constexpr int kGaugeSteps = 10;
constexpr float kGaugeStepWait = 0.05f;
constexpr float kDriftStep = 0.03f;  // aim bars: extra step per three drinks
constexpr int kTopDrinkLevel = 3;

// The three waiting-drift stages: from when they start, the swipe arrow's
// shake they raise, and the most drinks at which that shake is raised.
constexpr int kStageTwoFrom = 21;
constexpr int kStageThreeFrom = 31;
// Read together by stage: shake 0 with no drinks, shake 1 with up to 3, shake 3 with up to 8.
constexpr std::array<int, 3> kStageShake{0, 1, 3};
constexpr std::array<int, 3> kStageShakeUpToDrinks{0, 3, 8};

// Two players each play their own control mode.
int controlMode() {
  const TwoPlayerTurns* turns = TwoPlayerTurns::Running();
  return turns != nullptr ? turns->ControlMode() : ModelControl::GetControlMode();
}

// The trace names the side that throws.
std::string thrower() {
  const TwoPlayerTurns* turns = TwoPlayerTurns::Running();
  return turns != nullptr ? TwoPlayerTurns::SideName(turns->Thrower()) : "Player";
}

// Negative when a drink is undone: with 10 cups, 1 gives 0.1 and -1 gives -0.1.
float gaugeStep(int drinks) {
  return static_cast<float>(drinks) / static_cast<float>(ModelControl::dataLevel->GetAmountCup());
}

}  // namespace

void PlayerController::onStart() {
  ImgToxic->fillAmount = 0;
  ModelControl::AccumulatePoints = 0;
}

void PlayerController::SetUpDataShowHandleControl() {
  PagePlayController& match = *PagePlayController::Instance();
  if (ModelControl::BonusItem == ItemsType::Glasses && !ModelControl::MatchDecided()) match.OnShowScreenCover();
  object().setActive(true);
  ResetAnimation("Holding", true);
  // Must come before the aimBars calls below, which read it.
  aimControl = ControlArrowFromStored(controlMode());
  ModelControl::controlArrow = aimControl;
  engine::Trace::emit("match", aimBars() ? "aim bars" : "aim swipe");
  if (TurnBanner* banner = TurnBanner::Instance()) banner->Show(TurnType::Player);
  if (FirstLesson* lesson = FirstLesson::Instance()) lesson->Offer(aimControl);
  if (aimBars())
    controlGame->OnShow();
  else
    ArrowControl->Show(0);
  // The waiting drift runs only for a player who has drunk. On the bars the drinks add to the
  // arrow's step; on the swipe they shake the arrow.
  if (numberBeerDrink >= 1) {
    startSequence(TimeWaitThrowBall(0));
    if (aimBars())
      ChangeDeflectedByBeer(numberBeerDrink);
    else
      ArrowControl->IncreasedVibration(numberBeerDrink);
  }
  // The ball stays inactive at the start position until the launch in ThrowBall turns it on.
  ballController = CreateController::Instance()->createBall(StartPos->position());
  if (!ballController) return;
  ballController->object().setTag(ModelControl::GetTagball(Tag::player));
  ballController->object().setActive(false);
}

// One step for each full three drinks by integer division, except that 2 drinks already earn the
// first step. So 0 and 1 give 0, 2 to 5 give 0.03, 6 to 8 give 0.06, and 9 or more give 0.09,
// where it stays.
void PlayerController::ChangeDeflectedByBeer(int beerDink) {
  if (beerDink == 2 || beerDink == 3)
    deflectedByBeer = kDriftStep;
  else if (beerDink < 12)
    deflectedByBeer = static_cast<float>(beerDink / 3) * kDriftStep;
  else
    deflectedByBeer = kTopDrinkLevel * kDriftStep;
}

// Counts the seconds of the wait and raises the drift by stages, with no end of its own: it runs
// until stopAllSequences. The side is drawn once, before the loop, so a swipe's drift grows in one
// direction and does not flip between stages.
engine::Sequence PlayerController::TimeWaitThrowBall(int timeCount) {
  deflected = 0;
  const bool otherSide = runtime().random().range(0, 2) == 1;
  const int driftFrom = ModelControl::timeBegin[static_cast<std::size_t>(ModelControl::difficultyLevel)];
  while (true) {
    co_await engine::Wait{1.0f};
    ++timeCount;
    if (timeCount < driftFrom) continue;
    // Indexes the three-entry drift and shake tables: 20 s is still stage 0, 21 s is stage 1 and
    // 31 s is stage 2.
    const std::size_t stage = timeCount >= kStageThreeFrom ? 2 : timeCount >= kStageTwoFrom ? 1 : 0;
    if (aimBars()) {
      // The bars use this as an extra arrow step, so it takes no side and the swipe arrow is left
      // alone.
      deflected = ModelControl::DistanDeflectedControlProces[stage];
      continue;
    }
    deflected = otherSide ? -ModelControl::DistanDeflected[stage] : ModelControl::DistanDeflected[stage];
    // Beyond the limit the arrow keeps the shake it has: with 9 drinks even the last stage leaves
    // it as it is.
    if (numberBeerDrink <= kStageShakeUpToDrinks[stage]) ArrowControl->ReSetAnimation(kStageShake[stage], false);
  }
}

void PlayerController::ThrowBall(engine::Vec3 end) {
  // Fixed at the release, so a drift stage reached during the launch delay no longer moves the
  // target. On the bars the drift has already acted on the arrows, and the end point is taken as
  // it is.
  const engine::Vec3 target = aimBars() ? end : engine::Vec3{end.x + deflected + deflectedByBeer, end.y, end.z};
  if (ModelControl::MatchDecided()) return;
  engine::Trace::emit("match", "throw " + thrower());
  if (FirstLesson* lesson = FirstLesson::Instance()) lesson->Learned();
  PagePlayController::Instance()->ChangeTurn(TurnType::Player);
  ModelControl::BonusItem = ItemsType::None;
  if (LandingMark) LandingMark->setActive(false);
  ResetAnimation("Throwing", false);
  delayedCall(kLaunchDelay, [this, target] {
    // The waiting drift ends with the throw; the arm follows through and goes after.
    stopAllSequences();
    ArrowControl->EnableArrowControl();
    if (!ballController) return;
    ballController->object().setActive(true);
    ballController->Lauch(target, ModelControl::LevelRun > 2 ? 0.15f : 0.2f);
  });
  delayedCall(kFollowThroughEnd, [this] {
    // A drink or a new set-up within these 0.75 s has changed the animation, and the figure must
    // then stay visible.
    if (skeletonAnim->animationName() == "Throwing") object().setActive(false);
  });
}

void PlayerController::MarkLanding(engine::Vec3 at) {
  if (!LandingMark) return;
  LandingMark->setLocalPosition(at);
  LandingMark->setActive(true);
}

void PlayerController::PlayerDrink() {
  if (ModelControl::MatchDecided()) return;
  engine::Trace::emit("match", "drink Player");
  ResetAnimation("Drinking", false);
  object().setActive(true);
  delayedCall(kDrinkSoundDelay, [] { SoundsController::Instance()->PlaySound(sounds::kDrink, false); });
  // Counted at once, so that the set-up 1.25 s later works out its drift from the new number.
  ++numberBeerDrink;
  delayedCall(kGaugeDelay, [this] {
    SetImgToxic(1);
    SetUpDataShowHandleControl();
  });
}

void PlayerController::SetImgToxic(int value) {
  const float step = gaugeStep(value);
  // A held sober-up bonus moves the gauge in one go, gives a cup and is used up; otherwise the
  // gauge slides there in steps.
  if (ModelControl::BonusItem == ItemsType::SoberUp) {
    ImgToxic->fillAmount += step;
    PagePlayController::Instance()->OneMoreCupPlayer();
    ModelControl::BonusItem = ItemsType::None;
  } else {
    startSequence(LoadingToxics(step, 0));
  }
  // Changes at once while the shown gauge may still be sliding; the knockout goes by this value,
  // not by the picture.
  toxics += step;
  delayedCall(kKnockoutTestDelay, [this] { KnockoutTest(); });
}

// A match already decided (the clock ran out meanwhile) is not ended twice.
void PlayerController::KnockoutTest() {
  if (toxics < 1.0f || ModelControl::MatchDecided()) return;
  engine::Trace::emit("match", "knockout Player");
  ModelControl::gameFinish = GameFinish::Lose;
  PagePlayController::Instance()->StopTimeRuning();
  // The lose screen's delay is started after this stop, which therefore cannot cancel it.
  stopAllSequences();
  SoundsController::Instance()->StopMusic();
  AdsManager::Instance()->ShowAdmobFull();
  delayedCall(kLoseScreenDelay, [] { PagePlayController::Instance()->EndGame(GameFinish::Lose); });
}

// Adds the change in ten equal parts, so 0.1 goes in as 0.01 every 0.05 s and takes 0.45 s. The
// end is tested by equality, so count must start below kGaugeSteps.
engine::Sequence PlayerController::LoadingToxics(float value, int count) {
  while (true) {
    ImgToxic->fillAmount += value / kGaugeSteps;
    if (++count == kGaugeSteps) break;
    co_await engine::Wait{kGaugeStepWait};
  }
  co_await engine::NextFrame{};
}

void PlayerController::SoberUp() {
  // An empty gauge has no drink to take back, so the count stays too.
  if (ImgToxic->fillAmount == 0) return;
  --numberBeerDrink;
  SetImgToxic(-1);
}

void PlayerController::ResetAnimation(const std::string& name, bool loop) {
  skeletonAnim->setAnimation(0, name, loop);
  engine::SkeletonAtlasCache::clear();
}

}  // namespace game
