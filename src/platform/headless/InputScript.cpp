#include "platform/headless/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/FloatText.h"
#include "engine/OutsideFile.h"

namespace headless {
namespace {

constexpr std::size_t kLargestScript = std::size_t{64} << 20;  // bytes; hours of recorded play
// The sides a viewport may have, as --size takes them.
constexpr std::uint64_t kMinSide = 16;
constexpr std::uint64_t kMaxSide = 8192;

bool parseNumber(const std::string& word, std::uint64_t& out) {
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
  if (!parseNumber(word, side) || side < kMinSide || side > kMaxSide) return false;
  out = static_cast<int>(side);
  return true;
}

ScriptedEvent parseLine(const std::string& line) {
  std::istringstream words(line);
  std::string frame, verb, first, second, extra;
  words >> frame >> verb >> first >> second >> extra;
  ScriptedEvent event;
  if (!parseNumber(frame, event.frame)) throw std::runtime_error("expected a frame number, got \"" + frame + "\"");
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
    if (!parseSide(first, event.size.width) || !parseSide(second, event.size.height) || !extra.empty())
      throw std::runtime_error("expected 'FRAME resize W H' with sides from 16 to 8192");
    event.kind = ScriptedEvent::Kind::Resize;
    return event;
  }
  if (verb == "down")
    event.kind = ScriptedEvent::Kind::Down;
  else if (verb == "move")
    event.kind = ScriptedEvent::Kind::Move;
  else if (verb == "up")
    event.kind = ScriptedEvent::Kind::Up;
  else
    throw std::runtime_error("unknown event \"" + verb + "\" (down, move, up, key, focus-lost or resize)");
  if (!parseNumber(first, event.position.x) || !parseNumber(second, event.position.y) || !extra.empty())
    throw std::runtime_error("expected 'FRAME " + verb + " X Y'");
  return event;
}

}  // namespace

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
    case ScriptedEvent::Kind::Key: return line + "key " + std::string(engine::keyName(event.key));
    case ScriptedEvent::Kind::FocusLost: return line + "focus-lost";
    case ScriptedEvent::Kind::Resize:
      return line + "resize " + std::to_string(event.size.width) + " " + std::to_string(event.size.height);
  }
  return line;
}

void applyEvent(const ScriptedEvent& event, engine::Input& input, engine::Application& application) {
  switch (event.kind) {
    case ScriptedEvent::Kind::Down: input.pointerDown(event.position); break;
    case ScriptedEvent::Kind::Move: input.pointerMove(event.position); break;
    case ScriptedEvent::Kind::Up: input.pointerUp(event.position); break;
    case ScriptedEvent::Kind::Key: input.keyDown(event.key); break;
    case ScriptedEvent::Kind::FocusLost: application.noteFocusLost(); break;
    case ScriptedEvent::Kind::Resize: application.setScreenSize(event.size); break;
  }
}

InputScript InputScript::parse(const std::string& text, const std::string& sourceName, int firstLine) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = firstLine; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      script.events_.push_back(parseLine(line));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

std::string readScriptFile(const std::filesystem::path& file) {
  try {
    return engine::readOutsideFile(file, kLargestScript);
  } catch (const engine::OutsideFileError& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

InputScript InputScript::load(const std::filesystem::path& file) { return parse(readScriptFile(file), file.string()); }

std::span<const ScriptedEvent> InputScript::eventsAt(std::uint64_t frame) const {
  const auto byFrame = [](const ScriptedEvent& event, std::uint64_t at) { return event.frame < at; };
  const auto first = std::lower_bound(events_.begin(), events_.end(), frame, byFrame);
  auto last = first;
  while (last != events_.end() && last->frame == frame) ++last;
  // By place and count: the browser's C++ library has no span from two iterators.
  return std::span<const ScriptedEvent>(events_).subspan(static_cast<std::size_t>(first - events_.begin()),
                                                         static_cast<std::size_t>(last - first));
}

}  // namespace headless
