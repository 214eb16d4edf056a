// One unattended match for the balancing table: the player model plays a
// level from the menu's start to the match's end, headless, in this process.
// It is set up as `--headless --play D:L --autoplay SKILL --seed N` (or
// `--player human:PROFILE`) sets it up,
// so any simulated match can be watched again with those flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/Input.h"
#include "engine/RuntimeConfig.h"
#include "platform/headless/InputScript.h"

namespace app {

struct SimMatchSetup {
  PlayRequest play;
  float skill = 0.7f;
  std::uint64_t seed = 1;  // of the game's random source and the player model's
  int controlMode = 1;     // as stored: 1 swipe arrow, 2 aim bars
  std::string human;       // the profile of the model that errs as a person, over the skill's
};

enum class SimEnding : std::uint8_t { Won, Drunk, TimedOut, Unfinished, CannotStart };

// Plain data, so a child process can hand it back through shared memory.
struct SimMatchResult {
  SimEnding ending = SimEnding::Unfinished;
  double seconds = 0;  // game time from the match's start to its end
  float score = 0;     // run total banked at the end, win bonus included
  // Content files the match read itself, not found already read in its process.
  std::size_t filesRead = 0;
};

// `config` gives the content and the folders; the seed is the setup's. Uses
// the one runtime of the process and the game's global state, so only one
// match plays in a process at a time.
SimMatchResult playSimMatch(const SimMatchSetup& setup, engine::RuntimeConfig config);

// Reads into this process's content cache (engine::LoadedContent) what the
// matches of `setup`'s level read: its scenes, built by playing it until the
// match starts, and every sound, which a match reads only when it first plays
// one. Processes forked afterwards find it read. `config` gives the content;
// its data folder is written.
void readMatchContent(const SimMatchSetup& setup, const engine::RuntimeConfig& config);

// The same match as `cuptoss --headless --play` with `events` as its input
// script and `feeder` playing along: from the menu's start to the match's end,
// or Unfinished after `frames` frames or once no match could still be going.
// A replay of a ranked match is played this way. Same process-wide state as
// playSimMatch.
SimMatchResult playMatchToEnd(const PlayRequest& play, std::optional<int> controlMode, headless::InputScript events,
                              engine::InputFeeder feeder, const engine::RuntimeConfig& config,
                              std::optional<std::uint64_t> frames = {});

}  // namespace app
