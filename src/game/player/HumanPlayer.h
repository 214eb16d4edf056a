// A player model that errs as a person does. It plays through the input
// state as a finger would and reads only what the screen shows: the standing
// cups, the sweeping arrows and the mark where its last ball came down, never
// the drift the drinks set. It looks at the table for a while before each
// throw; on the swipe it lifts the finger off its mark by a hand's error and
// corrects for the drift it has learnt from its landings; on the bars it taps
// as an arrow reaches its mark, early or late by a tap's jitter, so a faster
// arrow stops further off.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Vec.h"
#include "game/player/HumanHand.h"

namespace game {

class ControlGame;

class HumanPlayer {
 public:
  HumanPlayer(const HumanProfile& profile, std::uint64_t seed);

  // Frame order step 1, once a frame.
  void feed(engine::Input& input);

 private:
  struct Swipe {
    int frame = 0;  // since the arrow was shown
    int downAt = 0;
    float meantX = 0;
    engine::Vec2 from, to;  // pixels
  };
  struct Aim {
    int cup = 0;
    int frame = 0;  // since the aim opened
    int lookFrom = 0;
    int stage = 0;  // the presses the aim has had
    std::optional<float> lastArrow;
    std::optional<int> tapAt;
  };

  void playSwipe(engine::Input& input);
  void planSwipe(Swipe& swipe);
  void playBars(engine::Input& input, const ControlGame& bars, engine::Vec2 finger);
  void watchLanding();
  int standingCup(int cups);
  int framesOf(float seconds) const;

  HumanHand hand_;
  engine::Random random_;  // the choice of cups
  std::optional<Swipe> swipe_;
  std::optional<Aim> aim_;
  std::optional<float> landingMeantAt_;  // x meant by the throw whose landing is awaited
  bool fingerDown_ = false;
};

}  // namespace game
