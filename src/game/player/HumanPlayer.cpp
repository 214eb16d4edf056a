/*
 * Plays the game by writing one finger's events into the input state, once a frame. Each call to
 * feed does the first thing that applies: lift a finger left down by a tap, tap a waiting turn
 * card away, work the aim bars, or work the swipe arrow. The progress of an aim is kept between
 * frames in swipe_ or aim_ and dropped once that aim is seen closed, so the next one begins with a
 * new look at the table. A swipe also leaves the x it was meant for, which is compared with the
 * landing mark later to correct the following swipes.
 */
#include "game/player/HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/player/ControlGame.h"
#include "game/player/OpenAim.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr int kFinger = 0;
constexpr float kFramesPerSecond = 60;
// Over the middle of the table, clear of the overlay's buttons.
constexpr engine::Vec2 kTapAt{0.5f, 0.45f};
constexpr engine::Vec2 kSwipeFrom{0.5f, 0.3f};  // screen fractions
constexpr int kSwipeMoves = 8;                  // frames of the drag
// How far ahead an eye follows an arrow to its mark.
constexpr float kLookAheadSeconds = 0.3f;

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

engine::Vec2 pixelOf(engine::Vec2 fraction) {
  const engine::Size screen = engine::Runtime::current().application().screenSize();
  return {fraction.x * static_cast<float>(screen.width), fraction.y * static_cast<float>(screen.height)};
}

// The sweeping arrow's coordinate and the chosen cup's grid position on it,
// for the press the aim waits for.
struct BarReading {
  float arrow = 0;
  float goal = 0;
};

// Before the first press the row arrow runs along x and the cell's y picks the column; after it
// the column arrow runs along y and the cell's x counts down from the top. With left at -2, right
// at 2 and col 5 the spacing is 1, so a cell with y 3 has its goal at 1. col must be at least 2,
// or the spacing divides by zero.
BarReading readBars(const ControlGame& bars, const Tiles& cell) {
  const float last = static_cast<float>(bars.col - 1);
  if (bars.touch == 0) {
    const float spacing = (bars.right->position().x - bars.left->position().x) / last;
    return {bars.ArrowRow->position().x, bars.left->position().x + static_cast<float>(cell.y) * spacing};
  }
  const float spacing = (bars.up->position().y - bars.down->position().y) / last;
  return {bars.ArowColum->position().y, bars.up->position().y - static_cast<float>(cell.x) * spacing};
}

const PlayerController* player() {
  const PagePlayController* match = PagePlayController::Instance();
  return match != nullptr && match->Player ? match->Player.get() : nullptr;
}

}  // namespace

// The cup choice gets a neighbouring seed so that it does not run through the same draws as the
// hand's errors.
HumanPlayer::HumanPlayer(const HumanProfile& profile, std::uint64_t seed) : hand_(profile, seed), random_(seed + 1) {}

// Rounds to the nearest frame, so 0.05 s is 3 frames. A negative time gives a negative count,
// which playBars has to clamp.
int HumanPlayer::framesOf(float seconds) const { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// Without a point controller every cup counts as standing; if none stands the answer is cup 0.
int HumanPlayer::standingCup(int cups) {
  std::vector<int> standing;
  const ListPointController* points = ListPointController::Instance();
  for (int cup = 0; cup < cups; ++cup)
    if (points == nullptr || points->CheckCupEnemyActive(cup)) standing.push_back(cup);
  return standing.empty() ? 0 : standing[static_cast<std::size_t>(random_.range(0, static_cast<int>(standing.size())))];
}

// The point meant is a standing cup, moved by the drift learnt; the finger
// lifts off it by the hand's error.
void HumanPlayer::planSwipe(Swipe& swipe) {
  const engine::Size screen = engine::Runtime::current().application().screenSize();
  swipe.from = pixelOf(kSwipeFrom);
  // Kept as the end of the swipe when there are no points or no camera to aim with; meantX then
  // stays 0.
  swipe.to = pixelOf({0.5f, 0.75f});
  const ListPointController* points = ListPointController::Instance();
  const engine::Camera* camera = engine::Camera::main();
  if (points == nullptr || points->listNumberSet.empty() || camera == nullptr) return;
  engine::Vec3 aim =
      points->listNumberSet[static_cast<std::size_t>(standingCup(static_cast<int>(points->listNumberSet.size())))];
  // Noted before the correction and the error are added, so that learn measures the landing
  // against the cup itself. With a learn rate of 0.4, a ball 0.5 too far right moves the next aim
  // 0.2 to the left.
  swipe.meantX = aim.x;
  const engine::Vec2 error = hand_.liftError();
  aim.x += hand_.correction() + error.x;
  aim.y += error.y;
  const engine::Vec3 pixel = camera->worldToScreenPoint(aim, screen);
  swipe.to = {pixel.x, pixel.y};
}

void HumanPlayer::playSwipe(engine::Input& input) {
  if (!swipe_) swipe_ = Swipe{.downAt = framesOf(hand_.thinkSeconds())};
  Swipe& swipe = *swipe_;
  // Negative while still thinking. With downAt 90 the finger goes down on frame 90, moves on 91 to
  // 98 and lifts on 99; later frames do nothing until the aim closes.
  const int step = swipe.frame++ - swipe.downAt;
  if (step == 0) {
    planSwipe(swipe);
    input.fingerDown(kFinger, swipe.from);
  } else if (step > 0 && step <= kSwipeMoves) {
    input.fingerMove(kFinger, lerp(swipe.from, swipe.to, static_cast<float>(step) / kSwipeMoves));
  } else if (step == kSwipeMoves + 1) {
    input.fingerUp(kFinger, swipe.to);
    landingMeantAt_ = swipe.meantX;
  }
}

// The tap is meant for the moment the arrow reaches the cup's grid position,
// seen coming from its last two positions; it comes off by the jitter.
void HumanPlayer::playBars(engine::Input& input, const ControlGame& bars, engine::Vec2 finger) {
  // A press count lower than the one last seen means that a new aim has opened without a closed
  // frame in between.
  if (!aim_ || bars.touch < aim_->stage)
    aim_ = Aim{.cup = standingCup(static_cast<int>(bars.tiles.size())), .lookFrom = framesOf(hand_.thinkSeconds())};
  Aim& aim = *aim_;
  // The next press is read from the other arrow, so positions and tap times of the first are
  // worthless. The frame count runs on, so the second press needs no new thinking time.
  if (aim.stage != bars.touch) {
    aim.stage = bars.touch;
    aim.lastArrow.reset();
    aim.tapAt.reset();
  }
  const int frame = aim.frame++;
  if (frame < aim.lookFrom) return;
  const BarReading reading = readBars(bars, bars.tiles[static_cast<std::size_t>(aim.cup)]);
  const std::optional<float> last = std::exchange(aim.lastArrow, reading.arrow);
  // An arrow that has not moved gives no speed to divide by.
  if (!aim.tapAt && last && reading.arrow != *last) {
    // At 0.4 after 0.3, with the goal at 0.9, the arrow needs 5 frames. A negative result means it
    // is moving away, and anything over 18 frames is too far ahead to judge yet.
    const float framesToGoal = (reading.goal - reading.arrow) / (reading.arrow - *last);
    if (framesToGoal >= 0 && framesToGoal <= kLookAheadSeconds * kFramesPerSecond)
      aim.tapAt = frame + std::max(0, framesOf(framesToGoal / kFramesPerSecond + hand_.tapJitterSeconds()));
  }
  if (!aim.tapAt || frame < *aim.tapAt) return;
  input.fingerDown(kFinger, finger);
  fingerDown_ = true;
  aim.tapAt.reset();
  // The next frame only lifts the finger and does not read the bars, so a position kept from here
  // would span two frames and double the speed.
  aim.lastArrow.reset();
}

// Relies on ThrowBall having hidden the previous mark, so that the next one shown belongs to the
// awaited swipe. Throws from the bars set no meant x and teach nothing.
void HumanPlayer::watchLanding() {
  const PlayerController* seat = player();
  if (!landingMeantAt_ || seat == nullptr || !seat->LandingMark || !seat->LandingMark->activeSelf()) return;
  hand_.learn(*landingMeantAt_, seat->LandingMark->position().x);
  landingMeantAt_.reset();
}

void HumanPlayer::feed(engine::Input& input) {
  const engine::Vec2 finger = pixelOf(kTapAt);
  // The lift takes a frame of its own, so a tap is seen as down in one frame and up in the next.
  if (fingerDown_) {
    input.fingerUp(kFinger, finger);
    fingerDown_ = false;
    return;
  }
  watchLanding();
  // Two players: the card before its side's turn is tapped away at once.
  if (turnCardWaiting()) {
    input.fingerDown(kFinger, finger);
    fingerDown_ = true;
    return;
  }
  if (const ControlGame* bars = openAimBars()) {
    playBars(input, *bars, finger);
    return;
  }
  aim_.reset();
  if (swipeAimOpen())
    playSwipe(input);
  else
    swipe_.reset();
}

}  // namespace game
