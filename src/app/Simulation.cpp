/*
 * Turns command-line options into a plan, plays each level, player and seed of it as a match, and
 * folds the results into one row per level and player. The plan is expanded into a flat list of
 * setups, and the rows are read back from that list in blocks of `seeds`, so the order in which
 * setups are pushed is the order of the table. A match without a result becomes a failure line,
 * and a single one is enough to withhold the table.
 */
#include "app/Simulation.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/SimPool.h"
#include "app/SimReport.h"
#include "game/model/DataLevel.h"
#include "game/player/HumanProfile.h"

namespace app {
namespace {

// An average player and a good one.
constexpr float kSkills[] = {0.5f, 0.9f};

std::string describe(const SimMatchSetup& setup) {
  std::ostringstream text;
  text << game::DifficultyLevelName(setup.play.difficulty) << " level " << setup.play.level << ", ";
  if (setup.human.empty())
    text << "skill " << setup.skill;
  else
    text << "human " << setup.human;
  text << ", seed " << setup.seed;
  return text.str();
}

// Expects a result that played() refused, so what is left for the last line is an unfinished
// match. The empty result must be tested first, since the other test dereferences it.
std::string failure(const SimMatchSetup& setup, const std::optional<SimMatchResult>& result) {
  if (!result) return "the match of " + describe(setup) + " failed";
  if (result->ending == SimEnding::CannotStart)
    return "the match of " + describe(setup) + " cannot start: the level's record cannot be used";
  return "the match of " + describe(setup) + " did not end";
}

bool played(const std::optional<SimMatchResult>& result) {
  return result && result->ending != SimEnding::Unfinished && result->ending != SimEnding::CannotStart;
}

}  // namespace

SimPlan planFromOptions(const Options& options) {
  SimPlan plan;
  if (options.play) {
    plan.levels.push_back(*options.play);
  } else {
    for (const auto difficulty :
         {game::DifficultyLevel::Easy, game::DifficultyLevel::Medium, game::DifficultyLevel::Hard})
      for (int level = 1; level <= game::kLevelsPerDifficulty; ++level) plan.levels.push_back({difficulty, level});
  }
  // A given skill wins over a given profile. Either one leaves the other list empty, so the table
  // has a single row per level.
  if (options.autoplay) {
    plan.skills = {*options.autoplay};
  } else if (options.humanPlayer) {
    plan.humans = {*options.humanPlayer};
  } else {
    plan.skills.assign(std::begin(kSkills), std::end(kSkills));
    for (const game::HumanProfile& profile : game::humanProfiles()) plan.humans.emplace_back(profile.name);
  }
  plan.firstSeed = options.seed;
  plan.seeds = options.sim.value_or(plan.seeds);
  plan.controlMode = options.controlMode.value_or(plan.controlMode);
  // hardware_concurrency() may return 0 when the count is unknown; the plan still gets one worker.
  plan.workers = options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));
  return plan;
}

SimOutcome simulate(const SimPlan& plan, const engine::RuntimeConfig& config) {
  std::vector<SimMatchSetup> setups;
  for (const PlayRequest& play : plan.levels) {
    for (const float skill : plan.skills)
      for (std::uint64_t seed = plan.firstSeed; seed < plan.firstSeed + plan.seeds; ++seed)
        setups.push_back({play, skill, seed, plan.controlMode});
    // The skill of 0 only fills the field here: describe() goes by the profile's name when there
    // is one.
    for (const std::string& human : plan.humans)
      for (std::uint64_t seed = plan.firstSeed; seed < plan.firstSeed + plan.seeds; ++seed)
        setups.push_back({play, 0, seed, plan.controlMode, human});
  }
  const auto results = playInChildren(setups, config, plan.workers);

  SimOutcome outcome;
  // Each block of `seeds` setups shares a level and a player. With 12 seeds and skills 0.5 and
  // 0.9, setups 0 to 11 make the first row and 12 to 23 the second. With 0 seeds there are no
  // setups, so the loop ends before its step of 0 matters.
  for (std::size_t first = 0; first < setups.size(); first += plan.seeds) {
    SimRow row{setups[first].play, setups[first].skill, setups[first].human};
    for (std::size_t i = first; i < first + plan.seeds; ++i) {
      if (!played(results[i])) {
        outcome.failures.push_back(failure(setups[i], results[i]));
        continue;
      }
      ++row.matches;
      row.wins += results[i]->ending == SimEnding::Won ? 1 : 0;
      row.timeOuts += results[i]->ending == SimEnding::TimedOut ? 1 : 0;
      // The means hold sums until the block is done. They are divided by the matches played, not
      // the seeds: 2 failures among 12 leave a divisor of 10.
      row.meanSeconds += results[i]->seconds;
      row.meanScore += results[i]->score;
    }
    if (row.matches > 0) {
      row.meanSeconds /= row.matches;
      row.meanScore /= row.matches;
    }
    outcome.rows.push_back(row);
  }
  return outcome;
}

int runSimulation(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err) {
  const SimPlan plan = planFromOptions(options);
  SimOutcome outcome;
  try {
    outcome = simulate(plan, config);
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 1;
  }
  for (const std::string& line : outcome.failures) err << "cuptoss: " << line << "\n";
  if (!outcome.failures.empty()) return 1;
  if (options.json)
    writeSimJson(plan, outcome.rows, out);
  else
    writeSimTable(plan, outcome.rows, out);
  return 0;
}

}  // namespace app
