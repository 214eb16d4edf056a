/*
 * Computes sine, cosine and tangent from Taylor series in double precision, narrowing to float at
 * the very end. The angle is first reduced to a whole number of quarter turns and a remainder of
 * at most 45 degrees either way; the series handle the remainder, and the quarter turns only swap
 * and negate the two results.
 */
#include "engine/Trigonometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct ExactCosSin {
  double cos;
  double sin;
};

// 1/n! for the Taylor series, highest term first.
constexpr std::array<double, 9> kSineTerms{1.0 / 355687428096000.0,
                                           -1.0 / 1307674368000.0,
                                           1.0 / 6227020800.0,
                                           -1.0 / 39916800.0,
                                           1.0 / 362880.0,
                                           -1.0 / 5040.0,
                                           1.0 / 120.0,
                                           -1.0 / 6.0,
                                           1.0};
constexpr std::array<double, 9> kCosineTerms{1.0 / 20922789888000.0,
                                             -1.0 / 87178291200.0,
                                             1.0 / 479001600.0,
                                             -1.0 / 3628800.0,
                                             1.0 / 40320.0,
                                             -1.0 / 720.0,
                                             1.0 / 24.0,
                                             -1.0 / 2.0,
                                             1.0};

// Horner's rule, which is why the tables start with the highest power: terms a, b, c give (a * xx
// + b) * xx + c.
double series(const std::array<double, 9>& terms, double xx) {
  double sum = 0;
  for (const double term : terms) sum = sum * xx + term;
  return sum;
}

// Only IEEE operations, which round alike everywhere: fmod, the rounding to
// a quarter turn and its subtraction are exact, and on [-45, 45] degrees the
// series reach past a double's precision.
ExactCosSin exactCosSin(float degrees) {
  const double wrapped = std::fmod(static_cast<double>(degrees), 360.0);
  // For 200 degrees this is 2, leaving 20 degrees, and the result is {-cos 20, -sin 20}.
  const double quarters = std::nearbyint(wrapped / 90.0);
  const double x = (wrapped - quarters * 90.0) * (std::numbers::pi / 180.0);
  const double xx = x * x;
  const double sin = x * series(kSineTerms, xx);
  const double cos = series(kCosineTerms, xx);
  // The remainder of a negative number is negative in C++, hence the added 4: -100 degrees gives
  // -1 quarter turns and lands in case 3 with -10 degrees left.
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 1: return {-sin, cos};
    case 2: return {-cos, -sin};
    case 3: return {sin, -cos};
    default: return {cos, sin};
  }
}

}  // namespace

CosSin cosSinOfDegrees(float degrees) {
  const ExactCosSin angle = exactCosSin(degrees);
  return {static_cast<float>(angle.cos), static_cast<float>(angle.sin)};
}

float tanOfDegrees(float degrees) {
  const ExactCosSin angle = exactCosSin(degrees);
  return static_cast<float>(angle.sin / angle.cos);
}

}  // namespace engine
