// How one kind of person plays: the size of a finger's errors, how long they
// think before a throw and how fast they notice that their aim drifts.
//
// Errors are given in millimetres of a phone's screen, 65 mm wide (the width
// of a common phone held upright), over which the table's 10.8 world units
// lie: one world unit is about 6 mm under the finger.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

struct HumanProfile {
  std::string_view name;
  float sidewaysMm = 0;          // one standard deviation of where the finger lifts, across the swipe
  float biasMm = 0;              // one standard deviation of a person's own fixed offset, per axis
  float tapJitterSeconds = 0;    // one standard deviation of a tap on the bars around its moment
  float thinkMedianSeconds = 0;  // the median look at the table before a throw (lognormal)
  float learnRate = 0;           // the share of a landing's sideways error corrected at the next throw

  // Along the swipe a finger errs half as much again as across it.
  static constexpr float kAlongPerSideways = 1.5f;
  static constexpr float kScreenWidthMm = 65;
  // The spread of the thinking time's logarithm.
  static constexpr float kThinkSpread = 0.4f;
};

// beginner, average, strong, expert.
std::span<const HumanProfile> humanProfiles();
std::optional<HumanProfile> humanProfile(std::string_view name);

// World units on the rack's plane per millimetre of the screen.
float worldUnitsPerMm();

}  // namespace game
