/*
 * Measures game::HumanHand by statistics: many draws are collected and their mean, deviation or
 * median is compared with the profile that made the hand. One test looks at a single hand's
 * errors, one at the bias across many seeds, and one at how a hand learns to cancel a sideways
 * drift. Errors come in world units and profiles in millimetres, so values are converted before
 * they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/player/HumanHand.h"

namespace {

// With this many draws a measured deviation of bell-shaped errors is off by about 0.5 percent,
// well within the 3 percent allowed below.
constexpr int kThrows = 20000;

struct Spread {
  double mean = 0;
  double deviation = 0;
};

// Divides by the number of values, so {1, 3} gives mean 2 and deviation 1. The list must not be
// empty.
Spread spreadOf(const std::vector<double>& values) {
  Spread spread;
  for (const double v : values) spread.mean += v;
  spread.mean /= static_cast<double>(values.size());
  for (const double v : values) spread.deviation += (v - spread.mean) * (v - spread.mean);
  spread.deviation = std::sqrt(spread.deviation / static_cast<double>(values.size()));
  return spread;
}

// Takes a copy because nth_element reorders the list. An even count gives the upper of the two
// middle values: 3 for {1, 2, 3, 4}.
double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

// Millimetres on the 65 mm wide screen, as the profile gives them.
TEST(HumanHandTest, ItsErrorsFromManyThrowsMatchItsProfile) {
  const float mmPerUnit = 1 / game::worldUnitsPerMm();
  EXPECT_NEAR(mmPerUnit, 6.02f, 0.01f);
  for (const game::HumanProfile& profile : game::humanProfiles()) {
    SCOPED_TRACE(std::string(profile.name));
    game::HumanHand hand(profile, 7);
    std::vector<double> across, along, think, taps;
    for (int i = 0; i < kThrows; ++i) {
      const engine::Vec2 error = hand.liftError();
      across.push_back(error.x * mmPerUnit);
      along.push_back(error.y * mmPerUnit);
      think.push_back(hand.thinkSeconds());
      taps.push_back(hand.tapJitterSeconds());
    }
    const Spread x = spreadOf(across), y = spreadOf(along), tap = spreadOf(taps);
    // The hand's fixed bias is part of each lift error, so the errors centre on the bias and not
    // on zero.
    EXPECT_NEAR(x.mean, hand.bias().x * mmPerUnit, 0.05);
    EXPECT_NEAR(y.mean, hand.bias().y * mmPerUnit, 0.05);
    EXPECT_NEAR(x.deviation, profile.sidewaysMm, profile.sidewaysMm * 0.03);
    EXPECT_NEAR(y.deviation, profile.sidewaysMm * 1.5, profile.sidewaysMm * 1.5 * 0.03);
    EXPECT_GE(profile.sidewaysMm, 1);
    EXPECT_LE(profile.sidewaysMm, 2);
    EXPECT_NEAR(tap.mean, 0, 0.002);
    EXPECT_NEAR(tap.deviation, profile.tapJitterSeconds, profile.tapJitterSeconds * 0.03);
    EXPECT_GE(profile.tapJitterSeconds, 0.030f);
    EXPECT_LE(profile.tapJitterSeconds, 0.060f);
    EXPECT_NEAR(median(think), profile.thinkMedianSeconds, profile.thinkMedianSeconds * 0.03);
    EXPECT_GT(*std::min_element(think.begin(), think.end()), 0);
  }
}

// A person keeps the offset of their own hand: the same for one seed, another
// for another, about as large as the profile says.
TEST(HumanHandTest, EachSeedHasAFixedBiasOfItsOwn) {
  const game::HumanProfile profile = *game::humanProfile("average");
  EXPECT_EQ(game::HumanHand(profile, 3).bias().x, game::HumanHand(profile, 3).bias().x);
  std::vector<double> biases;
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) biases.push_back(game::HumanHand(profile, seed).bias().x);
  EXPECT_NE(biases[0], biases[1]);
  const Spread spread = spreadOf(biases);
  EXPECT_NEAR(spread.mean / game::worldUnitsPerMm(), 0, 0.1);
  EXPECT_NEAR(spread.deviation / game::worldUnitsPerMm(), profile.biasMm, profile.biasMm * 0.1);
}

// A drink sets a sideways drift; aiming where it learnt, each profile's
// landings come back to the point meant, at the profile's rate.
TEST(HumanHandTest, LandingsConvergeOnceADrinkHasSetADrift) {
  constexpr float kDrift = 0.8f;  // world units, the swipe's second shake level
  constexpr int kSeeds = 400;
  constexpr int kAfterDrink = 12;
  for (const game::HumanProfile& profile : game::humanProfiles()) {
    SCOPED_TRACE(std::string(profile.name));
    std::vector<double> first, late;
    double thirdThrow = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      game::HumanHand hand(profile, seed);
      for (int throwIndex = 0; throwIndex < kAfterDrink; ++throwIndex) {
        const float meant = 0;
        const float landed = meant + hand.correction() + hand.liftError().x + kDrift;
        // Learning comes after the landing, so the first throw is uncorrected and shows the whole
        // drift. The correction also takes up the hand's own bias, which is part of the error.
        hand.learn(meant, landed);
        if (throwIndex == 0) first.push_back(landed - meant);
        if (throwIndex == 2) thirdThrow += landed - meant;
        if (throwIndex >= kAfterDrink - 3) late.push_back(landed - meant);
      }
    }
    EXPECT_NEAR(spreadOf(first).mean, kDrift, 0.05);
    EXPECT_NEAR(spreadOf(late).mean, 0, 0.1 * kDrift);
    // Each throw corrects the profile's share of what is left.
    const double left = std::pow(1 - profile.learnRate, 2);
    // Two lessons precede the third throw. A learn rate of 0.5, for example, would leave 0.8 *
    // 0.25 = 0.2 of the drift; averaging over the seeds evens out bias and scatter.
    EXPECT_NEAR(thirdThrow / kSeeds, kDrift * left, 0.05);
  }
}
