/*
 * Checks that the play scene's placed objects agree with the rules that use them: the camera, the
 * racks, the target points, the opponent's aim points and the hit boxes. Most tests start a match
 * for each rack size and read the sets that belong to it. Positions are compared in world space,
 * and a swipe is traced from a cup to its pixel and back to a landing point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/opponent/EnemyController.h"
#include "game/support/GameTest.h"

using engine::SceneObject;
using engine::Vec3;
using game::ListPointController;
using game::ModelControl;

namespace {

// Keeps the order of the children, which the callers rely on when they compare two lists index by
// index.
std::vector<Vec3> worldPositions(const SceneObject& parent) {
  std::vector<Vec3> positions;
  positions.reserve(static_cast<std::size_t>(parent.childCount()));
  for (int i = 0; i < parent.childCount(); ++i) positions.push_back(parent.child(i)->position());
  return positions;
}

void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The world point a finger lifted at `pixel` throws at, on the plane the
// throw comes down on.
Vec3 swipeTarget(engine::Vec2 pixel, engine::Size screen) {
  // Scales the pixel to a 1080 by 1920 layout with its origin in the middle, so the screen's
  // resolution drops out. Pixel x 360 on a 720 wide screen gives 360 / 720 * 1080 - 540 = 0, the
  // same as 540 on a 1080 wide one.
  const float x = pixel.x / static_cast<float>(screen.width) * 1080 - 540;
  const float y = pixel.y / static_cast<float>(screen.height) * 1920 - 960;
  // One world unit is 100 layout units, and the screen's centre lands at height 1.5, the height at
  // which the camera rests.
  return {x / 100, y / 100 + 1.5f, -1};
}

}  // namespace

class PlaySceneLayoutTest : public game_testing::GameTest {
 protected:
  // Each shipped rack size: Easy levels 1, 3 and 5 have 6, 10 and 15 cups.
  static constexpr int kLevelsByRackSize[] = {1, 3, 5};

  // Finds the rack set by its name, which is the number of cups. Child 0 holds the opponent's cups
  // and child 1 the player's. A match must have been started first.
  const SceneObject& rackSet(int cups) const {
    return *game::PagePlayController::Instance()->ListCupContent->findChild(std::to_string(cups));
  }
  const SceneObject& aimSet(int cups, int child) const {
    // The aim sets are found by position, and the whole-number division turns 6, 10 and 15 cups
    // into 0, 1 and 2. Child 0 holds the points that hit, child 1 those that miss.
    return *game::PagePlayController::Instance()->Enemy->ListPointContent->child(cups / 7)->child(child);
  }
};

TEST_F(PlaySceneLayoutTest, TheCameraRestsAtFieldOfView84AboveTheTablesCentre) {
  startMatch(game::DifficultyLevel::Easy, 1);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fieldOfView, 84.0f);
  EXPECT_EQ(camera->object().position(), (Vec3{0, 1.5f, -11.66f}));
}

TEST_F(PlaySceneLayoutTest, TargetPointsStandOnTheOpponentsCupsRowByRowAsTheAimGridNumbersThem) {
  for (int level : kLevelsByRackSize) {
    startMatch(game::DifficultyLevel::Easy, level);
    const int cups = ModelControl::dataLevel->GetAmountCup();
    SCOPED_TRACE(cups);
    const std::vector<Vec3>& targets = ListPointController::Instance()->listNumberSet;
    const std::vector<Vec3> opponentCups = worldPositions(*rackSet(cups).child(0));
    // The loop below indexes both lists, so a difference in size has to end the test here.
    ASSERT_EQ(opponentCups.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], opponentCups[i]) << i;

    // Cell (r, c) of an n-column grid is cup r * n - r * (r - 1) / 2 + c.
    const int n = cups == 6 ? 3 : cups == 10 ? 4 : 5;
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n - r; ++c) {
        // With n = 4 the rows start at 0, 4, 7 and 9, so cell (2, 1) is 2 * 4 - 1 + 1 = 8.
        const auto index = static_cast<std::size_t>(r * n - r * (r - 1) / 2 + c);
        if (c > 0) {
          EXPECT_GT(targets[index].x, targets[index - 1].x) << "left to right within a row";
          EXPECT_EQ(targets[index].y, targets[index - 1].y);
        }
        if (r > 0) {
          // The same formula for row r - 1 and column 0. One cup of that row is enough, as the
          // cups within a row have been found to share their height.
          const std::size_t firstOfRowAbove = static_cast<std::size_t>((r - 1) * n - (r - 1) * (r - 2) / 2);
          EXPECT_LT(targets[index].y, targets[firstOfRowAbove].y) << "each row nearer the player";
        }
      }
    }
  }
}

TEST_F(PlaySceneLayoutTest, AFingerLiftedOverAnOpponentsCupThrowsAtThatCup) {
  for (int level : kLevelsByRackSize) {
    startMatch(game::DifficultyLevel::Easy, level);
    const std::vector<Vec3>& targets = ListPointController::Instance()->listNumberSet;
    SCOPED_TRACE(targets.size());
    for (engine::Size screen : {engine::Size{1080, 1920}, engine::Size{720, 1280}}) {
      for (std::size_t i = 0; i < targets.size(); ++i) {
        const Vec3 pixel = engine::Camera::main()->worldToScreenPoint(targets[i], screen);
        const Vec3 landing = swipeTarget({pixel.x, pixel.y}, screen);
        // The camera's projection and the swipe's flat scaling are separate calculations, so they
        // are only expected to agree within a small tolerance.
        expectNear(landing, targets[i], 0.01f);
        for (int hitBoxLevel : {1, 3}) {
          // Changed after the match has started, so the same rack is checked under both level
          // settings.
          ModelControl::LevelRun = hitBoxLevel;
          EXPECT_EQ(ListPointController::Instance()->Check(landing), static_cast<int>(i));
        }
      }
    }
  }
}

TEST_F(PlaySceneLayoutTest, TheOpponentsAimPointsAndTheMissPointsLieOutsideEveryHitBoxOfTheOpponentsRack) {
  for (int level : kLevelsByRackSize) {
    startMatch(game::DifficultyLevel::Easy, level);
    const int cups = ModelControl::dataLevel->GetAmountCup();
    SCOPED_TRACE(cups);
    ModelControl::LevelRun = 1;  // the larger boxes
    ListPointController& racks = *ListPointController::Instance();

    const std::vector<Vec3> hitPoints = worldPositions(aimSet(cups, 0));
    EXPECT_EQ(hitPoints, worldPositions(*rackSet(cups).child(1))) << "hit points stand on the player's cups";
    // Gathers three groups of points: those on the player's own cups, the opponent's misses and
    // the random miss points. None of them may count as a hit on the opponent's rack.
    std::vector<Vec3> outside = hitPoints;
    for (const Vec3& point : worldPositions(aimSet(cups, 1))) outside.push_back(point);
    for (const Vec3& point : racks.listRandomPoint) outside.push_back(point);
    for (const Vec3& point : outside) EXPECT_EQ(racks.Check(point), game::kNoCup) << point.x << " " << point.y;
  }
}
