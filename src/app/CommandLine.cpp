/*
 * Turns a command line into an Options value, or throws a UsageError that says what was expected.
 * parseCommandLine looks each word up in the kFlags table and runs that entry's parser, which
 * draws its values through FlagValues and stores them in the shared Options. The small parse
 * functions judge one value at a time. Rules between flags wait for checked(), which runs once
 * after the last word, so the order of flags on the line does not matter to them. usageText and
 * flagNames walk the same table, so a new entry with help shows up in parsing, usage and name list
 * together.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <system_error>

#include "engine/FloatText.h"
#include "engine/OutputFile.h"
#include "engine/ServiceIdentifier.h"
#include "game/model/DataLevel.h"
#include "game/player/HumanProfile.h"
#include "platform/online/FriendMatchClient.h"
#include "platform/online/ServerAddress.h"
#include "platform/online/ServerClient.h"

namespace app {
namespace {

// Used when --autoplay or --autoplay-other stands without a number. The help text of --autoplay
// spells out 0.7 itself, so both change together.
constexpr float kDefaultSkill = 0.7f;
// Matches per level for a bare --sim. Its help text also names 12.
constexpr std::uint64_t kDefaultSimSeeds = 12;

// Reads a whole unsigned number, digits only: from_chars takes no leading space, plus or minus for
// an unsigned type.
std::uint64_t parseCount(const std::string& flag, const std::string& value) {
  std::uint64_t number = 0;
  const char* end = value.data() + value.size();
  auto [at, error] = std::from_chars(value.data(), end, number);
  // All three tests matter: "12a" reads as 12 but stops before the end, and a number beyond 64
  // bits comes back as an error instead of wrapping.
  if (value.empty() || error != std::errc() || at != end)
    throw UsageError(flag + " expects a whole number, got \"" + value + "\"");
  return number;
}

// Splits at the first 'x' and leaves the halves to parseCount. "540x960" gives 540 and 960;
// "540x960x2" fails because "960x2" is not a whole number.
engine::Size parseSize(const std::string& flag, const std::string& value) {
  const auto cross = value.find('x');
  if (cross == std::string::npos) throw UsageError(flag + " expects WxH, got \"" + value + "\"");
  const auto width = parseCount(flag, value.substr(0, cross));
  const auto height = parseCount(flag, value.substr(cross + 1));
  // Checked while both sides are still 64-bit, so the casts to int below cannot lose anything.
  if (width < 16 || height < 16 || width > 8192 || height > 8192)
    throw UsageError(flag + " expects each side between 16 and 8192, got \"" + value + "\"");
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Reads DIFFICULTY:LEVEL. `flag` only names the option in the error, as --challenge takes the same
// form as --play.
PlayRequest parsePlay(const std::string& value, const std::string& flag = "--play") {
  const auto colon = value.find(':');
  // Without a colon, substr takes the whole value, so "Easy" is a good difficulty, but the level
  // stays 0 and is refused below.
  const auto difficulty = game::DifficultyLevelFromName(value.substr(0, colon));
  int level = 0;
  if (colon != std::string::npos) {
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data() + colon + 1, end, level);
    // Level 0 stands for unreadable, as levels start at 1. "Easy:3x" first reads 3, then falls
    // back to 0 here because the 'x' is left over, so a single range test covers each bad level.
    if (error != std::errc() || at != end) level = 0;
  }
  if (!difficulty || level < 1 || level > game::kLevelsPerDifficulty)
    throw UsageError(flag + " expects DIFFICULTY:LEVEL with Easy, Medium or Hard and a level 1 to " +
                     std::to_string(game::kLevelsPerDifficulty) + ", got \"" + value + "\"");
  return {*difficulty, level};
}

// Gives the control mode in its stored form, an int, rather than as the enum; --control and
// --control-other both keep it that way.
int parseControl(const std::string& value, const std::string& flag = "--control") {
  if (const auto control = game::ControlArrowFromName(value)) return game::ControlStoredValue(*control);
  throw UsageError(flag + " expects swipe or bars, got \"" + value + "\"");
}

float parseSkill(const std::string& value, const std::string& flag = "--autoplay") {
  const float skill = engine::parseFloat(value).value_or(-1);
  // Text that is no number became -1 above and fails here too. The test is written as a negated
  // range so that NaN, for which both comparisons are false, is refused as well.
  if (!(skill >= 0 && skill <= 1)) throw UsageError(flag + " expects a skill from 0 to 1, got \"" + value + "\"");
  return skill;
}

// A match by link is played on the server; headless, by a player model.
void checkFriendMatch(const Options& options) {
  // Each flag given adds one, so --challenge with --join makes 2 and is refused, while 0 leaves
  // nothing to check.
  const int named = static_cast<int>(options.challenge.has_value()) + static_cast<int>(options.join.has_value()) +
                    static_cast<int>(options.friendMatch.has_value());
  if (named == 0) return;
  const std::string flags = "--challenge, --join and --friend-match";
  if (named > 1) throw UsageError(flags + " each play a match; give one");
  // The address has to come from this command line, and the value that turns the server off does
  // not count as one.
  if (!options.server || *options.server == kNoServer) throw UsageError(flags + " need --server URL");
  if (options.headless && !options.autoplay && !options.humanPlayer)
    throw UsageError(flags + " headless need a player model (--autoplay or --player)");
}

// Two players share the device; neither is ranked nor simulated.
void checkPlayers(const Options& options) {
  // The flags for side two and for names make sense only with two players, so the other branches
  // refuse them one by one; the first one found is reported.
  if (options.players == 2) {
    if (options.sim) throw UsageError("--sim plays single matches; --players 2 does not apply");
    if (options.server) throw UsageError("--server ranks single matches; --players 2 does not apply");
  } else if (options.autoplayOther) {
    throw UsageError("--autoplay-other needs --players 2");
  } else if (options.controlOther) {
    throw UsageError("--control-other needs --players 2");
  } else if (options.names) {
    throw UsageError("--names needs --players 2");
  }
}

// A name the turn card and the result show: 1 to 24 characters, no
// control character, no space at either end.
bool showableName(std::string_view name) {
  // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped.
  // "é" is two bytes, 0xC3 0xA9, and counts as one.
  const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
  // Where char is signed, the bytes of a multi-byte character are negative and would pass for
  // control characters without the c >= 0 test.
  const bool control = std::any_of(name.begin(), name.end(), [](char c) { return (c >= 0 && c < ' ') || c == 0x7f; });
  // The count comes first for a reason: an empty name stops there, before front() and back(),
  // which need at least one character.
  return characters >= 1 && characters <= 24 && !control && name.front() != ' ' && name.back() != ' ';
}

// Cuts at the first comma. Without one, the second name is empty and showableName refuses it.
std::array<std::string, 2> parseNames(const std::string& flag, const std::string& value) {
  const auto comma = value.find(',');
  std::array<std::string, 2> names{value.substr(0, comma),
                                   comma == std::string::npos ? std::string() : value.substr(comma + 1)};
  // Only the second name can still hold a comma: "Ann,Bob,Cy" splits into "Ann" and "Bob,Cy",
  // which is refused. "Ann, Bob" is refused too, for the space that starts the second name.
  if (!showableName(names[0]) || !showableName(names[1]) || names[1].find(',') != std::string::npos)
    throw UsageError(flag + " expects two names of 1 to 24 characters split by a comma, got \"" + value + "\"");
  return names;
}

// Keeps only the profile's name: "human:strong" is stored as "strong". The profile itself is
// looked up just to see that it exists.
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
  // The error_code overloads report trouble through `error` instead of throwing a filesystem
  // exception, so a bad value ends in a UsageError.
  if (value.empty() || (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)))
    throw UsageError(flag + " expects a folder, got \"" + value + "\"");
  return value;
}

std::filesystem::path parseAssets(const std::string& value) {
  std::error_code error;
  // An empty value is refused on its own, since joining it with Resources would quietly look in
  // the current folder. What is returned is the folder that holds Resources, not Resources itself.
  if (value.empty() || !std::filesystem::is_directory(std::filesystem::path(value) / "Resources", error))
    throw UsageError("--assets expects a folder holding Resources/, got \"" + value + "\"");
  return value;
}

std::filesystem::path parseInputScript(const std::string& value) {
  std::error_code error;
  // Only the file's presence is tested here; its lines are not read, so a badly written script
  // passes this point.
  if (!std::filesystem::is_regular_file(value, error))
    throw UsageError("--input expects a script file, got \"" + value + "\"");
  return value;
}

// `lines`: an output written as the run goes, which may be the standard output.
std::filesystem::path parseOutputFile(const std::string& flag, const std::string& value, bool lines) {
  // --trace and --record pass `lines` as true and may go to the standard output. --snapshot passes
  // false, so the same value is judged as a file name.
  if (lines && value == engine::OutputFile::kStandardOutput) return value;
  try {
    // Called for its exception alone; the result is dropped and the path is kept as it was typed.
    // The exception's text follows "which" in the message below, so it has to read on from there.
    engine::outputTarget(value);
  } catch (const engine::OutputFileError& error) {
    throw UsageError(flag + " expects a new or regular file, got \"" + value + "\", which " + error.what());
  }
  return value;
}

// Both ends are allowed. The limits also make the callers' narrowing casts lossless: 1 to 2 for
// --players, 1 to 256 for --jobs.
std::uint64_t parseBetween(const std::string& flag, const std::string& value, std::uint64_t low, std::uint64_t high) {
  const auto number = parseCount(flag, value);
  if (number < low || number > high)
    throw UsageError(flag + " expects a number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", got \"" + value + "\"");
  return number;
}

// The balancing table plays matches of its own: what shapes one run does not apply.
void checkSim(const Options& options) {
  // Without --sim, only the flags that shape the table itself are refused, and the rest of this
  // check does not apply.
  if (!options.sim) {
    if (options.json) throw UsageError("--json needs --sim");
    if (options.jobs) throw UsageError("--jobs needs --sim");
    return;
  }
  // Flags that steer or record one run. --play, --autoplay, --player, --control and --seed are
  // absent on purpose, as they narrow or change the table.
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

// The test and the wording of the rule come from the same header, so the message follows when the
// rule changes.
std::string parseIdentifier(const std::string& flag, const std::string& value) {
  if (!engine::isServiceIdentifier(value))
    throw UsageError(flag + " expects " + std::string(engine::kServiceIdentifierRule) + ", got \"" + value + "\"");
  return value;
}

// Returns the text as typed, the parsed address being dropped. kNoServer is kept as a value of its
// own, so that switching the server off differs from not giving the flag; checked() compares
// against it.
std::string parseServer(const std::string& value) {
  if (value != kNoServer && !online::parseServerAddress(value))
    throw UsageError("--server expects http://HOST:PORT or https://HOST[:PORT], got \"" + value + "\"");
  return value;
}

// The arguments after a flag, as its parser takes them.
class FlagValues {
 public:
  // `at` is the index of parseCommandLine's own loop, held by reference: taking a value moves the
  // loop past it. `flag_` is bound to the word at the index as it is now, so it still names the
  // flag after the index has moved. The argument list must outlive this object and stay unchanged.
  FlagValues(const std::vector<std::string>& arguments, std::size_t& at)
      : arguments_(arguments), at_(at), flag_(arguments[at]) {}
  const std::string& flag() const { return flag_; }
  const std::string& next() {
    // Takes the next word whatever it looks like: in "--seed --headless" the second word becomes
    // the seed's value, and parseCount refuses it.
    if (at_ + 1 >= arguments_.size()) throw UsageError(flag() + " expects a value");
    return arguments_[++at_];
  }
  // A value that may be left out: a following flag is not one.
  const std::string* optional() {
    // Only a double dash marks a flag. In "--autoplay -1" the -1 is taken as the value, so
    // parseSkill can refuse it with a message about skills.
    if (at_ + 1 >= arguments_.size() || arguments_[at_ + 1].starts_with("--")) return nullptr;
    return &arguments_[++at_];
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t& at_;
  const std::string& flag_;
};

// One entry per flag: the parser and the usage text are both made from it.
// `help` may run over several lines; a flag without `help` is left out of
// the usage (an alias).
struct Flag {
  // Compared with the whole word, so "--seed=5" matches nothing; the value has to be a word of its
  // own.
  const char* name;
  // Shown in the usage only. It must be "" and not null for a flag without a value, since
  // usageText reads its first character; square brackets mark a value that may be left out.
  const char* argument;
  const char* help;
  // A plain function pointer, so the lambdas in the table cannot capture anything: all they know
  // comes through the two parameters. A parser that takes no value leaves the index on the flag.
  void (*parse)(Options&, FlagValues&);
};

// The order here is the order of the usage text and of flagNames. A rule that involves a second
// flag belongs in checked(), because that flag may not have been read yet when a parser runs.
const Flag kFlags[] = {
    {"--headless", "", "run without a window or audio device, in fixed 1/60 s steps",
     [](Options& o, FlagValues&) { o.headless = true; }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, FlagValues& v) { o.frames = parseCount(v.flag(), v.next()); }},
    {"--seed", "N", "seed of the random source (default 1)",
     [](Options& o, FlagValues& v) { o.seed = parseCount(v.flag(), v.next()); }},
    {"--data-dir", "DIR", "folder for preferences and the first-run marker",
     [](Options& o, FlagValues& v) { o.dataDir = parseFolder(v.flag(), v.next()); }},
    {"--cache-dir", "DIR", "folder for temporary files",
     [](Options& o, FlagValues& v) { o.cacheDir = parseFolder(v.flag(), v.next()); }},
    {"--assets", "DIR", "content folder (holding Resources/)",
     [](Options& o, FlagValues& v) { o.assetsDir = parseAssets(v.next()); }},
    {"--size", "WxH", "viewport size in pixels (default 1080x1920)",
     [](Options& o, FlagValues& v) { o.size = parseSize(v.flag(), v.next()); }},
    {"--window", "WxH", "a window's first size (default 540x960)",
     [](Options& o, FlagValues& v) { o.window = parseSize(v.flag(), v.next()); }},
    {"--draw-cap", "WxH", "a window's largest drawn game area in pixels, scaled up beyond (default 1080x1920)",
     [](Options& o, FlagValues& v) { o.drawCap = parseSize(v.flag(), v.next()); }},
    {"--draw-every-frame", "", "a window draws every frame, even one that looks like the last",
     [](Options& o, FlagValues&) { o.drawEveryFrame = true; }},
    {"--input", "FILE", "scripted input: 'FRAME down|move|up X Y' or 'FRAME key NAME'",
     [](Options& o, FlagValues& v) { o.inputScript = parseInputScript(v.next()); }},
    {"--trace", "FILE", "write one line per observable event: FRAME GAMETIME KIND DETAIL ('-': standard output)",
     [](Options& o, FlagValues& v) { o.trace = parseOutputFile(v.flag(), v.next(), true); }},
    {"--play", "D:L", "start a match of difficulty D (Easy, Medium, Hard) and level L (1 to 5)",
     [](Options& o, FlagValues& v) { o.play = parsePlay(v.next()); }},
    {"--snapshot", "FILE", "write the last frame as a PNG of the viewport's size",
     [](Options& o, FlagValues& v) { o.snapshot = parseOutputFile(v.flag(), v.next(), false); }},
    {"--network", "MODE", "what the game sees of the network: none, carrier or local (default: the system's)",
     [](Options& o, FlagValues& v) { o.network = parseNetwork(v.next()); }},
    {"--leaderboard", "ID", "the game-services leaderboard's identifier (default: Services/GameServices)",
     [](Options& o, FlagValues& v) { o.leaderboardId = parseIdentifier(v.flag(), v.next()); }},
    {"--control", "MODE", "store the control mode: swipe (the swipe arrow) or bars (the aim bars)",
     [](Options& o, FlagValues& v) { o.controlMode = parseControl(v.next()); }},
    {"--autoplay", "[SKILL]",
     "a player model plays the player's side; it stops an aim-bar arrow\n"
     "within the grid's tolerance with probability SKILL (0 to 1, default 0.7)",
     [](Options& o, FlagValues& v) {
       // "--autoplay 0.4" gives 0.4, while "--autoplay --headless" gives the default and leaves
       // --headless for the next round of the loop.
       const std::string* skill = v.optional();
       o.autoplay = skill ? parseSkill(*skill) : kDefaultSkill;
     }},
    {"--player", "human:P",
     "a player model that errs as a person plays the player's side; profile P is\n"
     "beginner, average, strong or expert",
     [](Options& o, FlagValues& v) { o.humanPlayer = parseHumanPlayer(v.next()); }},
    {"--players", "N", "1, or 2 for two players on one device (with --play, straight into their match)",
     [](Options& o, FlagValues& v) { o.players = static_cast<int>(parseBetween(v.flag(), v.next(), 1, 2)); }},
    {"--autoplay-other", "[SKILL]", "with --players 2: a player model plays side two as --autoplay plays side one",
     [](Options& o, FlagValues& v) {
       // The flag's name is passed on here, as parseSkill would otherwise blame --autoplay.
       const std::string* skill = v.optional();
       o.autoplayOther = skill ? parseSkill(*skill, v.flag()) : kDefaultSkill;
     }},
    {"--control-other", "MODE", "with --players 2: side two's control mode, swipe or bars (default: side one's)",
     [](Options& o, FlagValues& v) { o.controlOther = parseControl(v.next(), v.flag()); }},
    {"--names", "ONE,TWO", "with --players 2: the two players' names (default Player 1,Player 2)",
     [](Options& o, FlagValues& v) { o.names = parseNames(v.flag(), v.next()); }},
    {"--sim", "[SEEDS]",
     "print the balancing table: SEEDS matches (default 12) per level at skills\n"
     "0.5 and 0.9 and for each human profile; --play, --autoplay, --player,\n"
     "--control and --seed narrow or change them",
     [](Options& o, FlagValues& v) {
       // Only a typed count goes through the range test; the default of 12 lies within it.
       const std::string* seeds = v.optional();
       o.sim = seeds ? parseBetween(v.flag(), *seeds, 1, 10000) : kDefaultSimSeeds;
     }},
    {"--json", "", "with --sim: the table as JSON", [](Options& o, FlagValues&) { o.json = true; }},
    {"--jobs", "N", "with --sim: matches played at once (default: one per core)",
     [](Options& o, FlagValues& v) { o.jobs = static_cast<unsigned>(parseBetween(v.flag(), v.next(), 1, 256)); }},
    {"--record", "FILE",
     "write a replay of the run: its seed, flags, input events and time steps ('-': standard output)",
     [](Options& o, FlagValues& v) { o.record = parseOutputFile(v.flag(), v.next(), true); }},
    {"--replay", "FILE", "play a recorded run back, headless", [](Options& o, FlagValues& v) { o.replay = v.next(); }},
    {"--watch", "FILE", "play a recorded run back in a window, at its own pace",
     [](Options& o, FlagValues& v) { o.watch = v.next(); }},
    {"--monkey", "SEED", "random taps, drags, keys, focus losses and resizes, headless",
     [](Options& o, FlagValues& v) { o.monkey = parseCount(v.flag(), v.next()); }},
    {"--server", "URL",
     "the game server (http://HOST:PORT or https://HOST[:PORT]), kept for later runs: a --play match is a ranked\n"
     "one; --server off forgets it and plays offline",
     [](Options& o, FlagValues& v) { o.server = parseServer(v.next()); }},
    // The server says what a name may hold.
    {"--name", "NAME", "with --server: the player's name on the boards (default: the user's)",
     [](Options& o, FlagValues& v) { o.playerName = v.next(); }},
    {"--challenge", "D:L",
     "with --server: create a match by link against a friend, print its link and play it,\n"
     "by hand in a window, or headless by the player model of --autoplay or --player",
     [](Options& o, FlagValues& v) { o.challenge = parsePlay(v.next(), v.flag()); }},
    {"--join", "LINK", "with --server: join the match of a friend's link and play it as --challenge does",
     [](Options& o, FlagValues& v) {
       // The link is stored as text and parsed only to test its form; the parsed parts are not
       // kept.
       o.join = v.next();
       if (!online::parseFriendLink(*o.join))
         throw UsageError("--join expects a match's link, ending in ?join=ID.SECRET, got \"" + *o.join + "\"");
     }},
    {"--friend-match", "ID", "with --server: play on a match by link this player is in, by its id, as --join does",
     [](Options& o, FlagValues& v) {
       // Tests the form of the id only; whether such a match exists is not known here.
       o.friendMatch = v.next();
       if (!online::isServerId(*o.friendMatch))
         throw UsageError("--friend-match expects a match's id (hexadecimal digits), got \"" + *o.friendMatch + "\"");
     }},
    {"--daily", "", "with the game server: play today's challenge, ranked (one attempt a day)",
     [](Options& o, FlagValues&) { o.daily = true; }},
    {"--verbose", "", "also write the game's diagnostic lines to standard error",
     [](Options& o, FlagValues&) { o.verbose = true; }},
    {"--help", "", "show this help", [](Options& o, FlagValues&) { o.help = true; }},
    {"-h", "", nullptr, [](Options& o, FlagValues&) { o.help = true; }},
    {"--version", "", "show the version", [](Options& o, FlagValues&) { o.version = true; }},
};

// Options are checked after the whole line is read, as some depend on others.
Options checked(Options options) {
  // A replay is a headless run; it brings its own input.
  if (options.replay) options.headless = true;
  // `headless` has been set for a replay by now, so the tests below see one as a headless run:
  // --snapshot is allowed with it and --window is not.
  if (options.replay && (options.inputScript || options.monkey))
    throw UsageError("--replay brings its own input: no --input or --monkey");
  // A watched run is a window's; it too brings its own input.
  if (options.watch && (options.replay || options.headless || options.inputScript || options.monkey))
    throw UsageError("--watch plays in a window: no --replay, --headless, --input or --monkey");
  if (options.daily && (options.play || options.players == 2))
    throw UsageError("--daily plays today's level: no --play or --players 2");
  // The window shows its frames; snapshots are for runs without one.
  if (options.snapshot && !options.headless) throw UsageError("--snapshot needs --headless");
  // Both would drive side one. --autoplay-other is no rival to either, as it plays side two.
  if (options.autoplay && options.humanPlayer)
    throw UsageError("--autoplay and --player each choose the player; give one");
  // The first broken rule throws, so the order of these checks decides which message is seen:
  // "--players 2 --sim --trace FILE" is answered by checkPlayers and never reaches checkSim.
  checkPlayers(options);
  checkFriendMatch(options);
  checkSim(options);
  // A script's frames are the fixed steps'; a window paces its own.
  if (options.inputScript && !options.headless) throw UsageError("--input needs --headless");
  if (options.monkey && !options.headless) throw UsageError("--monkey needs --headless");
  // A headless run draws at its --size, and only what it is asked for.
  const std::pair<bool, const char*> windowFlags[] = {{options.window.has_value(), "--window"},
                                                      {options.drawCap.has_value(), "--draw-cap"},
                                                      {options.drawEveryFrame, "--draw-every-frame"}};
  // Catches a replay as well: "--replay FILE --window 540x960" ends here although --headless was
  // not typed.
  for (const auto& [given, flag] : windowFlags)
    if (given && options.headless) throw UsageError(std::string(flag) + " applies to a window only");
  // A ranked match records into the outbox, and a replay is no match of its own.
  const bool online = options.server && *options.server != kNoServer;
  // `online` needs a real address, so --name beside a --server that switches the server off is
  // refused too.
  if (options.playerName && !online) throw UsageError("--name needs --server");
  if (online && (options.replay || options.record))
    throw UsageError("--server plays ranked matches of its own: no --replay or --record");
  // Not always what came in, as a replay leaves with `headless` switched on; callers must use this
  // returned copy.
  return options;
}

}  // namespace

// Expects the words without the program's name, since the first one is already looked up as a
// flag. A flag given twice is parsed twice and the later value replaces the earlier: "--seed 1
// --seed 2" leaves 2. --help and --version only set a field, so the rest of the line is still read
// and checked.
Options parseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Made anew for each flag, and before its parser runs, so that it holds the flag's own
    // position.
    FlagValues values(arguments, i);
    const auto flag =
        std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return arguments[i] == f.name; });
    // A stray value also ends here: in "--headless 5" the first flag takes nothing, so "5" is
    // looked up as a flag.
    if (flag == std::end(kFlags)) throw UsageError("unknown option \"" + arguments[i] + "\"");
    // May move `i` forward past the values it takes; the loop's own step then goes on to the next
    // flag.
    flag->parse(options, values);
  }
  return checked(std::move(options));
}

// Lists the flags the usage shows, in table order; an alias such as -h is left out.
std::vector<std::string> flagNames() {
  std::vector<std::string> names;
  for (const Flag& flag : kFlags)
    if (flag.help) names.emplace_back(flag.name);
  return names;
}

// The flag and its argument in a column of 19, each further line of the
// help indented under the first.
std::string usageText() {
  constexpr std::size_t kColumn = 19;
  std::string text = "usage: cuptoss [options]\n";
  for (const Flag& flag : kFlags) {
    if (!flag.help) continue;
    std::string head = flag.name;
    if (*flag.argument) head.append(" ").append(flag.argument);
    // Pads to the column but keeps at least one space. "--seed N" has 8 characters and grows to
    // 19; "--control-other MODE" has 20 and becomes 21, so its help starts two places further
    // right.
    head.resize(std::max(head.size() + 1, kColumn), ' ');
    std::string help = flag.help;
    const std::string indent = "\n" + std::string(2 + kColumn, ' ');
    // Each line break is replaced by `indent`, which itself begins with a line break. The search
    // therefore resumes behind the inserted text; starting again at `at` would find the same break
    // for ever.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + indent.size()))
      help.replace(at, 1, indent);
    text.append("  ").append(head).append(help).append("\n");
  }
  return text;
}

// Speaks of side one only: a model given by --autoplay-other does not count.
bool playedByModel(const Options& options) { return options.autoplay || options.humanPlayer; }

}  // namespace app
