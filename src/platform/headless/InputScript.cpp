#include "platform/headless/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/FloatText.h"
#include "engine/OutsideFile.h"

namespace headless {
namespace {

constexpr std::size_t kLargestScript = std::size_t{64} << 20;  // bytes; hours of recorded play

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
  if (verb == "down")
    event.kind = ScriptedEvent::Kind::Down;
  else if (verb == "move")
    event.kind = ScriptedEvent::Kind::Move;
  else if (verb == "up")
    event.kind = ScriptedEvent::Kind::Up;
  else
    throw std::runtime_error("unknown event \"" + verb + "\" (down, move, up or key)");
  if (!parseNumber(first, event.position.x) || !parseNumber(second, event.position.y) || !extra.empty())
    throw std::runtime_error("expected 'FRAME " + verb + " X Y'");
  return event;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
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

InputScript InputScript::load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = engine::readOutsideFile(file, kLargestScript);
  } catch (const engine::OutsideFileError& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
  return parse(text, file.string());
}

void InputScript::apply(std::uint64_t frame, engine::Input& input) const {
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const ScriptedEvent& event, std::uint64_t at) { return event.frame < at; });
  for (auto event = first; event != events_.end() && event->frame == frame; ++event) {
    switch (event->kind) {
      case ScriptedEvent::Kind::Down: input.pointerDown(event->position); break;
      case ScriptedEvent::Kind::Move: input.pointerMove(event->position); break;
      case ScriptedEvent::Kind::Up: input.pointerUp(event->position); break;
      case ScriptedEvent::Kind::Key: input.keyDown(event->key); break;
    }
  }
}

}  // namespace headless
