/*
 * Plays whole matches without a screen and checks the command line, the plan made from it, the
 * counts and the printed table or JSON. Flags become Options, planFromOptions turns those into a
 * SimPlan of levels, players, seeds and control, and app::simulate plays the plan into rows and
 * failures. Two tests go below that, to a single match and to matches in child processes. Where an
 * ending must be known beforehand, a test writes level records of its own into a temporary assets
 * folder that links to the shipped content for the rest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/SimMatch.h"
#include "app/SimPool.h"
#include "app/Simulation.h"
#include "support/FileText.h"
#include "support/RefusedCommandLines.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

using game::DifficultyLevel;

// Sets only the place of the content; a test that needs data and cache folders of its own fills in
// `folders` afterwards.
engine::RuntimeConfig configFor(const std::filesystem::path& assets) {
  engine::RuntimeConfig config;
  config.resourceRoot = assets / "Resources";
  return config;
}

// The shipped content, with some level records of our own in their place.
class OwnRecords {
 public:
  // Links every entry of the shipped Resources folder but Easy, which becomes an empty real
  // folder. Records written there cannot touch the shipped ones, and an Easy level that a test
  // does not write has no record here.
  OwnRecords() {
    const std::filesystem::path shipped = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "Easy")
        std::filesystem::create_directory_symlink(entry.path(), resources() / entry.path().filename());
    std::filesystem::create_directories(resources() / "Easy");
  }
  // Takes text of any kind, so a test can also write a record that does not parse.
  void write(int level, const std::string& text) { std::ofstream(resources() / "Easy" / record(level)) << text; }
  // Writes a record in good form. ratio and rewardCup stay at 1, as the tests steer a match by the
  // other three numbers.
  void record(int level, int botRate, int druckRate, int amountCup) {
    write(level, "{\"difficultyLevel\": \"Easy\", \"levelRun\": " + std::to_string(level) +
                     ", \"ratio\": 1, \"rewardCup\": 1, \"botRate\": " + std::to_string(botRate) + ", \"druckRate\": " +
                     std::to_string(druckRate) + ", \"amountCup\": " + std::to_string(amountCup) + "}");
  }
  std::filesystem::path assets() const { return folder_.path() / "assets"; }

 private:
  // With the level alone, `record` gives the file's name: 2 becomes Level_2.json.
  static std::string record(int level) { return "Level_" + std::to_string(level) + ".json"; }
  // Creates the folder when it is not there yet, since the constructor needs it for its first
  // link; later calls find it and change nothing.
  std::filesystem::path resources() const {
    auto path = folder_.path() / "assets" / "Resources";
    std::filesystem::create_directories(path);
    return path;
  }
  testing_support::TempFolder folder_;
};

}  // namespace

TEST(SimCommandLineTest, SimTakesAnOptionalSeedCountAndItsOwnFlags) {
  EXPECT_FALSE(app::parseCommandLine({}).sim);
  // `sim` is empty without the flag and 12 when the flag stands without a count. A flag that
  // follows, like --json below, is not taken for the count.
  EXPECT_EQ(app::parseCommandLine({"--sim"}).sim, 12u);
  EXPECT_EQ(app::parseCommandLine({"--sim", "3"}).sim, 3u);
  const app::Options options = app::parseCommandLine({"--sim", "--json", "--jobs", "2"});
  EXPECT_EQ(options.sim, 12u);
  EXPECT_TRUE(options.json);
  EXPECT_EQ(options.jobs, 2u);
}

TEST(SimCommandLineTest, ABadSimCombinationIsAClearErrorAndExitTwo) {
  // A count that is no number and one outside its range have different messages. In the row with
  // --jobs 0 the count is left out, and the error is about --jobs alone.
  const std::vector<testing_support::RefusedCommandLine> cases = {
      {{"--sim", "0"}, "cuptoss: --sim expects a number from 1 to 10000, got \"0\""},
      {{"--sim", "many"}, "cuptoss: --sim expects a whole number, got \"many\""},
      {{"--json"}, "cuptoss: --json needs --sim"},
      {{"--jobs", "2"}, "cuptoss: --jobs needs --sim"},
      {{"--sim", "--jobs", "0"}, "cuptoss: --jobs expects a number from 1 to 256, got \"0\""},
      {{"--sim", "--trace", "t"}, "cuptoss: --sim plays its own matches; --trace does not apply"},
      {{"--sim", "--frames", "9"}, "cuptoss: --sim plays its own matches; --frames does not apply"}};
  testing_support::expectRefused({}, cases);
}

TEST(SimPlanTest, TheFlagsNarrowThePlan) {
  const app::SimPlan all = app::planFromOptions(app::parseCommandLine({"--sim"}));
  ASSERT_EQ(all.levels.size(), 15u);
  // Index 5 is Medium level 1, so five entries stand before it in the list of 15.
  EXPECT_EQ(all.levels[5].difficulty, DifficultyLevel::Medium);
  EXPECT_EQ(all.levels[5].level, 1);
  EXPECT_EQ(all.skills, (std::vector<float>{0.5f, 0.9f}));
  EXPECT_EQ(all.humans, (std::vector<std::string>{"beginner", "average", "strong", "expert"}));
  // Naming a human leaves no skills in the plan, and --autoplay further down leaves no humans;
  // with neither flag the plan holds both kinds of player.
  const app::SimPlan human = app::planFromOptions(app::parseCommandLine({"--sim", "--player", "human:average"}));
  EXPECT_TRUE(human.skills.empty());
  EXPECT_EQ(human.humans, std::vector<std::string>{"average"});
  // The plan holds the control as a number: 1 when no flag names one, 2 for bars.
  EXPECT_EQ(all.controlMode, 1);
  const app::SimPlan one = app::planFromOptions(app::parseCommandLine(
      {"--sim", "4", "--play", "Hard:2", "--autoplay", "0.3", "--control", "bars", "--seed", "9"}));
  ASSERT_EQ(one.levels.size(), 1u);
  EXPECT_EQ(one.levels[0].difficulty, DifficultyLevel::Hard);
  EXPECT_EQ(one.skills, std::vector<float>{0.3f});
  EXPECT_TRUE(one.humans.empty());
  EXPECT_EQ(one.controlMode, 2);
  EXPECT_EQ(one.firstSeed, 9u);
  EXPECT_EQ(one.seeds, 4u);
}

// The same seeds give the same table however many matches run at once.
TEST(SimulationTest, TheTableIsTheSameWhateverTheWorkerCount) {
  app::SimPlan plan;
  plan.levels = {{DifficultyLevel::Easy, 4}, {DifficultyLevel::Hard, 1}};
  plan.skills = {0.5f};
  plan.firstSeed = 3;
  plan.seeds = 3;
  const auto config = configFor(CUPTOSS_SOURCE_ASSETS);
  plan.workers = 1;
  const app::SimOutcome alone = app::simulate(plan, config);
  // Nothing but the worker count changes between the two calls, so a difference in the rows can
  // come only from how the matches were spread.
  plan.workers = 4;
  const app::SimOutcome together = app::simulate(plan, config);
  ASSERT_TRUE(alone.failures.empty());
  // Two levels with one skill give two rows, each of three matches, one per seed. The sizes are
  // checked before the loop uses them as indexes.
  ASSERT_EQ(alone.rows.size(), 2u);
  ASSERT_EQ(together.rows.size(), 2u);
  for (std::size_t i = 0; i < alone.rows.size(); ++i) {
    EXPECT_EQ(alone.rows[i].matches, 3);
    EXPECT_EQ(alone.rows[i].wins, together.rows[i].wins);
    // The means are compared exactly, on purpose: floating-point sums can differ in their last
    // digits when the matches are added in the order they happen to end.
    EXPECT_EQ(alone.rows[i].meanSeconds, together.rows[i].meanSeconds);
    EXPECT_EQ(alone.rows[i].meanScore, together.rows[i].meanScore);
  }
}

// A simulated match is the match the program plays with the same flags.
TEST(SimulationTest, AMatchIsTheOneThePlayFlagsPlay) {
  testing_support::TempFolder folder;
  engine::RuntimeConfig config = configFor(CUPTOSS_SOURCE_ASSETS);
  // Separate from the folders given to the program below, so neither match finds data saved by the
  // other.
  config.folders = {folder.path() / "sim-data", folder.path() / "sim-cache"};
  // Level, skill, seed and control, in that order, equal to the flags below. The 1 for the control
  // matches a command line that names none.
  const app::SimMatchResult simulated = app::playSimMatch({{DifficultyLevel::Medium, 2}, 0.5f, 5, 1}, config);
  ASSERT_NE(simulated.ending, app::SimEnding::Unfinished);
  const auto trace = folder.path() / "trace";
  // The loading scene comes first; a few seconds more see the end screen set up.
  const auto frames = std::to_string(static_cast<int>((simulated.seconds + 4) * 60));
  std::ostringstream out, err;
  ASSERT_EQ(app::runProgram({"--headless", "--play", "Medium:2", "--autoplay", "0.5", "--seed", "5", "--frames", frames,
                             "--data-dir", (folder.path() / "data").string(), "--cache-dir",
                             (folder.path() / "cache").string(), "--trace", trace.string()},
                            out, err),
            0)
      << err.str();
  const std::string events = readAll(trace);
  EXPECT_NE(events.find(simulated.ending == app::SimEnding::Won ? " match end Victory\n" : " match end Lose\n"),
            std::string::npos)
      << events;
  std::ostringstream score;
  // The line's end belongs to the search, or a score of 12 would also be found in a line that says
  // 120.
  score << " label Score " << simulated.score << "\n";
  EXPECT_NE(events.find(score.str()), std::string::npos) << score.str();
}

// A time-out, a loss by drinking and a win, each counted where it belongs.
TEST(SimulationTest, EachEndingIsCountedAsWhatItIs) {
  OwnRecords records;
  records.record(1, 5, 7, 6);   // the opponent never hits and cannot be beaten: the clock runs out
  records.record(2, 95, 6, 6);  // every throw of the opponent hits
  records.record(3, 5, 1, 6);   // one hit wins
  app::SimPlan plan;
  plan.levels = {{DifficultyLevel::Easy, 1}, {DifficultyLevel::Easy, 2}, {DifficultyLevel::Easy, 3}};
  // One skill and one seed make each row a single match, so wins and timeOuts are 0 or 1, and a
  // loss by drinking is the row where both are 0.
  plan.skills = {0.0f};
  plan.seeds = 1;
  plan.workers = 3;
  const app::SimOutcome outcome = app::simulate(plan, configFor(records.assets()));
  // front() is reached only when the check fails, and then the list holds at least one failure.
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), 3u);
  const app::SimRow& timedOut = outcome.rows[0];
  EXPECT_EQ(timedOut.wins, 0);
  EXPECT_EQ(timedOut.timeOuts, 1);
  // The match that ran out of time must last from 500 up to, but not including, 501 seconds.
  EXPECT_GE(timedOut.meanSeconds, 500);
  EXPECT_LT(timedOut.meanSeconds, 501);
  EXPECT_EQ(outcome.rows[1].wins, 0);
  EXPECT_EQ(outcome.rows[1].timeOuts, 0);
  EXPECT_EQ(outcome.rows[2].wins, 1);
  EXPECT_EQ(outcome.rows[2].timeOuts, 0);
}

// The parent reads the level's content before the first fork, so children
// with either control read none of it again.
TEST(SimulationTest, ChildrenFindTheLevelsContentAlreadyRead) {
  OwnRecords records;
  records.record(3, 5, 1, 6);  // one hit wins
  // The same level and skill twice, with seeds 1 and 2 and controls 1 and 2, so what either
  // control needs has to be loaded already.
  const std::vector<app::SimMatchSetup> setups = {{{DifficultyLevel::Easy, 3}, 0.9f, 1, 1},
                                                  {{DifficultyLevel::Easy, 3}, 0.9f, 2, 2}};
  const auto results = app::playInChildren(setups, configFor(records.assets()), 2);
  for (const auto& result : results) {
    // An entry can be empty, so it is checked before it is used.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ending, app::SimEnding::Won);
    // A forked child starts with a copy of its parent's memory, so content read before the fork
    // costs it no file of its own.
    EXPECT_EQ(result->filesRead, 0u);
  }
}

TEST(SimulationTest, AnUnusableRecordIsAClearFailureAndExitOne) {
  OwnRecords records;
  records.write(2, "{ broken");
  std::ostringstream out, err;
  EXPECT_EQ(
      app::runProgram({"--sim", "1", "--play", "Easy:2", "--autoplay", "0.5", "--assets", records.assets().string()},
                      out, err),
      1);
  // Both streams are compared whole: one line of error, and no heading or part of a table before
  // it. The seed is 1 because no --seed was given.
  EXPECT_EQ(err.str(),
            "cuptoss: the match of Easy level 2, skill 0.5, seed 1 cannot start: the level's record cannot be used\n");
  EXPECT_EQ(out.str(), "");
}

TEST(SimulationTest, TheJsonHoldsOneRowPerLevelAndSkill) {
  OwnRecords records;
  records.record(3, 5, 1, 6);    // won
  // druckRate 11 is above the amountCup of 10, as 7 is above 6 in the earlier record that cannot
  // be beaten.
  records.record(4, 5, 11, 10);  // timed out
  std::ostringstream out, err;
  ASSERT_EQ(app::runProgram({"--sim", "1", "--play", "Easy:3", "--autoplay", "0.9", "--json", "--assets",
                             records.assets().string()},
                            out, err),
            0)
      << err.str();
  const std::string won = out.str();
  for (const char* field :
       {"\"control\": \"swipe\"", "\"seeds\": 1", "\"difficulty\": \"Easy\"", "\"level\": 3", "\"skill\": 0.9",
        "\"matches\": 1", "\"wins\": 1", "\"winRate\": 1.0", "\"timeOuts\": 0", "\"timeOutShare\": 0.0"})
    EXPECT_NE(won.find(field), std::string::npos) << field << "\n" << won;
  // `out` gathers the text of both runs; without this the first run's fields could satisfy the
  // checks of the second.
  out.str("");
  ASSERT_EQ(app::runProgram({"--sim", "1", "--play", "Easy:4", "--autoplay", "0.9", "--json", "--control", "bars",
                             "--assets", records.assets().string()},
                            out, err),
            0)
      << err.str();
  const std::string timedOut = out.str();
  // One match, timed out: 0/1 gives a winRate of 0.0 and 1/1 a timeOutShare of 1.0, the reverse of
  // the run above.
  for (const char* field : {"\"control\": \"bars\"", "\"level\": 4", "\"matches\": 1", "\"wins\": 0",
                            "\"winRate\": 0.0", "\"timeOuts\": 1", "\"timeOutShare\": 1.0"})
    EXPECT_NE(timedOut.find(field), std::string::npos) << field << "\n" << timedOut;
}

TEST(SimulationTest, TheTableHasALinePerLevelUnderEachSkill) {
  OwnRecords records;
  records.record(4, 5, 11, 10);  // timed out
  std::ostringstream out, err;
  ASSERT_EQ(app::runProgram({"--sim", "1", "--seed", "3", "--play", "Easy:4", "--assets", records.assets().string()},
                            out, err),
            0)
      << err.str();
  const std::string table = out.str();
  // One seed starting at 3 makes 3 both the first and the last seed of the heading.
  EXPECT_EQ(table.rfind("player model on the swipe arrow, seeds 3 to 3 for each level and skill\n", 0), 0u) << table;
  const auto average = table.find("\nskill 0.5\n");
  const auto good = table.find("\nskill 0.9\n");
  ASSERT_NE(average, std::string::npos) << table;
  ASSERT_LT(average, good) << table;
  // The search starts at the 0.5 heading and must end before the 0.9 one, so the line belongs to
  // the first section. A line that is not found gives npos, the largest value, and fails the
  // comparison too.
  const auto line = table.find("\nEasy 4      0/1         0%", average);
  EXPECT_LT(line, good) << table;
  EXPECT_NE(table.find("       100%\n", line), std::string::npos) << table;
  EXPECT_NE(table.find("\nEasy 4      0/1         0%", good), std::string::npos) << table;
}
