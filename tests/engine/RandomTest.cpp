#include <gtest/gtest.h>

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
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
  }
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsMinimum) {
  engine::Random random(7);
  EXPECT_EQ(random.range(4, 4), 4);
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

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
  a.seed(5);
  b.seed(5);
  EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}
