/*
 * Reads and writes the text of a recorded run. Parsing takes the version line, then the flags
 * line, and hands the remainder to the input script parser. The recorder writes the same two lines
 * on construction and then appends the frames that carry something new. Both directions share the
 * prefixes and the escaping below, so a change to one side has to be matched on the other.
 */
#include "platform/headless/Replay.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/Application.h"

namespace headless {
namespace {

constexpr std::string_view kVersionPrefix = "cuptoss replay ";
constexpr std::string_view kGamePrefix = " game ";
constexpr std::string_view kFlagsPrefix = "flags";

std::string versionLine(int version) { return std::string(kVersionPrefix) + std::to_string(version); }

// Returns the game version the line names, empty when it names none.
std::string checkVersion(const std::string& line, const std::string& where) {
  const std::runtime_error notAReplay(where + "not a replay: expected '" + versionLine(kReplayVersion) + "'");
  if (!line.starts_with(kVersionPrefix)) throw notAReplay;
  int version = 0;
  // The number ends at the first character that is no digit: "2 game 0.1.0" gives version 2 and
  // leaves " game 0.1.0", while a bare "2" leaves nothing and names no game. Any other remainder,
  // or a game prefix with nothing after it, is refused.
  const std::string_view rest(line.data() + kVersionPrefix.size(), line.size() - kVersionPrefix.size());
  const auto [at, error] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
  const std::string_view game(at, static_cast<std::size_t>(rest.data() + rest.size() - at));
  if (error != std::errc() || version < 1) throw notAReplay;
  if (!game.empty() && (!game.starts_with(kGamePrefix) || game.size() == kGamePrefix.size())) throw notAReplay;
  if (version > kReplayVersion)
    throw std::runtime_error(where + "replay version " + std::to_string(version) + " is newer than this build reads (" +
                             std::to_string(kReplayVersion) + ")");
  return game.empty() ? std::string() : std::string(game.substr(kGamePrefix.size()));
}

// Holds whether char is signed or not: a byte from 0x80 up is either negative and fails the first
// test, or large and fails the second.
bool writtenAsIs(char c) { return c > ' ' && c < 0x7f && c != '%'; }

std::string escapedWord(const std::string& flag) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string word;
  for (const char c : flag) {
    // Unsigned, so that the shift gives an index from 0 to 15 for high bytes too; a space becomes
    // %20.
    const auto byte = static_cast<unsigned char>(c);
    if (writtenAsIs(c))
      word += c;
    else
      word.append({'%', kHex[byte >> 4], kHex[byte & 15]});
  }
  return word;
}

std::string unescapedWord(const std::string& word, const std::string& where) {
  std::string flag;
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (word[at] != '%') {
      flag += word[at];
      continue;
    }
    unsigned byte = 0;
    const char* digits = word.data() + at + 1;
    // Reads at most two digits and never past the word's end. Requiring both to be used rejects
    // "%4" at the end of a word as well as "%4G".
    const auto [end, error] = std::from_chars(digits, word.data() + std::min(word.size(), at + 3), byte, 16);
    if (error != std::errc() || end != digits + 2) throw std::runtime_error(where + "a flag holds a broken %XX");
    flag += static_cast<char>(byte);
    // Skips the two digits; the loop's own increment skips the percent sign.
    at += 2;
  }
  return flag;
}

std::vector<std::string> parseFlags(const std::string& line, const std::string& where) {
  std::istringstream words(line);
  std::string word;
  // An empty line leaves the word empty and so fails the check below, while "flags" alone is valid
  // and gives an empty list.
  words >> word;
  if (word != kFlagsPrefix) throw std::runtime_error(where + "expected 'flags' and the run's flags");
  std::vector<std::string> flags;
  while (words >> word) flags.push_back(unescapedWord(word, where));
  return flags;
}

}  // namespace

Replay parseReplay(const std::string& text, const std::string& sourceName) {
  std::istringstream lines(text);
  std::string version, flags;
  std::getline(lines, version);
  Replay replay;
  replay.gameVersion = checkVersion(version, sourceName + ":1: ");
  if (!std::getline(lines, flags)) flags.clear();
  replay.flags = parseFlags(flags, sourceName + ":2: ");
  std::ostringstream rest;
  rest << lines.rdbuf();
  // The events begin on the third line, so errors name the line of the whole file. A replay
  // without events passes an empty text here.
  replay.events = InputScript::parse(rest.str(), sourceName, 3);
  return replay;
}

Replay loadReplay(const std::filesystem::path& file) { return parseReplay(readScriptFile(file), file.string()); }

std::string replayHeader(const std::string& gameVersion, const std::vector<std::string>& flags) {
  std::string header =
      versionLine(kReplayVersion) + std::string(kGamePrefix) + gameVersion + "\n" + std::string(kFlagsPrefix);
  for (const std::string& flag : flags) {
    header += ' ';
    header += escapedWord(flag);
  }
  return header + "\n";
}

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file, const std::string& gameVersion,
                               const std::vector<std::string>& flags, engine::Application& application)
    : file_(file), application_(application) {
  if (!file_.append(replayHeader(gameVersion, flags)))
    throw engine::OutputFileError("cannot be written: " + file_.failure());
}

void ReplayRecorder::record(std::uint64_t frame, float step, std::span<const ScriptedEvent> events) {
  // Compared exactly, against a value that starts as kFixedStep, the step a script assumes when no
  // line sets one. Steps of 1/60, 1/60, 0.02 and 0.02 therefore write a single step line, at the
  // third frame.
  const bool stepChanged = step != lastStep_;
  if (events.empty() && !stepChanged) return;
  std::string lines;
  if (stepChanged) lines += formatStep(frame, step) + "\n";
  // The step line goes ahead of the frame's events, and all of them go out in one append, so a
  // failure cannot leave part of a frame accepted.
  for (const ScriptedEvent& event : events) lines += formatEvent(event) + "\n";
  if (!file_.append(lines)) {
    application_.quit();
    return;
  }
  lastStep_ = step;
}

}  // namespace headless
