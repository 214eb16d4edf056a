/*
 * Compares the engine's cosine, sine and tangent of degrees with the standard library's in double
 * precision, over more than five full turns, and demands exact cosines and sines at quarter turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Trigonometry.h"

namespace {

double radians(float degrees) { return static_cast<double>(degrees) * std::numbers::pi / 180.0; }

// Within a float's rounding of the true value, whichever quarter turn and sign.
TEST(TrigonometryTest, AgreesWithTheLibraryToAFloatsPrecisionAllRound) {
  for (float degrees = -1000.0f; degrees <= 1000.0f; degrees += 0.37f) {
    const engine::CosSin turn = engine::cosSinOfDegrees(degrees);
    ASSERT_NEAR(turn.cos, std::cos(radians(degrees)), 1.2e-7) << degrees;
    ASSERT_NEAR(turn.sin, std::sin(radians(degrees)), 1.2e-7) << degrees;
  }
  for (const float degrees : {1.0f, 15.0f, 30.0f, 44.9f, 60.0f, 89.0f, -30.0f, 120.0f}) {
    const double exact = std::tan(radians(degrees));
    // The tolerance is relative, as tangents grow without bound towards 90 degrees: at 89 the
    // value is about 57.3 and the margin about 6.9e-6.
    EXPECT_NEAR(engine::tanOfDegrees(degrees), exact, std::abs(exact) * 1.2e-7) << degrees;
  }
}

TEST(TrigonometryTest, QuarterTurnsAreExact) {
  struct Case {
    float degrees, cos, sin;
  };
  for (const Case c : {Case{0, 1, 0}, Case{90, 0, 1}, Case{180, -1, 0}, Case{270, 0, -1}, Case{-90, 0, -1},
                       Case{360, 1, 0}, Case{450, 0, 1}, Case{-540, -1, 0}}) {
    const engine::CosSin turn = engine::cosSinOfDegrees(c.degrees);
    // Equal and not near: a cosine of 90 degrees taken through radians comes out around 6e-17, not
    // 0.
    EXPECT_EQ(turn.cos, c.cos) << c.degrees;
    EXPECT_EQ(turn.sin, c.sin) << c.degrees;
  }
}

}  // namespace
