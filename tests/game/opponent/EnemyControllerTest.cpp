/*
 * Drives the opponent of a running match and checks what he does and when: his set-up, the aim and
 * timing of his throws, the drink gauge, the knockout and the idle animations. A test case begins
 * with startFresh, which drops the trace of earlier matches, and may then overwrite ModelControl's
 * shared level record, bonus item or result before it calls the controller. Frames are stepped
 * from there, and the outcome is read from the controller, the log and the recorded events. The
 * order matters: state written before startFresh would belong to the match before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SkeletalFigure.h"
#include "engine/SkeletonData.h"
#include "game/flight/ThrowTest.h"
#include "game/model/DataLevel.h"
#include "game/model/ModelControl.h"
#include "game/sound/SoundsController.h"

using engine::SceneObject;
using engine::Vec3;
using game::AnimationType;
using game::DifficultyLevel;
using game::EnemyThrowingState;
using game::GameFinish;
using game::ItemsType;
using game::ModelControl;
using game::TurnType;

namespace {

// In seconds where times are compared. It is far below one frame, about 0.0167 s at 60 frames a
// second, so an action that comes a frame early or late fails.
constexpr double kTolerance = 1e-3;

// Goes through the JSON reader with the other fields fixed, so that cases differ only in the three
// numbers given here.
std::shared_ptr<const game::DataLevel> record(int botRate, int druckRate, int amountCup) {
  return game::DataLevel::fromJson(R"({"difficultyLevel": "Easy", "levelRun": 1, "ratio": 1.0, "rewardCup": 1,
      "botRate": )" + std::to_string(botRate) +
                                   R"(, "druckRate": )" + std::to_string(druckRate) + R"(, "amountCup": )" +
                                   std::to_string(amountCup) + "}");
}

// Keeps the order of the children, so the result can be compared index by index with the
// controller's point lists.
std::vector<Vec3> worldPositions(const SceneObject& parent) {
  std::vector<Vec3> positions;
  positions.reserve(static_cast<std::size_t>(parent.childCount()));
  for (int i = 0; i < parent.childCount(); ++i) positions.push_back(parent.child(i)->position());
  return positions;
}

}  // namespace

class EnemyControllerTest : public game_testing::ThrowTest {
 protected:
  // A match of its own, with the trace of earlier matches dropped.
  void startFresh(DifficultyLevel difficulty, int level) {
    events.clear();
    timed.clear();
    // The log is not cleared, so its length marks where this match begins. It is taken before
    // startMatch, so that the lines written during set-up count as part of the match.
    firstLine = logLines().size();
    startMatch(difficulty, level);
  }
  // Compares whole lines, so "Amount1" would not be found in a longer line that merely contains
  // it.
  bool loggedSinceStart(const std::string& line) const {
    return std::find(logLines().begin() + static_cast<std::ptrdiff_t>(firstLine), logLines().end(), line) !=
           logLines().end();
  }

  engine::SkeletalFigure& figure() { return *enemy().skeletonAnimation; }
  const std::string& animation() { return figure().animationName(); }
  // After a throw the controller moves on to another ball, so a reference taken from here stays
  // with the old ball while a new call gives the next one.
  SceneObject& preparedBall() { return *enemy().ballController.object(); }

  // Steps frame by frame for `seconds` and returns, per watched condition,
  // the game time at which it first held.
  std::map<std::string, double> watch(const std::map<std::string, std::function<bool()>>& conditions, double seconds) {
    std::map<std::string, double> seen;
    // Conditions are tested after each step of 1/60 s. One that held before the call is therefore
    // reported at the first step, and one that never holds gets no entry, which callers must check
    // for.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      stepFrames(1);
      for (const auto& [name, holds] : conditions)
        if (!seen.contains(name) && holds()) seen[name] = now();
    }
    return seen;
  }

  std::size_t firstLine = 0;  // the first log line of the current match
};

TEST_F(EnemyControllerTest, SetUpLoadsTheLevelsFigureAndPointsAndHidesATaggedBallAtTheLevelsStartPoint) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    startFresh(DifficultyLevel::Easy, level);
    const int cups = ModelControl::dataLevel->GetAmountCup();
    const float size = level >= 4 ? 0.5f : 1.0f;
    EXPECT_EQ(enemy().object().localScale(), (Vec3{size, size, 0}));

    const SceneObject& levelObjects = *enemy().BSize;
    EXPECT_TRUE(levelObjects.child(0)->activeSelf()) << "child 0 is left alone";
    // Child i belongs to level i, so exactly one of the children after the first may be active.
    for (int i = 1; i < levelObjects.childCount(); ++i) EXPECT_EQ(levelObjects.child(i)->activeSelf(), i == level) << i;

    const SceneObject& ball = preparedBall();
    EXPECT_FALSE(ball.activeSelf());
    EXPECT_EQ(ball.tag(), "BallEnemy");
    EXPECT_EQ(ball.localScale(), (Vec3{0.2f, 0.2f, 0}));
    // Levels count from 1 and start points from 0.
    EXPECT_EQ(ball.position(), enemy().StartTarget->child(level - 1)->position());

    // The whole-number division picks the aim set: 6 cups give child 0, 10 give child 1 and 15
    // give child 2. In each set child 0 holds the points on the rack and child 1 those beside it.
    const SceneObject& aimSet = *enemy().ListPointContent->child(cups / 7);
    EXPECT_EQ(enemy().ListPointFinish, worldPositions(*aimSet.child(0)));
    EXPECT_EQ(enemy().ListPointFalse, worldPositions(*aimSet.child(1)));
    EXPECT_EQ(enemy().ListPointFinish.size(), static_cast<std::size_t>(cups));
    EXPECT_TRUE(loggedSinceStart("Amount" + std::to_string(cups / 7)));
    EXPECT_TRUE(loggedSinceStart("____fale" + std::to_string(cups)));

    ASSERT_NE(figure().skeletonData(), nullptr);
    // The figure differs by level, so each one must have all the animations that the controller
    // asks for by name.
    for (const std::string& name : game::EnemyController::AnimationName)
      EXPECT_NE(figure().skeletonData()->findAnimation(name), nullptr) << name;
    EXPECT_EQ(enemy().IndextHit, 0);
    EXPECT_EQ(enemy().ImgToxic->fillAmount, 0.0f);
    EXPECT_TRUE(ModelControl::IsRandomAnimEnemy);
  }
}

// Each decision is replayed with a twin of the seeded source: a draw in
// [0, 9) below the bot rate's tenth hits one of the standing cups (drawn over
// all but the last of them); any other misses at an off-rack point drawn
// over all but the last of them, and keeps the previous target.
TEST_F(EnemyControllerTest, HitChanceAndTargetFollowTheBotRateOverManySeededDraws) {
  // The rate is divided by ten and cut to a whole number. 5 gives 0 and never hits, 12 gives 1 of
  // the nine draws, 89 gives 8, and 95 and 100 give 9 and 10, which are above every draw from 0 to
  // 8.
  const struct {
    int botRate;
    double hitShare;
  } cases[] = {{5, 0}, {12, 1.0 / 9}, {50, 5.0 / 9}, {89, 8.0 / 9}, {95, 1}, {100, 1}};
  constexpr int kThrows = 900;
  // What is left of six cups once 1, 3 and 4 are marked as lost below. The order matters, because
  // the twin's draw is used as an index into this list.
  const std::vector<int> standing{0, 2, 5};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.botRate);
    startFresh(DifficultyLevel::Easy, 1);
    ModelControl::dataLevel = record(c.botRate, 3, 6);
    for (int lost : {1, 3, 4}) racks().AddListCompleted(lost);
    runtime().random().seed(static_cast<std::uint64_t>(c.botRate));
    // The same seed gives the same numbers only while both sources are asked for the same ranges
    // in the same order: first hit or miss, then the target. One more draw in the controller would
    // put the two out of step and fail the assertions below.
    engine::Random twin(static_cast<std::uint64_t>(c.botRate));

    int hits = 0;
    int expectedTarget = enemy().IndextHit;
    std::set<int> targets;
    std::set<std::size_t> offRackUsed;
    for (int i = 0; i < kThrows; ++i) {
      // This call makes the decision and also sets throwingState and IndextHit, so those are read
      // after it.
      const Vec3 thrownAt = enemy().GetPositionThrowBall();
      if (twin.range(0, 9) < c.botRate / 10) {
        // The upper end of a range is left out, so size - 1 = 2 allows the draws 0 and 1, which
        // are cups 0 and 2 but never cup 5.
        expectedTarget = standing[static_cast<std::size_t>(twin.range(0, static_cast<int>(standing.size()) - 1))];
        ASSERT_EQ(enemy().throwingState, EnemyThrowingState::Hit) << i;
        ASSERT_EQ(thrownAt, enemy().ListPointFinish[static_cast<std::size_t>(expectedTarget)]) << i;
        targets.insert(expectedTarget);
        ++hits;
      } else {
        // The same rule holds here: the expected indices 0, 1 and 2 come from a list of four
        // points.
        const auto point = static_cast<std::size_t>(twin.range(0, static_cast<int>(enemy().ListPointFalse.size()) - 1));
        ASSERT_EQ(enemy().throwingState, EnemyThrowingState::False) << i;
        ASSERT_EQ(thrownAt, enemy().ListPointFalse[point]) << i;
        offRackUsed.insert(point);
      }
      ASSERT_EQ(enemy().IndextHit, expectedTarget) << i;
    }
    // Over 900 throws the standard deviation of the share is at most 0.5 / 30, about 0.017, so the
    // tolerance is about three of them. The fixed seed makes each run give the same share.
    EXPECT_NEAR(static_cast<double>(hits) / kThrows, c.hitShare, 0.05);
    // A rate of 5 never hits and rates of 95 and 100 never miss, so the sets of those cases stay
    // empty and are not compared.
    if (hits > 0) {
      EXPECT_EQ(targets, (std::set<int>{0, 2})) << "never the last standing cup, never a lost one";
    }
    if (hits < kThrows) {
      EXPECT_EQ(offRackUsed, (std::set<std::size_t>{0, 1, 2})) << "never the last off-rack point";
    }
  }
}

TEST_F(EnemyControllerTest, TheBallLeaves08sAfterTheThrow20sAtLevel4FromTheHandAndTheNextBallComes1sLater) {
  const struct {
    int level;
    double release;
  } cases[] = {{1, 0.8}, {2, 0.8}, {3, 0.8}, {4, 2.0}, {5, 0.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startFresh(DifficultyLevel::Easy, c.level);
    // Taken before the throw, because ballController will hold another ball by the end of this
    // case.
    SceneObject& thrown = preparedBall();
    const double thrownAt = now();
    enemy().ThrowBall();
    EXPECT_EQ(match().GetTurn(), TurnType::Enemy);
    EXPECT_EQ(animation(), "ThrowBall");

    // The figure holds the ball until the launch, where the launch starts.
    std::optional<Vec3> heldLast;
    // The ball turning active marks the launch and ends the search before the pose is read, so
    // heldLast keeps the place of the ball in the last frame before the launch.
    ASSERT_TRUE(stepUntil(
        [&] {
          if (thrown.activeSelf()) return true;
          for (const engine::PosedPart& part : figure().pose())
            if (part.sprite && part.sprite->file.stem() == "Ball" && part.size.x > 0) {
              // Part positions are relative to the figure. At level 4, with a scale of 0.5, a part
              // at x 1 lies 0.5 to the right of the figure's origin.
              const Vec3 origin = enemy().object().position();
              const Vec3 scale = enemy().object().localScale();
              heldLast = Vec3{origin.x + part.position.x * scale.x, origin.y + part.position.y * scale.y, origin.z};
            }
          return false;
        },
        3.0));
    EXPECT_NEAR(now() - thrownAt, c.release, kTolerance);
    ASSERT_TRUE(heldLast);
    EXPECT_NEAR(heldLast->x, thrown.position().x, 0.15);
    EXPECT_NEAR(heldLast->y, thrown.position().y, 0.15);
    const double launchedAt = now();
    stepFrames(2);
    EXPECT_NE(thrown.position(), enemy().StartTarget->child(c.level - 1)->position()) << "the launched ball flies";

    // A short flight may land and take its ball away before the next one
    // comes, which may then reuse its memory: follow the ball by handle.
    const engine::ObjectRef thrownBall = thrown;
    ASSERT_TRUE(
        stepUntil([&] { return enemy().ballController && enemy().ballController.object() != thrownBall.get(); }, 2.0));
    EXPECT_NEAR(now() - launchedAt, 1.0, kTolerance);
    EXPECT_FALSE(preparedBall().activeSelf());
    EXPECT_EQ(preparedBall().tag(), "BallEnemy");
    EXPECT_EQ(animation(), "Standing");
  }
}

TEST_F(EnemyControllerTest, ThrowBallInADecidedMatchChangesNothing) {
  for (GameFinish state : {GameFinish::Victory, GameFinish::Lose}) {
    SCOPED_TRACE(std::string(game::GameFinishName(state)));
    startFresh(DifficultyLevel::Easy, 1);
    stepSeconds(0.5);
    // The result is written straight into the shared state, so ThrowBall meets a decided match
    // without a knockout having been played.
    ModelControl::gameFinish = state;
    SceneObject& prepared = preparedBall();
    const std::string before = animation();
    enemy().ThrowBall();
    EXPECT_EQ(match().GetTurn(), TurnType::Player);
    EXPECT_EQ(animation(), before);
    // Outlasts the 0.8 s to the release and the 1 s to the next ball at level 1, so a throw begun
    // in spite of the result would have replaced the prepared ball by now.
    stepSeconds(3.0);
    EXPECT_EQ(&preparedBall(), &prepared);
    EXPECT_FALSE(prepared.activeSelf());
    EXPECT_NE(animation(), "ThrowBall");
  }
}

// One drink decides each of these matches; times are counted from the drink.
TEST_F(EnemyControllerTest, TheKnockoutFollowsTheDrinkAtItsTimesAndEndsTheMatchOnce) {
  // The win follows the music stop by 0.25 s in each case. Level 4 has both 1.75 s later than the
  // others, and level 5 differs from level 1 only in its later drink sound.
  const struct {
    int level;
    double drinkSound;
    double musicStop;
    double win;
  } cases[] = {{1, 0.8, 2.4, 2.65}, {4, 0.8, 4.15, 4.4}, {5, 1.7, 2.4, 2.65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startFresh(DifficultyLevel::Easy, c.level);
    // A druck rate of 1 with 6 cups puts the threshold at 1 * 1 / 6, which the first drink already
    // passes.
    ModelControl::dataLevel = record(50, 1, 6);
    stepSeconds(0.5);
    const engine::AudioPlayer& music = *game::SoundsController::Instance()->Music;
    ASSERT_TRUE(music.isPlaying());
    // Read before the drink and compared after the watched seconds, in which a running clock would
    // have moved on.
    const int clock = match().timeRunCurrent;
    const double drankAt = now();
    enemy().RunAnimationDrink();
    EXPECT_EQ(animation(), "Drinking");
    EXPECT_FALSE(ModelControl::IsRandomAnimEnemy);

    // Eight seconds outlast the latest time in the table, 4.4 s, and leave room for a second
    // ending or advert to show up in the counts below.
    std::map<std::string, double> seen = watch({{"won", [] { return ModelControl::gameFinish == GameFinish::Victory; }},
                                                {"fell", [&] { return animation() == "Falling"; }},
                                                {"music stopped", [&] { return !music.isPlaying(); }}},
                                               8.0);
    const std::map<std::string, double> expected{{"won", 0.15}, {"fell", 1.15}, {"music stopped", c.musicStop}};
    for (const auto& [name, at] : expected) {
      ASSERT_TRUE(seen.contains(name)) << name;
      EXPECT_NEAR(seen[name] - drankAt, at, kTolerance) << name;
    }
    ASSERT_TRUE(timeOf("sound", "drink", drankAt));
    EXPECT_NEAR(*timeOf("sound", "drink", drankAt) - drankAt, c.drinkSound, kTolerance);
    ASSERT_TRUE(timeOf("service", "ShowAdmobFull", drankAt));
    EXPECT_NEAR(*timeOf("service", "ShowAdmobFull", drankAt) - drankAt, 1.15, kTolerance);
    ASSERT_TRUE(timeOf("match", "end Victory", drankAt));
    EXPECT_NEAR(*timeOf("match", "end Victory", drankAt) - drankAt, c.win, kTolerance);

    EXPECT_EQ(countEvents("service", "ShowAdmobFull"), 1);
    EXPECT_EQ(countEvents("match", "end Victory"), 1);
    EXPECT_EQ(match().timeRunCurrent, clock) << "the clock stopped at the knockout";
    enemy().ThrowBall();
    EXPECT_EQ(match().GetTurn(), TurnType::Player) << "no throw after the knockout";
  }
}

// With druck rate d and c cups the knockout comes with the drink whose count
// first reaches d * d / c; a SpikedCup drink counts twice.
TEST_F(EnemyControllerTest, TheGaugeRisesByOneOverTheDruckRateAndKnocksOutAtItsThreshold) {
  // 6 * 6 / 6 asks for 6 drinks, and 3 * 3 / 6 = 1.5 is first reached by the second. With
  // SpikedCup the threshold of 10 * 10 / 10 = 10 is reached by five drinks that count twice.
  const struct {
    int druckRate;
    int cups;
    bool spiked;
    int knockoutDrink;
  } cases[] = {{6, 6, false, 6}, {10, 10, false, 10}, {15, 15, false, 15}, {3, 6, false, 2}, {10, 10, true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.druckRate) + " " + std::to_string(c.cups) + (c.spiked ? " spiked" : ""));
    startFresh(DifficultyLevel::Easy, 1);
    ModelControl::dataLevel = record(50, c.druckRate, c.cups);
    ModelControl::BonusItem = c.spiked ? ItemsType::SpikedCup : ItemsType::None;
    const float rise = (c.spiked ? 2.0f : 1.0f) / static_cast<float>(c.druckRate);
    for (int drink = 1; drink <= c.knockoutDrink; ++drink) {
      SCOPED_TRACE(drink);
      const float fillBefore = enemy().ImgToxic->fillAmount;
      enemy().SetImgToxic();
      EXPECT_NEAR(enemy().ImgToxic->fillAmount - fillBefore, rise / 10, 1e-6) << "the first of ten steps at once";
      EXPECT_EQ(ModelControl::gameFinish, drink < c.knockoutDrink ? GameFinish::RunEnless : GameFinish::Victory);
      // Gives the other nine steps time to finish, so the next drink starts from a settled gauge.
      // At a druck rate of 10 a plain drink adds 0.1, of which 0.01 shows at once.
      stepSeconds(0.5);
      EXPECT_NEAR(enemy().ImgToxic->fillAmount, std::min(enemy().toxics, 1.0f), 1e-5) << "the gauge shows the drinks";
    }
  }
}

TEST_F(EnemyControllerTest, ADrinkAfterTheClockRanOutShowsButDecidesNothing) {
  startFresh(DifficultyLevel::Easy, 1);
  // With this record a single drink would knock him out, so only the result set on the next line
  // can hold the victory back.
  ModelControl::dataLevel = record(50, 1, 6);
  ModelControl::gameFinish = GameFinish::Lose;
  enemy().RunAnimationDrink();
  stepSeconds(5.0);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::Lose);
  EXPECT_EQ(countEvents("sound", "drink"), 1);
  EXPECT_GT(enemy().ImgToxic->fillAmount, 0.0f);
  EXPECT_EQ(countEvents("service", "ShowAdmobFull"), 0);
  EXPECT_EQ(countEvents("match", "end Victory"), 0);
  EXPECT_NE(animation(), "Falling");
}

// The idle loop picks every 2 s; a pick equal to the last one plays nothing,
// and the level-1 opponent never plays "Taunt_2".
TEST_F(EnemyControllerTest, TheIdleLoopPicksEveryTwoSecondsAndLevelOneNeverTauntsTwice) {
  const struct {
    int level;
    std::set<std::string> played;
  } cases[] = {{1, {"anim2", "anim3"}}, {2, {"anim2", "anim3", "anim4"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startFresh(DifficultyLevel::Easy, c.level);
    std::vector<double> pickTimes;
    std::set<std::string> played;
    // Starts at the match's first line, so that a pick logged during the start is looked at too.
    std::size_t seenLines = firstLine;
    for (int frame = 0; frame < 200 * 60; ++frame) {
      // Read before the next step, while the animation is still the one just picked and the time
      // is that of the frame that logged it.
      for (; seenLines < logLines().size(); ++seenLines) {
        const std::string& line = logLines()[seenLines];
        if (line.rfind("anim", 0) != 0) continue;
        played.insert(line);
        pickTimes.push_back(now());
        // The last character is the index into AnimationName, so "anim2" stands for entry 2.
        const int index = line.back() - '0';
        EXPECT_EQ(animation(), game::EnemyController::AnimationName[static_cast<std::size_t>(index)]);
      }
      stepFrames(1);
    }
    EXPECT_EQ(played, c.played);
    for (std::size_t i = 1; i < pickTimes.size(); ++i) {
      // A gap may span several ticks when picks repeat: 6 s gives 6 / 2 = 3, a whole number, while
      // 5 s would give 2.5 and fail.
      const double gap = pickTimes[i] - pickTimes[i - 1];
      EXPECT_NEAR(gap / 2.0, std::round(gap / 2.0), 1e-3) << "picks fall on the 2 s ticks";
      EXPECT_GE(gap, 2.0 - kTolerance);
    }
    // 200 s hold about 100 ticks, which leaves ample room for repeated picks.
    EXPECT_GT(pickTimes.size(), 30u);
  }
}

TEST_F(EnemyControllerTest, AnotherShotKeepsTheIdleLoopGoingAfterAnAnimationChange) {
  startFresh(DifficultyLevel::Easy, 2);
  enemy().RunAnimationDrink();
  stepSeconds(2.5);
  EXPECT_EQ(animation(), "Drinking") << "the drink ended the idle loop";
  // Set before ResetAnimation, so that the reset happens with this bonus in force.
  ModelControl::BonusItem = ItemsType::OneMoreShot;
  enemy().ResetAnimation(AnimationType::Standing);
  EXPECT_TRUE(ModelControl::IsRandomAnimEnemy);
  // Counting starts here, so picks from before the drink cannot make up for a loop that stayed
  // ended.
  const std::size_t before = logLines().size();
  stepSeconds(20.0);
  // Twenty seconds hold about ten ticks. More than two logged picks show a loop that runs on, not
  // a single pick at the reset.
  EXPECT_GT(std::count_if(logLines().begin() + static_cast<std::ptrdiff_t>(before), logLines().end(),
                          [](const std::string& line) { return line.rfind("anim", 0) == 0; }),
            2);
}
