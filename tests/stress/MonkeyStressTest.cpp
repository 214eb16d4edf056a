// The game under a seeded monkey, in processes of its own (the sanitizer
// build's: any sanitizer report or leak fails the process). Each run records
// its replay; a failing run's replay and output are kept, so what it found
// can be played back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stress/StressForm.h"
#include "support/TempFolder.h"

namespace {

constexpr int kAtOnce = 4;

// Names the overlay shows on each screen.
const std::map<std::string, std::string> kScreenMarks = {
    {"btnEasy", "menu"},      {"btnQuit", "settings"}, {"btnSelect1", "chooser"}, {"BtnSetting", "play"},
    {"btnMainMenu", "pause"}, {"BtnNextLevel", "win"}, {"BtnReplay", "lose"},     {"btnCloseRule", "rules"},
};

struct Run {
  std::uint64_t seed = 0;
  std::filesystem::path folder;
  pid_t pid = -1;
};

struct Figures {
  std::uint64_t events = 0;
  std::uint64_t runs = 0;
  std::map<std::string, int> screens;  // the runs that reached each
  std::vector<std::string> failures;
};

std::filesystem::path replayOf(const Run& run) { return run.folder / "replay"; }

// Every fourth run is the monkey alone; the others have a player model of
// some skill playing along, so matches get to their ends: the poor player
// starts in the hardest match and the sure one in the easiest, so that
// matches are lost as well as won.
std::vector<std::string> argumentsOf(const Run& run, std::uint64_t frames) {
  std::vector<std::string> arguments{CUPTOSS_PROGRAM, "--headless",
                                     "--monkey",      std::to_string(run.seed),
                                     "--seed",        std::to_string(run.seed),
                                     "--frames",      std::to_string(frames),
                                     "--data-dir",    (run.folder / "data").string(),
                                     "--cache-dir",   (run.folder / "cache").string(),
                                     "--record",      replayOf(run).string(),
                                     "--trace",       (run.folder / "trace").string()};
  const char* skills[] = {nullptr, "0", "0.5", "1"};
  const char* matches[] = {nullptr, "Hard:5", nullptr, "Easy:1"};
  if (const char* skill = skills[run.seed % 4]) arguments.insert(arguments.end(), {"--autoplay", skill});
  if (const char* match = matches[run.seed % 4]) arguments.insert(arguments.end(), {"--play", match});
  return arguments;
}

pid_t spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, 1);
  dup2(out, 2);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

std::uint64_t countEvents(const std::filesystem::path& replay) {
  std::ifstream stream(replay);
  std::uint64_t lines = 0;
  for (std::string line; std::getline(stream, line);) ++lines;
  return lines > 2 ? lines - 2 : 0;
}

void noteScreens(const std::filesystem::path& trace, std::map<std::string, int>& runsOnScreen) {
  std::set<std::string> screens;
  std::ifstream stream(trace);
  for (std::string line; std::getline(stream, line);) {
    const auto at = line.find(" ui show ");
    if (at == std::string::npos) continue;
    const std::string name = line.substr(at + 9, line.find(' ', at + 9) - at - 9);
    if (const auto mark = kScreenMarks.find(name); mark != kScreenMarks.end()) screens.insert(mark->second);
  }
  for (const std::string& screen : screens) ++runsOnScreen[screen];
}

// Keeps a failed run's replay and output where the build lives.
std::string keepFailure(const Run& run, int status) {
  const std::filesystem::path kept =
      std::filesystem::path(CUPTOSS_STRESS_KEEP) / ("monkey-" + std::to_string(run.seed));
  std::filesystem::create_directories(kept);
  std::filesystem::copy_file(replayOf(run), kept / "replay", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(run.folder / "output", kept / "output", std::filesystem::copy_options::overwrite_existing);
  const std::string ending = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                 : "exit status " + std::to_string(WEXITSTATUS(status));
  return "seed " + std::to_string(run.seed) + " ended with " + ending + "; replay it with " + CUPTOSS_PROGRAM +
         " --replay " + (kept / "replay").string() + " --data-dir FRESH-FOLDER (its output is in " +
         (kept / "output").string() + ")";
}

void finish(const Run& run, int status, Figures& figures) {
  figures.events += countEvents(replayOf(run));
  ++figures.runs;
  noteScreens(run.folder / "trace", figures.screens);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) figures.failures.push_back(keepFailure(run, status));
  std::filesystem::remove_all(run.folder);
}

// Runs seeds from `firstSeed` on, `kAtOnce` at a time: `runs` of them, then
// more until `events` events have been fed.
Figures monkeyAround(std::uint64_t firstSeed, std::uint64_t runs, std::uint64_t frames, std::uint64_t events,
                     const std::filesystem::path& folder) {
  Figures figures;
  std::map<pid_t, Run> running;
  std::uint64_t seed = firstSeed;
  const auto more = [&] { return seed - firstSeed < runs || figures.events < events; };
  while (more() || !running.empty()) {
    if (more() && running.size() < kAtOnce) {
      Run run{seed, folder / std::to_string(seed)};
      ++seed;
      std::filesystem::create_directories(run.folder);
      run.pid = spawn(argumentsOf(run, frames), run.folder / "output");
      running.emplace(run.pid, run);
      continue;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    const auto found = running.find(done);
    if (found == running.end()) continue;
    finish(found->second, status, figures);
    running.erase(found);
  }
  return figures;
}

}  // namespace

TEST(MonkeyStressTest, TheGameTakesTheMonkeyOnEveryScreenWithoutACrashOrALeak) {
  testing_support::TempFolder folder;
  const bool longForm = stress::longForm();
  const Figures figures = longForm ? monkeyAround(1000, 0, 60000, 1000000, folder.path())
                                   : monkeyAround(1, 16, 40000, 0, folder.path());
  for (const std::string& failure : figures.failures) ADD_FAILURE() << failure;
  std::string screens;
  for (const auto& [screen, runs] : figures.screens) screens += " " + screen + " " + std::to_string(runs);
  std::printf("%llu events in %llu runs; runs that reached each screen:%s\n",
              static_cast<unsigned long long>(figures.events), static_cast<unsigned long long>(figures.runs),
              screens.c_str());
  for (const auto& [name, screen] : kScreenMarks) EXPECT_TRUE(figures.screens.contains(screen)) << screen;
}
