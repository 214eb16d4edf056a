// `cuptoss --sim`: many seeded matches of the player model per level and
// skill, gathered into a balancing table.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/RuntimeConfig.h"

namespace app {

struct SimPlan {
  std::vector<PlayRequest> levels;  // in table order
  std::vector<float> skills;
  std::vector<std::string> humans;  // profiles of the model that errs as a person, after the skills
  std::uint64_t firstSeed = 1;
  std::uint64_t seeds = 12;  // matches per level and skill: seeds firstSeed, firstSeed + 1, ...
  int controlMode = 1;       // as stored: 1 swipe arrow, 2 aim bars
  unsigned workers = 1;      // matches played at once
};

// One level at one skill.
struct SimRow {
  PlayRequest play;
  float skill = 0;
  std::string human;  // the profile played, or empty for the skill's model
  int matches = 0;
  int wins = 0;
  int timeOuts = 0;
  double meanSeconds = 0;  // game time per match, wins and losses alike
  double meanScore = 0;

  double winRate() const { return matches > 0 ? static_cast<double>(wins) / matches : 0; }
  double timeOutShare() const { return matches > 0 ? static_cast<double>(timeOuts) / matches : 0; }
};

struct SimOutcome {
  std::vector<SimRow> rows;           // level by level, each level's skills then humans in plan order
  std::vector<std::string> failures;  // one line per match that gave no result
};

// Every level of every difficulty, or the one `--play` names; skills 0.5 and
// 0.9 and every human profile, or the one `--autoplay` or `--player` names;
// the control `--control` names.
SimPlan planFromOptions(const Options& options);

// Call it with no runtime alive: the matches run in child processes.
SimOutcome simulate(const SimPlan& plan, const engine::RuntimeConfig& config);

// The front end: the table (or JSON) on `out`, failures on `err`. Returns the
// exit status: 0 done, 1 some match gave no result.
int runSimulation(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err);

}  // namespace app
