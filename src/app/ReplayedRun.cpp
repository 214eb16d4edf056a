/*
 * Turns a run's options into a flag list for recording, and turns a recorded list back into
 * options plus input events. On the way back the list is checked against a fixed set of flags and
 * parsed alone, then joined with the caller's arguments and parsed again. Both directions must
 * stay in step: a flag that replayedFlags writes has to be in kReplayedFlags too, or the replay
 * holding it is refused.
 */
#include "app/ReplayedRun.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/FloatText.h"
#include "game/model/Enumerations.h"
#include "platform/headless/Replay.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 11> kReplayedFlags = {"--seed",          "--size",     "--play",
                                                             "--control",       "--autoplay", "--player",
                                                             "--frames",        "--players",  "--autoplay-other",
                                                             "--control-other", "--names"};

// The recorded flags parse alone, and hold nothing but what a replay repeats:
// a replay file never chooses where the run writes, nor asks for the help.
// No value of a replayed flag starts with a dash, but players' names may.
void checkRecordedFlags(const std::vector<std::string>& flags, const std::string& where) {
  for (std::size_t at = 0; at < flags.size(); ++at) {
    const std::string& word = flags[at];
    // `word` still refers to the flag itself, so this step only skips its value: names such as
    // "-Ann,Bob" are not taken for a flag.
    if (word == "--names") ++at;
    if (word.starts_with("-") && std::find(kReplayedFlags.begin(), kReplayedFlags.end(), word) == kReplayedFlags.end())
      throw std::runtime_error(std::string(where).append("a replay does not record ").append(word));
  }
  try {
    // The parsed options are dropped, as only success matters. Parsing the recorded flags alone
    // lets an error be pinned on the replay and not on arguments joined later.
    parseCommandLine(flags);
  } catch (const UsageError& error) {
    throw std::runtime_error(where + error.what());
  }
}

}  // namespace

std::vector<std::string> replayedFlags(const Options& options) {
  // A size of 1280 by 720 becomes "1280x720". Seed and size are written for each run, the flags
  // below only under their conditions.
  std::vector<std::string> flags{"--seed", std::to_string(options.seed), "--size",
                                 std::to_string(options.size.width) + "x" + std::to_string(options.size.height)};
  if (options.play)
    flags.insert(flags.end(), {"--play", std::string(game::DifficultyLevelName(options.play->difficulty)) + ":" +
                                             std::to_string(options.play->level)});
  if (options.controlMode)
    flags.insert(flags.end(),
                 {"--control",
                  std::string(game::ControlArrowName(game::ControlArrowFromStored(*options.controlMode)))});
  if (options.autoplay) flags.insert(flags.end(), {"--autoplay", engine::formatExactDecimal(*options.autoplay)});
  if (options.humanPlayer) flags.insert(flags.end(), {"--player", "human:" + *options.humanPlayer});
  if (options.players != 1) flags.insert(flags.end(), {"--players", std::to_string(options.players)});
  if (options.autoplayOther)
    flags.insert(flags.end(), {"--autoplay-other", engine::formatExactDecimal(*options.autoplayOther)});
  if (options.controlOther)
    flags.insert(flags.end(),
                 {"--control-other",
                  std::string(game::ControlArrowName(game::ControlArrowFromStored(*options.controlOther)))});
  if (options.names) flags.insert(flags.end(), {"--names", (*options.names)[0] + "," + (*options.names)[1]});
  if (options.frames) flags.insert(flags.end(), {"--frames", std::to_string(*options.frames)});
  return flags;
}

ReplayedRun replayedRun(headless::Replay replay, const std::vector<std::string>& arguments,
                        const std::string& sourceName) {
  // A refused flag reads as "FILE:2: a replay does not record --trace". The check has to come
  // before the move below, which empties the list.
  checkRecordedFlags(replay.flags, sourceName + ":2: ");
  std::vector<std::string> combined = std::move(replay.flags);
  combined.insert(combined.end(), arguments.begin(), arguments.end());
  return {parseCommandLine(combined), std::move(replay.events), std::move(replay.gameVersion)};
}

ReplayedRun loadReplayedRun(const std::vector<std::string>& arguments, const std::filesystem::path& file) {
  return replayedRun(headless::loadReplay(file), arguments, file.string());
}

ReplayedRun watchedRun(const std::filesystem::path& file, const Options& shown) {
  ReplayedRun run = loadReplayedRun({}, file);
  // Starts from the replay's own options; only the fields set here differ. A new display or output
  // option needs its own line, or a watched replay keeps what parsing the recorded flags gave it.
  Options& watched = run.options;
  // With this set, serverOfRun gives no server.
  watched.watch = file;
  watched.headless = shown.headless;
  watched.verbose = shown.verbose;
  watched.cacheDir = shown.cacheDir;
  watched.assetsDir = shown.assetsDir;
  watched.window = shown.window;
  watched.drawEveryFrame = shown.drawEveryFrame;
  watched.trace = shown.trace;
  watched.leaderboardId = shown.leaderboardId;
  return run;
}

}  // namespace app
