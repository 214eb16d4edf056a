#include "game/player/AutoPlayer.h"

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/player/OpenAim.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr int kFinger = 0;
// Over the middle of the table, clear of the overlay's buttons.
constexpr engine::Vec2 kTapAt{0.5f, 0.45f};
// A swipe: a look at the table, the finger down above the seat, a drag of a
// few frames and the lift; screen fractions and frames.
constexpr engine::Vec2 kSwipeFrom{0.5f, 0.3f};
constexpr int kSwipeDownAt = 30;
constexpr int kSwipeMoves = 8;
constexpr float kMissSpreadAtNoSkill = 0.5f;  // world units, one standard deviation per axis

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

AutoPlayer::AutoPlayer(float skill, std::uint64_t seed) : skill_(skill), random_(seed) {}

bool AutoPlayer::draw() {
  constexpr int kSteps = 1 << 24;
  return static_cast<float>(random_.range(0, kSteps)) < skill_ * kSteps;
}

// A bell-shaped miss of one standard deviation per unit skill missing: the
// sum of twelve uniform draws, less their mean, has a variance of one.
float AutoPlayer::missAlongAxis() {
  float sum = -6;
  for (int i = 0; i < 12; ++i) sum += random_.range(0.0f, 1.0f);
  return sum * kMissSpreadAtNoSkill * (1 - skill_);
}

int AutoPlayer::standingCup(int cups) {
  std::vector<int> standing;
  const ListPointController* points = ListPointController::Instance();
  for (int cup = 0; cup < cups; ++cup)
    if (points == nullptr || points->CheckCupEnemyActive(cup)) standing.push_back(cup);
  return standing.empty() ? 0 : standing[static_cast<std::size_t>(random_.range(0, static_cast<int>(standing.size())))];
}

AutoPlayer::Aim AutoPlayer::planAim(const ControlGame& bars) {
  const int cup = standingCup(static_cast<int>(bars.tiles.size()));
  const Tiles& cell = bars.tiles[static_cast<std::size_t>(cup)];
  Aim aim;
  aim.row = cell.x;
  aim.column = cell.y;
  aim.rowOnGrid = draw();
  aim.columnOnGrid = draw();
  return aim;
}

// Each arrow is read where the press handling will read it this frame. A
// stop between grid positions aims half a spacing past the chosen one.
bool AutoPlayer::onTheMark(const ControlGame& bars, const Aim& aim) const {
  const int last = bars.col - 1;
  const bool rowStage = bars.touch == 0;
  const float length = rowStage ? bars.right->position().x - bars.left->position().x
                                : bars.up->position().y - bars.down->position().y;
  const float spacing = length / static_cast<float>(last);
  const float tolerance = ControlGame::stopTolerance(length);
  float goal = 0;
  float arrow = 0;
  bool onGrid = true;
  if (rowStage) {
    arrow = bars.ArrowRow->position().x;
    goal = bars.left->position().x + static_cast<float>(aim.column) * spacing;
    onGrid = aim.rowOnGrid;
    if (!onGrid) goal += aim.column < last ? spacing / 2 : -spacing / 2;
  } else {
    arrow = bars.ArowColum->position().y;
    goal = bars.up->position().y - static_cast<float>(aim.row) * spacing;
    onGrid = aim.columnOnGrid;
    if (!onGrid) goal += aim.row < last ? -spacing / 2 : spacing / 2;
  }
  const float window = onGrid ? tolerance / 2 : (spacing / 2 - tolerance) / 2;
  return std::abs(arrow - goal) <= window;
}

// Aims where it sees a standing cup, allowing for the drift it knows of as
// well as its skill lets it.
AutoPlayer::Swipe AutoPlayer::planSwipe() {
  const engine::Size screen = engine::Runtime::current().application().screenSize();
  const engine::Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  Swipe swipe;
  swipe.from = {kSwipeFrom.x * size.x, kSwipeFrom.y * size.y};
  swipe.to = {size.x / 2, size.y * 0.75f};
  const ListPointController* points = ListPointController::Instance();
  const engine::Camera* camera = engine::Camera::main();
  if (points == nullptr || points->listNumberSet.empty() || camera == nullptr) return swipe;
  engine::Vec3 aim =
      points->listNumberSet[static_cast<std::size_t>(standingCup(static_cast<int>(points->listNumberSet.size())))];
  const PlayerController& player = *PagePlayController::Instance()->Player;
  aim.x -= skill_ * (player.deflected + player.deflectedByBeer);
  if (skill_ < 1) {
    aim.x += missAlongAxis();
    aim.y += missAlongAxis();
  }
  const engine::Vec3 pixel = camera->worldToScreenPoint(aim, screen);
  swipe.to = {pixel.x, pixel.y};
  return swipe;
}

void AutoPlayer::playSwipe(engine::Input& input) {
  if (!swipe_) swipe_ = Swipe{};
  Swipe& swipe = *swipe_;
  const int step = swipe.frame++ - kSwipeDownAt;
  if (step == 0) {
    const Swipe planned = planSwipe();
    swipe.from = planned.from;
    swipe.to = planned.to;
    input.fingerDown(kFinger, swipe.from);
  } else if (step > 0 && step <= kSwipeMoves) {
    input.fingerMove(kFinger, lerp(swipe.from, swipe.to, static_cast<float>(step) / kSwipeMoves));
  } else if (step == kSwipeMoves + 1) {
    input.fingerUp(kFinger, swipe.to);
  }
}

void AutoPlayer::playBars(engine::Input& input, ControlGame& bars, engine::Vec2 finger) {
  // A fresh aim, or one started over from the row sweep.
  if (!aim_ || (bars.touch == 0 && aim_->rowStopped)) aim_ = planAim(bars);
  if (!onTheMark(bars, *aim_)) return;
  input.fingerDown(kFinger, finger);
  fingerDown_ = true;
  if (bars.touch == 0) aim_->rowStopped = true;
}

void AutoPlayer::feed(engine::Input& input) {
  const engine::Size screen = engine::Runtime::current().application().screenSize();
  const engine::Vec2 finger{kTapAt.x * static_cast<float>(screen.width), kTapAt.y * static_cast<float>(screen.height)};
  if (fingerDown_) {
    input.fingerUp(kFinger, finger);
    fingerDown_ = false;
    return;
  }
  // Two players: the card before its side's turn is tapped away at once.
  if (turnCardWaiting()) {
    input.fingerDown(kFinger, finger);
    fingerDown_ = true;
    return;
  }
  if (ControlGame* bars = openAimBars()) {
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
