#include "app/CommandLine.h"

#include <charconv>
#include <system_error>

#include "engine/FloatText.h"
#include "engine/OutputFile.h"
#include "engine/ServiceIdentifier.h"
#include "game/player/HumanProfile.h"
#include "platform/online/ServerAddress.h"

namespace app {
namespace {

constexpr float kDefaultSkill = 0.7f;
constexpr std::uint64_t kDefaultSimSeeds = 12;

std::uint64_t parseCount(const std::string& flag, const std::string& value) {
  std::uint64_t number = 0;
  const char* end = value.data() + value.size();
  auto [at, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || at != end)
    throw UsageError(flag + " expects a whole number, got \"" + value + "\"");
  return number;
}

engine::Size parseSize(const std::string& flag, const std::string& value) {
  const auto cross = value.find('x');
  if (cross == std::string::npos) throw UsageError(flag + " expects WxH, got \"" + value + "\"");
  const auto width = parseCount(flag, value.substr(0, cross));
  const auto height = parseCount(flag, value.substr(cross + 1));
  if (width < 16 || height < 16 || width > 8192 || height > 8192)
    throw UsageError(flag + " expects each side between 16 and 8192, got \"" + value + "\"");
  return {static_cast<int>(width), static_cast<int>(height)};
}

PlayRequest parsePlay(const std::string& value) {
  const auto colon = value.find(':');
  const auto difficulty = game::DifficultyLevelFromName(value.substr(0, colon));
  int level = 0;
  if (colon != std::string::npos) {
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data() + colon + 1, end, level);
    if (error != std::errc() || at != end) level = 0;
  }
  if (!difficulty || level < 1 || level > 5)
    throw UsageError("--play expects DIFFICULTY:LEVEL with Easy, Medium or Hard and a level 1 to 5, got \"" + value +
                     "\"");
  return {*difficulty, level};
}

int parseControl(const std::string& value) {
  if (value == "swipe") return 1;
  if (value == "bars") return 2;
  throw UsageError("--control expects swipe or bars, got \"" + value + "\"");
}

float parseSkill(const std::string& value) {
  const float skill = engine::parseFloat(value).value_or(-1);
  if (!(skill >= 0 && skill <= 1))
    throw UsageError("--autoplay expects a skill from 0 to 1, got \"" + value + "\"");
  return skill;
}

std::string parseHumanPlayer(const std::string& value) {
  constexpr std::string_view kKind = "human:";
  if (value.starts_with(kKind) && game::humanProfile(std::string_view(value).substr(kKind.size())))
    return value.substr(kKind.size());
  throw UsageError("--player expects human:beginner, human:average, human:strong or human:expert, got \"" + value +
                   "\"");
}

// An empty path would mean the current folder, and a file cannot stand in
// for a folder; a folder that does not exist yet is made at start.
std::filesystem::path parseFolder(const std::string& flag, const std::string& value) {
  std::error_code error;
  if (value.empty() || (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)))
    throw UsageError(flag + " expects a folder, got \"" + value + "\"");
  return value;
}

std::filesystem::path parseAssets(const std::string& value) {
  std::error_code error;
  if (value.empty() || !std::filesystem::is_directory(std::filesystem::path(value) / "Resources", error))
    throw UsageError("--assets expects a folder holding Resources/, got \"" + value + "\"");
  return value;
}

std::filesystem::path parseInputScript(const std::string& value) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(value, error))
    throw UsageError("--input expects a script file, got \"" + value + "\"");
  return value;
}

// `lines`: an output written as the run goes, which may be the standard output.
std::filesystem::path parseOutputFile(const std::string& flag, const std::string& value, bool lines) {
  if (lines && value == engine::OutputFile::kStandardOutput) return value;
  try {
    engine::outputTarget(value);
  } catch (const engine::OutputFileError& error) {
    throw UsageError(flag + " expects a new or regular file, got \"" + value + "\", which " + error.what());
  }
  return value;
}

std::uint64_t parseBetween(const std::string& flag, const std::string& value, std::uint64_t low, std::uint64_t high) {
  const auto number = parseCount(flag, value);
  if (number < low || number > high)
    throw UsageError(flag + " expects a number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", got \"" + value + "\"");
  return number;
}

// The balancing table plays matches of its own: what shapes one run does not apply.
void checkSim(const Options& options) {
  if (!options.sim) {
    if (options.json) throw UsageError("--json needs --sim");
    if (options.jobs) throw UsageError("--jobs needs --sim");
    return;
  }
  const std::pair<bool, const char*> runFlags[] = {{options.frames.has_value(), "--frames"},
                                                   {options.inputScript.has_value(), "--input"},
                                                   {options.trace.has_value(), "--trace"},
                                                   {options.snapshot.has_value(), "--snapshot"}};
  for (const auto& [given, flag] : runFlags)
    if (given) throw UsageError(std::string("--sim plays its own matches; ") + flag + " does not apply");
}

engine::NetworkReachability parseNetwork(const std::string& value) {
  if (value == "none") return engine::NetworkReachability::NotReachable;
  if (value == "carrier") return engine::NetworkReachability::ViaCarrier;
  if (value == "local") return engine::NetworkReachability::ViaLocalNetwork;
  throw UsageError("--network expects none, carrier or local, got \"" + value + "\"");
}

std::string parseIdentifier(const std::string& flag, const std::string& value) {
  if (!engine::isServiceIdentifier(value))
    throw UsageError(flag + " expects " + std::string(engine::kServiceIdentifierRule) + ", got \"" + value + "\"");
  return value;
}

std::string parseServer(const std::string& value) {
  if (!online::parseServerAddress(value)) throw UsageError("--server expects http://HOST:PORT, got \"" + value + "\"");
  return value;
}

}  // namespace

Options parseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(flag + " expects a value");
      return arguments[++i];
    };
    if (flag == "--headless")
      options.headless = true;
    else if (flag == "--help" || flag == "-h")
      options.help = true;
    else if (flag == "--version")
      options.version = true;
    else if (flag == "--verbose")
      options.verbose = true;
    else if (flag == "--frames")
      options.frames = parseCount(flag, value());
    else if (flag == "--seed")
      options.seed = parseCount(flag, value());
    else if (flag == "--data-dir")
      options.dataDir = parseFolder(flag, value());
    else if (flag == "--cache-dir")
      options.cacheDir = parseFolder(flag, value());
    else if (flag == "--assets")
      options.assetsDir = parseAssets(value());
    else if (flag == "--size")
      options.size = parseSize(flag, value());
    else if (flag == "--window")
      options.window = parseSize(flag, value());
    else if (flag == "--draw-cap")
      options.drawCap = parseSize(flag, value());
    else if (flag == "--draw-every-frame")
      options.drawEveryFrame = true;
    else if (flag == "--input")
      options.inputScript = parseInputScript(value());
    else if (flag == "--trace")
      options.trace = parseOutputFile(flag, value(), true);
    else if (flag == "--play")
      options.play = parsePlay(value());
    else if (flag == "--snapshot")
      options.snapshot = parseOutputFile(flag, value(), false);
    else if (flag == "--network")
      options.network = parseNetwork(value());
    else if (flag == "--leaderboard")
      options.leaderboardId = parseIdentifier(flag, value());
    else if (flag == "--control")
      options.controlMode = parseControl(value());
    else if (flag == "--autoplay")
      // The skill is optional: a following flag is not one.
      options.autoplay = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--") ? parseSkill(arguments[++i])
                                                                                          : kDefaultSkill;
    else if (flag == "--player")
      options.humanPlayer = parseHumanPlayer(value());
    else if (flag == "--sim")
      options.sim = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")
                        ? parseBetween(flag, arguments[++i], 1, 10000)
                        : kDefaultSimSeeds;
    else if (flag == "--json")
      options.json = true;
    else if (flag == "--jobs")
      options.jobs = static_cast<unsigned>(parseBetween(flag, value(), 1, 256));
    else if (flag == "--record")
      options.record = parseOutputFile(flag, value(), true);
    else if (flag == "--replay")
      options.replay = value();
    else if (flag == "--monkey")
      options.monkey = parseCount(flag, value());
    else if (flag == "--server")
      options.server = parseServer(value());
    else if (flag == "--name")
      options.playerName = value();  // the server says what a name may hold
    else
      throw UsageError("unknown option \"" + flag + "\"");
  }
  // A replay is a headless run; it brings its own input.
  if (options.replay) options.headless = true;
  if (options.replay && (options.inputScript || options.monkey))
    throw UsageError("--replay brings its own input: no --input or --monkey");
  // The window shows its frames; snapshots are for runs without one.
  if (options.snapshot && !options.headless) throw UsageError("--snapshot needs --headless");
  if (options.autoplay && options.humanPlayer) throw UsageError("--autoplay and --player each choose the player; give one");
  checkSim(options);
  // A script's frames are the fixed steps'; a window paces its own.
  if (options.inputScript && !options.headless) throw UsageError("--input needs --headless");
  if (options.monkey && !options.headless) throw UsageError("--monkey needs --headless");
  // A headless run draws at its --size, and only what it is asked for.
  const std::pair<bool, const char*> windowFlags[] = {{options.window.has_value(), "--window"},
                                                      {options.drawCap.has_value(), "--draw-cap"},
                                                      {options.drawEveryFrame, "--draw-every-frame"}};
  for (const auto& [given, flag] : windowFlags)
    if (given && options.headless) throw UsageError(std::string(flag) + " applies to a window only");
  // A ranked match records into the outbox, and a replay is no match of its own.
  if (options.playerName && !options.server) throw UsageError("--name needs --server");
  if (options.server && (options.replay || options.record))
    throw UsageError("--server plays ranked matches of its own: no --replay or --record");
  return options;
}

std::string usageText() {
  return "usage: cuptoss [options]\n"
         "  --headless         run without a window or audio device, in fixed 1/60 s steps\n"
         "  --frames N         stop after N frames\n"
         "  --seed N           seed of the random source (default 1)\n"
         "  --data-dir DIR     folder for preferences and the first-run marker\n"
         "  --cache-dir DIR    folder for temporary files\n"
         "  --assets DIR       content folder (holding Resources/)\n"
         "  --size WxH         viewport size in pixels (default 1080x1920)\n"
         "  --window WxH       a window's first size (default 540x960)\n"
         "  --draw-cap WxH     a window's largest drawn game area in pixels, scaled up beyond (default 1080x1920)\n"
         "  --draw-every-frame a window draws every frame, even one that looks like the last\n"
         "  --input FILE       scripted input: 'FRAME down|move|up X Y' or 'FRAME key NAME'\n"
         "  --trace FILE       write one line per observable event: FRAME GAMETIME KIND DETAIL ('-': standard output)\n"
         "  --play D:L         start a match of difficulty D (Easy, Medium, Hard) and level L (1 to 5)\n"
         "  --snapshot FILE    write the last frame as a PNG of the viewport's size\n"
         "  --network MODE     what the game sees of the network: none, carrier or local (default: the system's)\n"
         "  --leaderboard ID   the game-services leaderboard's identifier (default: Services/GameServices)\n"
         "  --control MODE     store the control mode: swipe (the swipe arrow) or bars (the aim bars)\n"
         "  --autoplay [SKILL] a player model plays the player's side; it stops an aim-bar arrow\n"
         "                     within the grid's tolerance with probability SKILL (0 to 1, default 0.7)\n"
         "  --player human:P   a player model that errs as a person plays the player's side; profile P is\n"
         "                     beginner, average, strong or expert\n"
         "  --sim [SEEDS]      print the balancing table: SEEDS matches (default 12) per level at skills\n"
         "                     0.5 and 0.9 and for each human profile; --play, --autoplay, --player,\n"
         "                     --control and --seed narrow or change them\n"
         "  --json             with --sim: the table as JSON\n"
         "  --jobs N           with --sim: matches played at once (default: one per core)\n"
         "  --record FILE      write a replay of the run: its seed, flags, input events and time steps ('-': standard output)\n"
         "  --replay FILE      play a recorded run back, headless\n"
         "  --monkey SEED      random taps, drags, keys, focus losses and resizes, headless\n"
         "  --server URL       the game server (http://HOST:PORT): a --play match is a ranked one\n"
         "  --name NAME        with --server: the player's name on the boards (default: the user's)\n"
         "  --verbose          also write the game's diagnostic lines to standard error\n"
         "  --help             show this help\n"
         "  --version          show the version\n";
}

bool playedByModel(const Options& options) { return options.autoplay || options.humanPlayer; }

}  // namespace app
