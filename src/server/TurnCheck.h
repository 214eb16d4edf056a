// Whether a friend match's turn was thrown as sent: the match so far and
// the new turn's input are played headless with the game's own code, and
// the turn must hand over to the other side (or end the match) exactly
// where its input ends, with the lines the sender saw.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TwoPlayerReplay.h"

namespace server {

inline constexpr std::size_t kLargestTurnInput = 256 * 1024;

struct TurnClaim {
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  int level = 1;
  std::int64_t seed = 1;
  std::array<std::string, 2> controls;  // each side's, "swipe" or "bars"
  int turn = 1;                         // from 1; side One throws the odd ones
  std::string earlierInput;             // the accepted turns' input, one after another
  std::uint64_t earlierFrames = 0;      // the frame the last accepted turn handed over at
  std::string input;                    // the new turn's: script lines of the frames after earlierFrames
  std::uint64_t frames = 0;             // the frame it hands over at
  std::vector<std::string> lines;       // the match lines the sender saw after the turn's card
};

struct TurnVerdict {
  bool accepted = false;
  std::string reason;              // why not, when refused
  std::vector<std::string> lines;  // reached, when accepted: the last one hands over
};

// The side that throws turn `turn`: 0 for One, 1 for Two.
inline int throwerOf(int turn) { return (turn - 1) % 2; }

// The reason the claim's shape is refused before anything is played: frames
// out of order, too many, or input that is not the turn's.
std::string turnShapeProblem(const TurnClaim& claim);

// Uses the game's process-wide state, as checkReplay does: in a child of
// the verifier pool.
TurnVerdict checkTurn(const TurnClaim& claim, const std::filesystem::path& resources,
                      const std::filesystem::path& scratch);

}  // namespace server
