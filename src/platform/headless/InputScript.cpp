/*
 * Turns lines of the form "FRAME verb words" into events and step changes, writes such lines back,
 * and answers what happens at a given frame. Parsing cuts each line into words, sends "step" lines
 * to steps_ and the others to events_, and puts the source name and line number before an error
 * thrown by a helper. The lookups bisect, so they rely on the sort that ends parse. An event
 * belongs to one frame, while a step length holds until the next change.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <stdexcept>
#include <string_view>

#include "engine/FloatText.h"
#include "engine/OutsideFile.h"
#include "platform/sdl/FramePacer.h"

namespace headless {
namespace {

constexpr std::size_t kLargestScript = std::size_t{64} << 20;  // bytes; hours of recorded play
// The sides a viewport may have, as --size takes them.
constexpr std::uint64_t kMinSide = 16;
constexpr std::uint64_t kMaxSide = 8192;

// The whole word has to be a number: from_chars reads 12 out of "12a" but stops before the end, so
// the word is refused, as are an empty word and a value too large for the type. `out` may have
// been written even when this returns false.
template <std::integral Whole>
bool parseNumber(const std::string& word, Whole& out) {
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, out);
  return error == std::errc() && at == end;
}

bool parseNumber(const std::string& word, float& out) {
  const auto parsed = engine::parseFloat(word);
  if (parsed) out = *parsed;
  return parsed.has_value();
}

bool parseSide(const std::string& word, int& out) {
  std::uint64_t side = 0;
  // Checked while still 64 bits wide, so the cast to int cannot overflow; on failure `out` keeps
  // its value.
  if (!parseNumber(word, side) || side < kMinSide || side > kMaxSide) return false;
  out = static_cast<int>(side);
  return true;
}

struct FingerVerb {
  std::string_view name;
  ScriptedEvent::Kind kind;
};
constexpr FingerVerb kFingerVerbs[] = {{"finger-down", ScriptedEvent::Kind::FingerDown},
                                       {"finger-move", ScriptedEvent::Kind::FingerMove},
                                       {"finger-up", ScriptedEvent::Kind::FingerUp}};

// Up to four words after the frame and the verb; a fifth is an error.
struct Words {
  // Words fill in order and missing ones stay empty, so testing the first unwanted word is enough
  // to catch any surplus.
  std::string first, second, third, extra;
};

ScriptedEvent parseFinger(ScriptedEvent event, const FingerVerb& verb, const Words& words) {
  if (!parseNumber(words.first, event.finger) || !parseNumber(words.second, event.position.x) ||
      !parseNumber(words.third, event.position.y) || !words.extra.empty())
    throw std::runtime_error("expected 'FRAME " + std::string(verb.name) + " ID X Y'");
  event.kind = verb.kind;
  return event;
}

ScriptedEvent parseEvent(ScriptedEvent event, const std::string& verb, const Words& words) {
  // Finger verbs go first because they take three words, an ID before the place; the verbs below
  // take two at most.
  for (const FingerVerb& finger : kFingerVerbs)
    if (verb == finger.name) return parseFinger(event, finger, words);
  const std::string& first = words.first;
  const std::string& second = words.second;
  const bool extra = !words.third.empty();
  if (verb == "key") {
    const auto key = engine::keyFromName(first);
    if (!key || !second.empty()) throw std::runtime_error("expected 'FRAME key NAME' with a known key name");
    event.kind = ScriptedEvent::Kind::Key;
    event.key = *key;
    return event;
  }
  if (verb == "focus-lost") {
    if (!first.empty()) throw std::runtime_error("expected 'FRAME focus-lost'");
    event.kind = ScriptedEvent::Kind::FocusLost;
    return event;
  }
  if (verb == "resize") {
    if (!parseSide(first, event.size.width) || !parseSide(second, event.size.height) || extra)
      throw std::runtime_error("expected 'FRAME resize W H' with sides from 16 to 8192");
    event.kind = ScriptedEvent::Kind::Resize;
    return event;
  }
  // These three differ only in kind, so they share the reading of X and Y below.
  if (verb == "down")
    event.kind = ScriptedEvent::Kind::Down;
  else if (verb == "move")
    event.kind = ScriptedEvent::Kind::Move;
  else if (verb == "up")
    event.kind = ScriptedEvent::Kind::Up;
  else
    throw std::runtime_error("unknown event \"" + verb +
                             "\" (down, move, up, finger-down, finger-move, finger-up, key, focus-lost, resize or "
                             "step)");
  if (!parseNumber(first, event.position.x) || !parseNumber(second, event.position.y) || extra)
    throw std::runtime_error("expected 'FRAME " + verb + " X Y'");
  return event;
}

// A frame's step, in the range a window's frame pacer gives.
float parseStep(const Words& words) {
  float step = 0;
  // The range is tested as a negated "inside", so a NaN, which fails both comparisons, is refused
  // as well.
  if (!parseNumber(words.first, step) || !(step >= 0 && step <= sdl::FramePacer::kLongestStep) || !words.second.empty())
    throw std::runtime_error("expected 'FRAME step SECONDS' with seconds from 0 to " +
                             engine::formatExactDecimal(sdl::FramePacer::kLongestStep));
  return step;
}

// The next word of `line`, as a stream's `>>` reads it; empty after the last.
std::string nextWord(std::string_view& line) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  // The min turns "not found" into the line's length, so a line with no words left is emptied and
  // gives an empty word.
  const std::size_t start = std::min(line.find_first_not_of(kSpace), line.size());
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find_first_of(kSpace), line.size());
  std::string word(line.substr(0, end));
  line.remove_prefix(end);
  return word;
}

}  // namespace

// The verbs and word order must match what parseEvent reads, or a written script cannot be
// replayed. A resize to 640 by 480 at frame 12 gives "12 resize 640 480".
std::string formatEvent(const ScriptedEvent& event) {
  std::string line = std::to_string(event.frame) + " ";
  const auto at = [&event] {
    // Appending, not " " + string&&, which GCC 12's -Wrestrict misreads in release builds.
    std::string place = " ";
    place += engine::formatExactDecimal(event.position.x);
    place += ' ';
    place += engine::formatExactDecimal(event.position.y);
    return place;
  };
  switch (event.kind) {
    case ScriptedEvent::Kind::Down: return line + "down" + at();
    case ScriptedEvent::Kind::Move: return line + "move" + at();
    case ScriptedEvent::Kind::Up: return line + "up" + at();
    case ScriptedEvent::Kind::FingerDown: return line + "finger-down " + std::to_string(event.finger) + at();
    case ScriptedEvent::Kind::FingerMove: return line + "finger-move " + std::to_string(event.finger) + at();
    case ScriptedEvent::Kind::FingerUp: return line + "finger-up " + std::to_string(event.finger) + at();
    case ScriptedEvent::Kind::Key: return line + "key " + std::string(engine::keyName(event.key));
    case ScriptedEvent::Kind::FocusLost: return line + "focus-lost";
    case ScriptedEvent::Kind::Resize:
      return line + "resize " + std::to_string(event.size.width) + " " + std::to_string(event.size.height);
  }
  return line;
}

std::string formatStep(std::uint64_t frame, float seconds) {
  return std::to_string(frame) + " step " + engine::formatExactDecimal(seconds);
}

// `firstLine` is the number given to the text's first line in error messages, so a caller that
// passes the tail of a longer text can keep its line numbers true.
InputScript InputScript::parse(const std::string& text, const std::string& sourceName, int firstLine) {
  InputScript script;
  // A replay of a whole match is tens of thousands of lines, read on every
  // turn a server checks, so lines and words are cut from the text in place.
  std::string_view unread(text);
  for (int number = firstLine; !unread.empty(); ++number) {
    const std::size_t end = std::min(unread.find('\n'), unread.size());
    std::string_view line = unread.substr(0, end);
    // The last line may lack a newline: for an unread "5 up 1 2" both `end` and the size are 8,
    // and the min removes 8 characters, not 9.
    unread.remove_prefix(std::min(end + 1, unread.size()));
    // Without a '#' the find gives npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    // Blank and comment lines are skipped but still counted, since the loop header advances the
    // number. The '\r' covers lines that end in "\r\n".
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    try {
      const std::string frame = nextWord(line);
      const std::string verb = nextWord(line);
      Words rest;
      for (std::string* word : {&rest.first, &rest.second, &rest.third, &rest.extra}) *word = nextWord(line);
      ScriptedEvent event;
      if (!parseNumber(frame, event.frame)) throw std::runtime_error("expected a frame number, got \"" + frame + "\"");
      if (verb == "step")
        script.steps_.push_back({event.frame, parseStep(rest)});
      else
        script.events_.push_back(parseEvent(event, verb, rest));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  // The sort must be stable: a "down" and an "up" on the same frame have to reach the game in the
  // order written. For two steps on one frame, the later line stays last and is the one stepAt
  // picks.
  std::stable_sort(script.events_.begin(), script.events_.end(), byFrame);
  std::stable_sort(script.steps_.begin(), script.steps_.end(), byFrame);
  return script;
}

std::string readScriptFile(const std::filesystem::path& file) {
  try {
    return engine::readOutsideFile(file, kLargestScript);
  } catch (const engine::OutsideFileError& error) {
    // Rethrown as the type parse throws, so a caller of load can catch unreadable and malformed
    // scripts alike.
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

InputScript InputScript::load(const std::filesystem::path& file) { return parse(readScriptFile(file), file.string()); }

// The span points into events_, so it is good only while the script exists unchanged;
// HeadlessBackend copies it before the monkey adds its own events. A frame without events gives an
// empty span.
std::span<const ScriptedEvent> InputScript::eventsAt(std::uint64_t frame) const {
  const auto byFrame = [](const ScriptedEvent& event, std::uint64_t at) { return event.frame < at; };
  const auto first = std::lower_bound(events_.begin(), events_.end(), frame, byFrame);
  auto last = first;
  while (last != events_.end() && last->frame == frame) ++last;
  // By place and count: the browser's C++ library has no span from two iterators.
  return std::span<const ScriptedEvent>(events_).subspan(static_cast<std::size_t>(first - events_.begin()),
                                                         static_cast<std::size_t>(last - first));
}

// Both lists are sorted, so their last entries are the latest; an empty script gives 0.
std::uint64_t InputScript::lastFrame() const {
  return std::max(events_.empty() ? std::uint64_t{0} : events_.back().frame,
                  steps_.empty() ? std::uint64_t{0} : steps_.back().frame);
}

float InputScript::stepAt(std::uint64_t frame) const {
  // Finds the first change after `frame`; the one before it is in force. With changes at 10 and
  // 20, frame 9 gets kFixedStep, frames 10 to 19 the first change and frame 20 onwards the second.
  const auto after = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                      [](std::uint64_t at, const StepChange& change) { return at < change.frame; });
  return after == steps_.begin() ? kFixedStep : std::prev(after)->seconds;
}

}  // namespace headless
