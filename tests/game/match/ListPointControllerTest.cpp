/*
 * Checks rack selection, hit boxes and the bookkeeping of lost cups by calling the controller
 * directly, without throwing a ball. Starting a match fills the point lists for the level; several
 * tests then overwrite a list or the current level to set up an exact case. Choices made at random
 * are repeated many times and gathered in a set, so that a test can compare all the outcomes seen
 * with those allowed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/SceneObject.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

using engine::Vec3;
using game::DifficultyLevel;
using game::ListPointController;
using game::ModelControl;

class ListPointControllerTest : public game_testing::GameTest {
 protected:
  // Looked up on each call, so a test that starts several matches does not hold on to an earlier
  // controller.
  ListPointController& racks() { return *ListPointController::Instance(); }
};

TEST_F(ListPointControllerTest, TheLevelsCupCountPicksThePointGroupAndTheRackSet) {
  const struct {
    int level;
    int cups;
  } cases[] = {{1, 6}, {3, 10}, {5, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cups);
    startMatch(DifficultyLevel::Easy, c.level);
    EXPECT_EQ(racks().numberPoint, c.cups);
    EXPECT_EQ(static_cast<int>(racks().listNumberSet.size()), c.cups);
    EXPECT_EQ(racks().ListItemsRandom->name(), std::to_string(c.cups));
    EXPECT_EQ(racks().listRandomPoint.size(), 4u);
    for (int i = 0; i < racks().listPointPlayer->childCount(); ++i) {
      const engine::SceneObject& group = *racks().listPointPlayer->child(i);
      EXPECT_EQ(group.activeSelf(), group.name() == std::to_string(c.cups)) << group.name();
    }
    const engine::SceneObject& rackSets = *game::PagePlayController::Instance()->ListCupContent;
    // Unlike activeSelf above, this also depends on the parents being active, so the matching rack
    // must really be showing.
    for (int i = 0; i < rackSets.childCount(); ++i)
      EXPECT_EQ(rackSets.child(i)->activeInHierarchy(), rackSets.child(i)->name() == std::to_string(c.cups));
  }
}

TEST_F(ListPointControllerTest, HitBoxesAreLargerAtLevelsOneAndTwoInclusiveAndIgnoreDepth) {
  startMatch(DifficultyLevel::Easy, 1);
  // The offsets sit on and just past the edges, which count as inside. At level 2 the row 0.23,
  // 0.2 hits, while 0.24 across or 0.21 up misses; at level 3 0.21, 0.15 hits and 0.22 across
  // misses.
  const struct {
    float dx, dy;
    bool atLevel2, atLevel3;
  } cases[] = {
      {0.22f, 0.18f, true, false}, {0.2f, 0.1f, true, true},    {0.1f, 0.25f, false, false},
      {0.23f, 0.2f, true, false},  {0.21f, 0.15f, true, true},  {-0.21f, -0.15f, true, true},
      {0.24f, 0.0f, false, false}, {0.0f, 0.21f, false, false}, {0.22f, 0.0f, true, false},
  };
  for (const auto& c : cases) {
    const Vec3 target{0, 0, 0};
    const Vec3 landing{c.dx, c.dy, 7};
    // The box size follows LevelRun at the moment of the call, so one match serves both levels.
    // The landing's depth of 7 against the target's 0 must make no difference.
    ModelControl::LevelRun = 2;
    EXPECT_EQ(racks().CheckCollider(target, landing), c.atLevel2) << c.dx << " " << c.dy;
    ModelControl::LevelRun = 3;
    EXPECT_EQ(racks().CheckCollider(target, landing), c.atLevel3) << c.dx << " " << c.dy;
  }
}

TEST_F(ListPointControllerTest, TheLandingTestGivesTheFirstBoxHoldingThePointStandingOrNot) {
  startMatch(DifficultyLevel::Easy, 1);
  const Vec3 cup3 = racks().listNumberSet[3];
  EXPECT_EQ(racks().Check(cup3 + Vec3{0.1f, -0.1f, -5}), 3);
  // A successful check also leaves the cup's target point in tagetItems.
  EXPECT_EQ(racks().tagetItems, cup3);
  EXPECT_EQ(racks().Check(cup3 + Vec3{0, 0.3f, 0}), game::kNoCup);

  racks().AddListPlayerCompleted(3);
  EXPECT_EQ(racks().Check(cup3), 3) << "the test does not look at whether the cup stands";
  EXPECT_FALSE(racks().CheckCupEnemyActive(3));
  EXPECT_TRUE(racks().CheckCupEnemyActive(2));
  EXPECT_TRUE(racks().CheckCupEnemyActive(100)) << "indices outside the rack count as standing";

  // Two centres 0.1 apart have overlapping boxes, and the point lies 0.05 from both.
  racks().listNumberSet = {{0, 0, 0}, {0.1f, 0, 0}};
  EXPECT_EQ(racks().Check({0.05f, 0, 0}), 0) << "inside two boxes: the lower index";
}

TEST_F(ListPointControllerTest, TheOpponentNeverPicksTheLastOfSeveralStandingCups) {
  startMatch(DifficultyLevel::Easy, 1);
  // Losing 1, 3 and 4 of six cups leaves 0, 2 and 5, and 5 is held back as the last. A single
  // standing cup can be picked, and with none standing the answer is 0.
  const struct {
    std::vector<int> lost;
    std::set<int> picked;
  } cases[] = {{{1, 3, 4}, {0, 2}}, {{0, 1, 2, 3, 4}, {5}}, {{0, 1, 2, 3, 4, 5}, {0}}, {{}, {0, 1, 2, 3, 4}}};
  for (const auto& c : cases) {
    racks().listEnemyCompleted = c.lost;
    std::set<int> picked;
    // The sets must be equal, so the draws have to be many enough for each allowed cup to turn up,
    // not merely for the forbidden ones to stay away.
    for (int draw = 0; draw < 200; ++draw) picked.insert(racks().GetIndexTargetEnemy(6));
    EXPECT_EQ(picked, c.picked) << c.lost.size() << " lost";
    EXPECT_EQ(racks().listEnemyCompleted, c.lost) << "choosing changes nothing";
  }
}

TEST_F(ListPointControllerTest, RestoringAPlayerCupTakesEveryEntryOfOneLostCup) {
  startMatch(DifficultyLevel::Easy, 1);
  EXPECT_EQ(racks().ReplayActiveOneCupPlayer(0), game::kNoCup);
  EXPECT_TRUE(racks().listEnemyCompleted.empty());

  std::set<int> restored;
  for (int run = 0; run < 50; ++run) {
    // Cup 3 is listed twice: restoring it must leave just {1}, while restoring 1 leaves {3, 3}. A
    // leftover entry would keep the cup counted as lost.
    racks().listEnemyCompleted = {3, 1, 3};
    const int cup = racks().ReplayActiveOneCupPlayer(0);
    restored.insert(cup);
    EXPECT_EQ(std::count(racks().listEnemyCompleted.begin(), racks().listEnemyCompleted.end(), cup), 0);
    EXPECT_TRUE(racks().CheckCupPlayerActive(cup));
  }
  EXPECT_EQ(restored, (std::set<int>{1, 3}));
}

TEST_F(ListPointControllerTest, ACupIndexGivesItsTargetPointAndTheNoCupIndexAMissPoint) {
  startMatch(DifficultyLevel::Easy, 1);
  EXPECT_EQ(racks().getPointCupPlayerByIndex(5), racks().listNumberSet[5]);
  // Keyed by x and y, because a pair has the ordering a set needs. The size check below therefore
  // relies on the miss points differing in x or y.
  std::set<std::pair<float, float>> seen;
  for (int draw = 0; draw < 100; ++draw) {
    const Vec3 point = racks().getPointCupPlayerByIndex(100);
    EXPECT_NE(std::find(racks().listRandomPoint.begin(), racks().listRandomPoint.end(), point),
              racks().listRandomPoint.end());
    seen.insert({point.x, point.y});
  }
  EXPECT_EQ(seen.size(), racks().listRandomPoint.size()) << "every miss point can be drawn";
}
