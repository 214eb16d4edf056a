/*
 * Runs a two-press aim and turns the two stops into a throw. OnShow starts the row sweep; the
 * first press stops it and starts the column sweep, and the second stops that and schedules
 * ThrowStep. ThrowStep reads both arrows where they stand, has GetPosThrowBall turn them into a
 * cup, a near miss or no cup, passes the result to the player and hides the bars. The grid must be
 * set up before the first aim, because every spacing is a bar length divided by col - 1.
 */
#include "game/player/ControlGame.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr float kThrowDelay = 0.25f;
constexpr float kNearMissShift = 0.3f;  // clear of the widest hit box (0.23)

void moveX(engine::SceneObject& object, float step) {
  engine::Vec3 position = object.position();
  position.x += step;
  object.setPosition(position);
}

void moveY(engine::SceneObject& object, float step) {
  engine::Vec3 position = object.position();
  position.y += step;
  object.setPosition(position);
}

}  // namespace

// The bar lengths are measured only here, so the ends must keep their distance afterwards.
void ControlGame::onStart() {
  BallRow->setActive(false);
  BallColum->setActive(false);
  distanRow = right->position().x - left->position().x;
  distanColum = up->position().y - down->position().y;
}

void ControlGame::SetUpListTileControl(int amountCup) {
  const char* picture = nullptr;
  switch (amountCup) {
    case 6:
      col = 3;
      picture = "ProcessControl/1";
      break;
    case 10:
      col = 4;
      picture = "ProcessControl/2";
      break;
    case 15:
      col = 5;
      picture = "ProcessControl/3";
      break;
    default: break;  // other counts leave the grid as it was
  }
  if (picture != nullptr) {
    auto sprite = runtime().resources().load<engine::Sprite>(picture);
    ProcessBottom->sprite = sprite;
    ProcessRight->sprite = sprite;
  }
  // Row r gets col - r cells. For 6 cups that is (0,0) (0,1) (0,2) (1,0) (1,1) (2,0), and a cell's
  // place in this list is its cup index. Cells are appended, so a second call would add them
  // again.
  for (int row = 0; row < col; ++row) factorial(row, col - row);
}

void ControlGame::factorial(int row, int colum) {
  for (int j = 0; j < colum; ++j) {
    tiles.emplace_back(row, j);
    engine::Log::debug("i , j :" + std::to_string(row) + std::to_string(j));
  }
}

void ControlGame::OnShow() {
  // Must come before startSequence: it ends a sweep left from an earlier aim, which would
  // otherwise move its arrow alongside the new one.
  stopAllSequences();
  object().setActive(true);
  BallRow->setActive(false);
  BallColum->setActive(false);
  startSequence(ArrowRowMove(Speed, Move::Right));
  touch = 0;
  released_ = false;
}

void ControlGame::OnHold() { object().setActive(false); }

float ControlGame::drift() const {
  const PlayerController& player = *PagePlayController::Instance()->Player;
  return player.deflectedByBeer + player.deflected;
}

// The step is per frame, so the sweep also runs while game time stands still.
engine::Sequence ControlGame::ArrowRowMove(float speed, Move move) {
  while (true) {
    co_await engine::NextFrame{};
    const float step = speed + drift();
    const float x = ArrowRow->position().x;
    // Direction follows from position and is not toggled, so an arrow past an end always heads
    // back. With the end at 2 and a step of 0.1, an arrow at 1.95 goes to 2.05 and then back to
    // 1.95.
    if (x >= right->position().x)
      move = Move::Left;
    else if (x <= left->position().x)
      move = Move::Right;
    moveX(*ArrowRow, move == Move::Right ? step : -step);
    // The argument sets the first step only; later ones read the member, so a change to Speed
    // takes effect during a sweep.
    speed = Speed;
  }
}

engine::Sequence ControlGame::ArrowColumMove(float speed, Move move) {
  while (true) {
    co_await engine::NextFrame{};
    const float step = speed + drift();
    const float y = ArowColum->position().y;
    if (y <= down->position().y)
      move = Move::Up;
    else if (y >= up->position().y)
      move = Move::Down;
    if (move == Move::Up) moveY(*ArowColum, step);
    if (move == Move::Down) moveY(*ArowColum, -step);
    speed = Speed;
  }
}

bool ControlGame::pressedThisFrame() const {
  const engine::Input& input = runtime().input();
  // A pointer press settles the answer alone: if it was taken elsewhere, Space in the same frame
  // does not count.
  if (input.pointerPressed()) return !runtime().pointer().pressTaken();
  return input.keyPressed(engine::Key::Space) && PagePlayController::Instance()->GetTurn() == TurnType::Enemy &&
         ModelControl::controlArrow == ControlArrow::Nomarl;
}

void ControlGame::onUpdate() {
  if (released_ || !pressedThisFrame() || !ModelControl::AcceptsAim()) return;
  engine::Log::debug("touch");
  stopAllSequences();
  if (touch == 0) {
    touch = 1;
    CheckPointArrow(ArrowRow->position().x);
    startSequence(ArrowColumMove(Speed, Move::Up));
    return;
  }
  released_ = true;
  CheckPointColum(ArowColum->position().y);
  // No sweep runs during the wait, so ThrowStep finds both arrows where the presses stopped them.
  delayedCall(kThrowDelay, [this] { ThrowStep(); });
}

// Only places the marker; the throw is worked out afresh in GetPosThrowBall. With 3 positions on a
// bar 4 long, spacing is 2 and tolerance 0.2: a stop at 2.15 from the left shows the marker at 2,
// and one at 2.3 leaves it hidden.
void ControlGame::CheckPointArrow(float position) {
  const float spacing = distanRow / static_cast<float>(col - 1);
  for (int c = 0; c < col; ++c) {
    if (std::abs(static_cast<float>(c) * spacing - (position - left->position().x)) > stopTolerance(distanRow))
      continue;
    engine::Vec3 marker = BallRow->position();
    marker.x = left->position().x + static_cast<float>(c) * spacing;
    BallRow->setPosition(marker);
    BallRow->setActive(true);
  }
}

// Counts from the lower end, while GetPosThrowBall counts rows from the upper one; the even
// spacing makes both use the same positions.
void ControlGame::CheckPointColum(float position) {
  const float spacing = distanColum / static_cast<float>(col - 1);
  for (int i = 0; i < col; ++i) {
    if (std::abs(static_cast<float>(i) * spacing - (position - down->position().y)) > stopTolerance(distanColum))
      continue;
    engine::Vec3 marker = BallColum->position();
    marker.y = down->position().y + static_cast<float>(i) * spacing;
    BallColum->setPosition(marker);
    engine::Log::debug("ok");
    BallColum->setActive(true);
  }
}

int ControlGame::GetPosThrowBall(float x, float y) {
  const float dx = x - left->position().x;
  const float dy = up->position().y - y;
  const float columnSpacing = distanRow / static_cast<float>(col - 1);
  const float rowSpacing = distanColum / static_cast<float>(col - 1);
  // Both stops must be on the grid to name a cell. With 3 positions and spacing 2 on each bar, dx
  // 2.1 and dy 2 give row 1, column 1, index 4; dx 4 and dy 4 give a cell outside the triangle, so
  // kNoCup.
  for (int c = 0; c < col; ++c)
    for (int r = 0; r < col; ++r)
      if (std::abs(static_cast<float>(c) * columnSpacing - dx) <= stopTolerance(distanRow) &&
          std::abs(static_cast<float>(r) * rowSpacing - dy) <= stopTolerance(distanColum))
        return GetIndext(r, c);

  // Between grid positions: the cell above and left of the stop, just missed.
  const int row = static_cast<int>(std::floor(dy / rowSpacing));
  // Rounding down rather than toward zero matters past the left end: dx -0.3 with spacing 2 gives
  // column -1, which is no cell, where a plain cast would give column 0.
  const int column = static_cast<int>(std::floor(dx / columnSpacing));
  const int index = GetIndext(row, column);
  if (index == kNoCup) return kNoCup;
  target = ListPointController::Instance()->getPointCupPlayerByIndex(index);
  target.x += kNearMissShift;
  target.y -= kNearMissShift;
  return kNearMiss;
}

int ControlGame::GetIndext(int row, int colum) const {
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].x == row && tiles[i].y == colum) return static_cast<int>(i);
  return kNoCup;
}

void ControlGame::ThrowStep() {
  PlayerController& player = *PagePlayController::Instance()->Player;
  const int aimed = GetPosThrowBall(ArrowRow->position().x, ArowColum->position().y);
  player.indexTarget = aimed == kNearMiss ? kNoCup : aimed;
  // The lookup also receives kNoCup, so it has to give an aim point for that value too.
  player.ThrowBall(aimed == kNearMiss ? target : ListPointController::Instance()->getPointCupPlayerByIndex(aimed));
  OnHold();
}

}  // namespace game
