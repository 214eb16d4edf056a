// A player model for unattended matches. It plays the player's side only
// through the input state, tapping as a finger would; it reads the game to
// decide when. With the aim bars it picks a standing cup for each aim and
// taps as each arrow passes that cup's grid position, or, as often as its
// skill falls short, between grid positions. It leaves the swipe arrow
// alone, saying so once.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/Input.h"

namespace game {

class ControlGame;

class AutoPlayer {
 public:
  // `skill`: how often a stop lands within the grid's tolerance, 0 to 1.
  AutoPlayer(float skill, std::uint64_t seed);

  // Frame order step 1: a tap is the finger down in one frame, up in the next.
  void feed(engine::Input& input);

 private:
  struct Aim {
    int row = 0;
    int column = 0;
    bool rowOnGrid = true;
    bool columnOnGrid = true;
    bool rowStopped = false;
  };

  Aim planAim(const ControlGame& bars);
  bool onTheMark(const ControlGame& bars, const Aim& aim) const;
  bool draw();

  float skill_;
  std::mt19937_64 random_;  // its own, so the game's draws stay as they are
  std::optional<Aim> aim_;
  bool fingerDown_ = false;
  bool toldOfSwipe_ = false;
};

}  // namespace game
