// A player model for unattended matches. It plays the player's side only
// through the input state, tapping as a finger would; it reads the game to
// decide when. With the aim bars it picks a standing cup for each aim and
// taps as each arrow passes that cup's grid position, or, as often as its
// skill falls short, between grid positions. With the swipe arrow it puts a
// finger down near the seat, drags it up and lifts it over a standing cup
// of the opponent, off by an error that shrinks with its skill. In a match
// of two players it also taps the turn card away.
#pragma once

#include <cstdint>
#include <optional>
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Vec.h"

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

  struct Swipe {
    engine::Vec2 from;  // pixels
    engine::Vec2 to;
    int frame = 0;  // frames since the arrow was shown
  };

  void playBars(engine::Input& input, ControlGame& bars, engine::Vec2 finger);
  void playSwipe(engine::Input& input);
  Swipe planSwipe();
  int standingCup(int cups);
  Aim planAim(const ControlGame& bars);
  bool onTheMark(const ControlGame& bars, const Aim& aim) const;
  bool draw();
  float missAlongAxis();

  float skill_;
  // Its own, so the game's draws stay as they are; the engine's, so its
  // draws are the same with every standard library.
  engine::Random random_;
  std::optional<Aim> aim_;
  std::optional<Swipe> swipe_;  // for the arrow shown now
  bool fingerDown_ = false;
};

}  // namespace game
