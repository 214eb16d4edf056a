// The aim bars: a row arrow sweeping a horizontal bar and a column arrow
// sweeping a vertical bar. Two presses stop them; the two stops pick a cell
// of a triangular grid that mirrors the opponent's rack.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vec.h"
#include "game/model/CupIndex.h"
#include "game/model/Enumerations.h"
#include "game/model/Tiles.h"

namespace game {

class ControlGame : public engine::Singleton<ControlGame> {
 public:
  static constexpr int kNearMiss = 200;  // never leaves the aim bars

  // How far from a grid position an arrow may stop and still stand on it.
  static float stopTolerance(float barLength) { return barLength / 20; }

  engine::Ref<engine::SpriteRenderer> ProcessBottom;  // the horizontal bar's picture
  engine::Ref<engine::SpriteRenderer> ProcessRight;   // the vertical bar's picture
  engine::ObjectRef ArowColum;                        // column arrow: its world y is read
  engine::ObjectRef ArrowRow;                         // row arrow: its world x is read
  engine::ObjectRef BallRow;                          // row marker, shown where the row arrow stopped on the grid
  engine::ObjectRef BallColum;                        // column marker
  engine::ObjectRef left, right;                      // ends of the horizontal bar (world x)
  engine::ObjectRef up, down;                         // ends of the vertical bar (world y)
  float distanRow = 0;                                // right.x - left.x
  float distanColum = 0;                              // up.y - down.y
  engine::Vec3 target;                                // aim point of the last near miss
  int col = 0;                                        // grid positions on each bar: 3, 4 or 5
  int touch = 0;                                      // 1 once an aim has had its first press
  float Speed = 0;                                    // base arrow step, world units per frame
  std::vector<Tiles> tiles;                           // the cells inside the triangle, in cup-index order

  // Sizes the grid and the bar pictures for the level's rack, once per match.
  void SetUpListTileControl(int amountCup);
  void factorial(int row, int colum);

  // Starts an aim from the row sweep; each arrow goes on from where it stopped.
  void OnShow();
  void OnHold();

  void CheckPointArrow(float position);
  void CheckPointColum(float position);
  // A cup index, kNoCup, or kNearMiss with the aim point in `target`.
  int GetPosThrowBall(float x, float y);
  // The place in `tiles` of the cell (row, colum), or kNoCup.
  int GetIndext(int row, int colum) const;

  // True from the aim's second press until the next OnShow: further presses
  // do nothing, so an aim throws once.
  bool aimReleased() const { return released_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Sequence ArrowRowMove(float speed, Move move);
  engine::Sequence ArrowColumMove(float speed, Move move);
  bool pressedThisFrame() const;
  void ThrowStep();
  // The extra step per frame that the player's drinks and waiting add.
  float drift() const;

  bool released_ = false;
};

}  // namespace game
