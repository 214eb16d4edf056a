/*
 * Reads one level record from JSON text and hands it out as a shared, read-only object. `fromFile`
 * passes the file's text to `fromJson`, which parses it within a size bound, pulls each field
 * through a typed reader and then checks the ranges the match relies on. A failed check throws, so
 * a half-filled record does not leave this code.
 */
#include "game/model/DataLevel.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Resources.h"

namespace game {
namespace {

using nlohmann::json;

constexpr engine::JsonBounds kBounds{std::size_t{64} << 10};  // bytes; ours hold a few lines

// A value as an error message shows it: a list or an object by its kind, as
// one nested deeply enough would exhaust the stack being written out.
std::string shown(const json& value) {
  if (value.is_structured()) return std::string("an ") + (value.is_array() ? "array" : "object");
  // Invalid UTF-8 in a string is replaced, since the default `dump` would throw its own exception
  // in place of the field's error.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  constexpr std::size_t kLongest = 40;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

const json& field(const json& record, const char* name) {
  const auto found = record.find(name);
  if (found == record.end()) throw engine::ResourceError(std::string("field \"") + name + "\" is missing");
  return *found;
}

int integerField(const json& record, const char* name) {
  const json& value = field(record, name);
  // The range is tested on the JSON value before `get<int>`, which would convert without
  // complaint: 3000000000 is refused here. So is 6.0, which the parser holds as a floating-point
  // number.
  const bool fits = value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max();
  if (!fits)
    throw engine::ResourceError(std::string("field \"") + name + "\" must be a whole number, got " + shown(value));
  return value.get<int>();
}

float numberField(const json& record, const char* name) {
  const json& value = field(record, name);
  // Whole numbers pass too, so a ratio may be written 1 or 1.0. A value such as 1e39 fits a double
  // but no float and is refused before the narrowing.
  const bool fits = value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
  if (!fits) throw engine::ResourceError(std::string("field \"") + name + "\" must be a number, got " + shown(value));
  return value.get<float>();
}

DifficultyLevel difficultyField(const json& record, const char* name) {
  const json& value = field(record, name);
  // Stays empty both for a value that is not a string and for an unknown name, so the two share
  // one error.
  std::optional<DifficultyLevel> level;
  if (value.is_string()) level = DifficultyLevelFromName(value.get<std::string>());
  if (!level)
    throw engine::ResourceError(std::string("field \"") + name + "\" must be \"Easy\", \"Medium\" or \"Hard\", got " +
                                shown(value));
  return *level;
}

}  // namespace

std::optional<std::string> DataLevel::ResourcePath(DifficultyLevel difficulty, int levelRun) {
  // The listed cases guard against a number cast to the enumeration from outside its three values.
  // `levelRun` is not checked: 9 gives "Easy/Level_9", a path that need not exist.
  switch (difficulty) {
    case DifficultyLevel::Easy:
    case DifficultyLevel::Medium:
    case DifficultyLevel::Hard:
      return std::string(DifficultyLevelName(difficulty)) + "/Level_" + std::to_string(levelRun);
  }
  return std::nullopt;
}

std::span<const std::string_view> DataLevel::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".json"};
  return extensions;
}

std::shared_ptr<const DataLevel> DataLevel::fromFile(const std::filesystem::path& file) {
  return fromJson(engine::readWholeFile(file));
}

std::shared_ptr<const DataLevel> DataLevel::fromJson(std::string_view text) {
  std::string why;
  // A failed parse becomes a null value here. `why` is tested before the shape, so its message
  // wins over the plainer "is not a JSON object".
  const json record = engine::parseBoundedJson(text, kBounds, why).value_or(json());
  if (!why.empty()) throw engine::ResourceError(why);
  if (!record.is_object()) throw engine::ResourceError("is not a JSON object");

  auto level = std::make_shared<DataLevel>();
  // The order of these reads decides which bad field is reported. The range checks follow all of
  // them: with `amountCup` 7 and `druckRate` 0, the error names `amountCup`.
  level->difficultyLevel = difficultyField(record, "difficultyLevel");
  level->levelRun = integerField(record, "levelRun");
  level->ratio = numberField(record, "ratio");
  level->rewardCup = integerField(record, "rewardCup");
  level->botRate = integerField(record, "botRate");
  level->druckRate = integerField(record, "druckRate");
  level->amountCup = integerField(record, "amountCup");
  // The game has rack layouts for these three sizes only.
  if (level->amountCup != 6 && level->amountCup != 10 && level->amountCup != 15)
    throw engine::ResourceError("field \"amountCup\" must be 6, 10 or 15, got " + std::to_string(level->amountCup));
  // The opponent's drink step is 1 / druckRate.
  if (level->druckRate < 1)
    throw engine::ResourceError("field \"druckRate\" must be at least 1, got " + std::to_string(level->druckRate));
  return level;
}

}  // namespace game
