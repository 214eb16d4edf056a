#include "app/CommandLine.h"

#include <charconv>
#include <system_error>

#include "engine/FloatText.h"

namespace app {
namespace {

constexpr float kDefaultSkill = 0.7f;

std::uint64_t parseCount(const std::string& flag, const std::string& value) {
  std::uint64_t number = 0;
  const char* end = value.data() + value.size();
  auto [at, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || at != end)
    throw UsageError(flag + " expects a whole number, got \"" + value + "\"");
  return number;
}

engine::Size parseSize(const std::string& value) {
  const auto cross = value.find('x');
  if (cross == std::string::npos) throw UsageError("--size expects WxH, got \"" + value + "\"");
  const auto width = parseCount("--size", value.substr(0, cross));
  const auto height = parseCount("--size", value.substr(cross + 1));
  if (width < 16 || height < 16 || width > 8192 || height > 8192)
    throw UsageError("--size expects each side between 16 and 8192, got \"" + value + "\"");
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

// An empty path would mean the current folder, and a file cannot stand in
// for a folder; a folder that does not exist yet is made at start.
std::filesystem::path parseDataFolder(const std::string& value) {
  std::error_code error;
  if (value.empty() || (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)))
    throw UsageError("--data-dir expects a folder, got \"" + value + "\"");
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
      options.dataDir = parseDataFolder(value());
    else if (flag == "--cache-dir")
      options.cacheDir = value();
    else if (flag == "--assets")
      options.assetsDir = parseAssets(value());
    else if (flag == "--size")
      options.size = parseSize(value());
    else if (flag == "--input")
      options.inputScript = parseInputScript(value());
    else if (flag == "--trace")
      options.trace = value();
    else if (flag == "--play")
      options.play = parsePlay(value());
    else if (flag == "--snapshot")
      options.snapshot = value();
    else if (flag == "--demo")
      options.demo = true;
    else if (flag == "--control")
      options.controlMode = parseControl(value());
    else if (flag == "--autoplay")
      // The skill is optional: a following flag is not one.
      options.autoplay = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--") ? parseSkill(arguments[++i])
                                                                                          : kDefaultSkill;
    else
      throw UsageError("unknown option \"" + flag + "\"");
  }
  // The window shows its frames; snapshots are for runs without one.
  if (options.snapshot && !options.headless) throw UsageError("--snapshot needs --headless");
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
         "  --input FILE       scripted input: 'FRAME down|move|up X Y' or 'FRAME key NAME'\n"
         "  --trace FILE       write one line per observable event: FRAME GAMETIME KIND DETAIL\n"
         "  --play D:L         start a match of difficulty D (Easy, Medium, Hard) and level L (1 to 5)\n"
         "  --snapshot FILE    write the last frame as a PNG of the viewport's size\n"
         "  --demo             run the drawing demo instead of the game\n"
         "  --control MODE     store the control mode: swipe (the swipe arrow) or bars (the aim bars)\n"
         "  --autoplay [SKILL] a player model plays the player's side; it stops an aim-bar arrow\n"
         "                     within the grid's tolerance with probability SKILL (0 to 1, default 0.7)\n"
         "  --verbose          also write the game's diagnostic lines to standard error\n"
         "  --help             show this help\n"
         "  --version          show the version\n";
}

}  // namespace app
