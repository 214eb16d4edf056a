/*
 * Checks the two-press aim on the bars, from the grid of cups to the throw. The first press stops
 * the row arrow and so picks a column, the second stops the column arrow and picks a row, and the
 * pair becomes a cup, a near miss or no cup. The tests place an arrow exactly where it should stop
 * and press in the same frame, because a sweeping arrow would otherwise have moved on. The bar's
 * touch count decides which arrow a press belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Sprite.h"
#include "game/player/PlayerSideTest.h"

using game::ControlGame;
using game::DifficultyLevel;
using game::GameFinish;
using game::ModelControl;

namespace {

struct Rack {
  int level;  // an Easy level with this many cups
  int cups;
  int gridSize;
  const char* picture;
};
// A grid of n columns holds n + (n - 1) + ... + 1 cups, so 3, 4 and 5 columns give 6, 10 and 15.
constexpr Rack kRacks[] = {
    {1, 6, 3, "ProcessControl/1"}, {3, 10, 4, "ProcessControl/2"}, {5, 15, 5, "ProcessControl/3"}};

}  // namespace

class ControlGameTest : public game_testing::PlayerSideTest {
 protected:
  void startBars(int level) { startMatchIn(kAimBars, DifficultyLevel::Easy, level); }
  // How far from a grid position a stop may lie and still count as on it.
  float tolerance() { return bars().distanRow / 20; }
  float spacing() { return bars().distanRow / static_cast<float>(bars().col - 1); }
};

TEST_F(ControlGameTest, TheGridHoldsTheTriangleRowByRowForEachRackSize) {
  for (const Rack& rack : kRacks) {
    SCOPED_TRACE(rack.cups);
    startBars(rack.level);
    const int n = rack.gridSize;
    EXPECT_EQ(bars().col, n);
    // A wrong tile count ends the test here, before the grid is looked up cell by cell.
    ASSERT_EQ(static_cast<int>(bars().tiles.size()), rack.cups);
    EXPECT_EQ(bars().ProcessBottom->sprite->file.stem(), std::filesystem::path(rack.picture).filename());
    EXPECT_EQ(bars().ProcessRight->sprite, bars().ProcessBottom->sprite);
    // Row r has n - r cups, so the cells with r + c < n form the triangle. For n = 4, row 2 starts
    // at 2 * 4 - 1 = 7, and its column 1 is cup 8; row 2, column 2 lies outside and gives kNoCup.
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        EXPECT_EQ(bars().GetIndext(r, c), r + c < n ? r * n - r * (r - 1) / 2 + c : game::kNoCup) << r << "," << c;
  }
}

TEST_F(ControlGameTest, SixCupsLogTheirSixCellsInOrder) {
  startBars(1);
  std::vector<std::string> cells;
  for (const std::string& line : logLines())
    if (line.starts_with("i , j :")) cells.push_back(line);
  EXPECT_EQ(cells,
            (std::vector<std::string>{"i , j :00", "i , j :01", "i , j :02", "i , j :10", "i , j :11", "i , j :20"}));
}

TEST_F(ControlGameTest, AStopPicksACupANearMissOrNoCup) {
  // A stop off the grid is a near miss only if its cell belongs to the triangle and it lies within
  // the bars; otherwise it is no cup at all.
  const struct {
    const char* what;
    int level;
    float column, row;  // in grid spacings; fractions fall between grid positions
    int expected;
  } cases[] = {
      {"on the grid at row 1, column 1 of ten cups", 3, 1, 1, 5},
      {"on the grid at the last cup of fifteen", 5, 0, 4, 14},
      {"on the grid outside the triangle", 1, 2, 2, game::kNoCup},
      {"halfway between columns 0 and 1 on row 0", 1, 0.5f, 0, ControlGame::kNearMiss},
      {"between rows 1 and 2 on column 1 of ten cups", 3, 1, 1.5f, ControlGame::kNearMiss},
      {"between positions, in a cell outside the triangle", 3, 2.5f, 2.5f, game::kNoCup},
      {"left of the bar, between rows", 1, -0.5f, 0.5f, game::kNoCup},
      {"above the bar, on a column", 1, 0, -0.5f, game::kNoCup},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startBars(c.level);
    EXPECT_EQ(bars().GetPosThrowBall(columnX(c.column), rowY(c.row)), c.expected);
  }
}

// With four columns the spacing is a third of the bar, so the tolerance is 0.15 of a spacing. The
// offsets of 0.95 and 1.05 tolerances lie just inside and just outside it, on both sides of the
// column.
TEST_F(ControlGameTest, AStopCountsOnAGridPositionUpToATwentiethOfTheBar) {
  startBars(3);
  const float x = columnX(1);
  EXPECT_EQ(bars().GetPosThrowBall(x + 0.95f * tolerance(), rowY(1)), 5);
  EXPECT_EQ(bars().GetPosThrowBall(x - 0.95f * tolerance(), rowY(1)), 5);
  EXPECT_EQ(bars().GetPosThrowBall(x + 1.05f * tolerance(), rowY(1)), ControlGame::kNearMiss);
  EXPECT_EQ(bars().GetPosThrowBall(x - 1.05f * tolerance(), rowY(1)), ControlGame::kNearMiss);
}

TEST_F(ControlGameTest, ANearMissAimsBesideItsCupAndIsThrownAsNoCup) {
  startBars(1);
  pressAt(columnX(0.5f));
  EXPECT_FALSE(bars().BallRow->activeSelf());  // between grid positions: no marker
  pressAt(rowY(0));
  EXPECT_TRUE(bars().BallColum->activeSelf());
  EXPECT_EQ(countLog("ok"), 1);
  stepSeconds(0.3);
  // The near miss belongs to cup 0, and the target is shifted by 0.3 right and 0.3 down from it,
  // at the same depth.
  const engine::Vec3 cup = points().getPointCupPlayerByIndex(0);
  EXPECT_FLOAT_EQ(bars().target.x, cup.x + 0.3f);
  EXPECT_FLOAT_EQ(bars().target.y, cup.y - 0.3f);
  EXPECT_EQ(bars().target.z, cup.z);
  EXPECT_EQ(player().indexTarget, game::kNoCup);
  EXPECT_FALSE(bars().isActive());
}

TEST_F(ControlGameTest, TwoPressesOnTheGridThrowAtThatCupOnceHoweverOftenThePlayerPresses) {
  startBars(3);
  pressAt(columnX(1));
  EXPECT_TRUE(bars().BallRow->activeSelf());
  EXPECT_FLOAT_EQ(bars().BallRow->position().x, columnX(1));
  EXPECT_EQ(bars().touch, 1);
  pressAt(rowY(1));
  // Both arrows have been stopped by now, so these extra taps must neither be logged as touches
  // nor start a second throw.
  tap();
  tap();
  EXPECT_EQ(countLog("touch"), 2);
  stepSeconds(0.3);
  EXPECT_EQ(player().indexTarget, 5);
  EXPECT_EQ(game::PagePlayController::Instance()->GetTurn(), game::TurnType::Player);
  EXPECT_FALSE(bars().isActive());
  EXPECT_EQ(bars().touch, 1);  // kept until the next aim
  stepSeconds(2.0);
  EXPECT_EQ(countEvents("sound", "nem_bong"), 1);
}

TEST_F(ControlGameTest, WhileThePopUpIsOpenPressesAreIgnoredAndTheSweepGoesOn) {
  startBars(1);
  ModelControl::gameFinish = GameFinish::Pause;
  // The time scale is zero as well, so the arrow can only move on if its sweep counts frames and
  // not scaled time.
  runtime().time().timeScale = 0;
  stepFrames(3);
  const float before = bars().ArrowRow->position().x;
  tap();
  EXPECT_EQ(countLog("touch"), 0);
  EXPECT_EQ(bars().touch, 0);
  EXPECT_NE(bars().ArrowRow->position().x, before);
}

TEST_F(ControlGameTest, EachArrowStepsItsSpeedPlusBothDriftsPerFrame) {
  const struct { float byBeer, byWaiting; } cases[] = {{0, 0}, {0.06f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byBeer + c.byWaiting);
    startBars(5);
    player().deflectedByBeer = c.byBeer;
    player().deflected = c.byWaiting;
    placeX(*bars().ArrowRow, columnX(1));
    // One frame passes before the position is read, so the difference below covers exactly one
    // later step. Column 1 and row 2 of five leave room before the bar ends, where the arrow would
    // turn and the difference change sign.
    stepFrames(1);
    const float rowFrom = bars().ArrowRow->position().x;
    stepFrames(1);
    EXPECT_NEAR(bars().ArrowRow->position().x - rowFrom, bars().Speed + c.byBeer + c.byWaiting, 1e-5f);
    pressAt(columnX(1));
    placeY(*bars().ArowColum, rowY(2));
    stepFrames(1);
    const float columnFrom = bars().ArowColum->position().y;
    stepFrames(1);
    EXPECT_NEAR(bars().ArowColum->position().y - columnFrom, bars().Speed + c.byBeer + c.byWaiting, 1e-5f);
  }
}

TEST_F(ControlGameTest, AnArrowTurnsAtTheBarEndsAndTheNextAimGoesOnFromWhereItStopped) {
  startBars(1);
  const float right = bars().right->position().x;
  // So close to the end that the next step overshoots it; the arrow turns only after passing the
  // end.
  placeX(*bars().ArrowRow, right - 0.01f);
  float farthest = 0;
  for (int frame = 0; frame < 3; ++frame) {
    stepFrames(1);
    farthest = std::max(farthest, bars().ArrowRow->position().x);
  }
  // Past the end by less than a step, then back.
  EXPECT_GT(farthest, right);
  EXPECT_LT(farthest, right + bars().Speed);
  EXPECT_LT(bars().ArrowRow->position().x, right);
  pressAt(right - 0.5f);
  pressAt(rowY(0));
  stepSeconds(0.3);
  // Showing the bars again resets the touch count and hides the marker but leaves the row arrow
  // where the press stopped it.
  bars().OnShow();
  EXPECT_FLOAT_EQ(bars().ArrowRow->position().x, right - 0.5f);
  EXPECT_EQ(bars().touch, 0);
  EXPECT_FALSE(bars().BallRow->activeSelf());
}
