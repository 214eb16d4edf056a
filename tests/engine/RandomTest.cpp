/*
 * Checks the bounds of integer and float draws and pins the sequence that a seed gives. Integer
 * ranges leave out their maximum, while float ranges may reach it. Seeds are fixed, so a run gives
 * the same result every time.
 */
#include <gtest/gtest.h>

#include <vector>

#include <set>

#include "engine/Random.h"

TEST(RandomTest, IntegerDrawsStayInTheHalfOpenRangeAndReachEveryValue) {
  engine::Random random(7);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 1}, Case{0, 6}, Case{-3, 2}, Case{100, 115}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int draw = random.range(c.min, c.max);
      ASSERT_GE(draw, c.min);
      ASSERT_LT(draw, c.max);
      seen.insert(draw);
    }
    // The draws were checked to be in range, so counting distinct values is enough: -3 to 2 must
    // give the five values -3 to 1.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
  }
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsMinimum) {
  engine::Random random(7);
  EXPECT_EQ(random.range(4, 4), 4);
  // A maximum below the minimum counts as empty too.
  EXPECT_EQ(random.range(4, 3), 4);
}

TEST(RandomTest, FloatDrawsStayInTheClosedRange) {
  engine::Random random(7);
  for (int i = 0; i < 10000; ++i) {
    const float draw = random.range(-0.5f, 0.5f);
    ASSERT_GE(draw, -0.5f);
    ASSERT_LE(draw, 0.5f);
  }
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

// Pinned draws: a change of generator or of the draw arithmetic changes
// every seeded match, so it must show here first.
TEST(RandomTest, ASeedGivesTheseDrawsOnEveryMachine) {
  engine::Random random(42);
  std::vector<int> integers;
  integers.reserve(5);
  for (int i = 0; i < 5; ++i) integers.push_back(random.range(0, 1000));
  EXPECT_EQ(integers, (std::vector<int>{406, 824, 450, 662, 381}));
  // Seeding again starts a new sequence, whatever was drawn before.
  random.seed(5);
  EXPECT_EQ(random.range(0.0f, 1.0f), 0.673064947f);
}
