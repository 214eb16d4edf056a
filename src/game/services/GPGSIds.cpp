/*
 * Loads the game-services settings from the content, checks the whole file, and only then fills
 * the static identifiers and hands the local account its achievement catalogue. Nothing is
 * assigned before the checks have passed, so a false result leaves the earlier values as they
 * were. MatchAchievements reads these strings when it reports, so Configure has to succeed before
 * a match is played.
 */
#include "game/services/GPGSIds.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ServiceIdentifier.h"

namespace game {
namespace {

constexpr const char* kResourcePath = "Services/GameServices";
constexpr engine::JsonBounds kBounds{std::size_t{64} << 10};  // bytes; ours holds a few lines

using nlohmann::json;

bool isNonEmptyString(const json& value) { return value.is_string() && !value.get<std::string>().empty(); }

bool isIdentifier(const json& value) {
  return value.is_string() && engine::isServiceIdentifier(value.get_ref<const std::string&>());
}

}  // namespace

bool GPGSIds::Configure(engine::Runtime& runtime, const std::optional<std::string>& leaderboardId) {
  const auto file = runtime.resources().load<engine::TextResource>(kResourcePath);
  if (file == nullptr) return false;  // the loader has said why
  std::string why;
  // Text that does not parse becomes a null value, which fails the is_object check below; bad
  // syntax and a wrong shape thus end in the same log line.
  const json settings = engine::parseBoundedJson(file->text, kBounds, why).value_or(json());
  // Pairs each key with the string it fills. The check and the assignment walk this one list, so
  // an achievement added here is both required and registered.
  const std::array<std::pair<const char*, std::string*>, 3> achievements{
      {{"achievement_first_win", &achievement_first_win},
       {"achievement_level_5_win", &achievement_level_5_win},
       {"achievement_combo_of_4", &achievement_combo_of_4}}};
  // Each contains comes before its lookup because operator[] on a const json object must not be
  // given a missing key.
  bool usable = settings.is_object() && settings.contains("leaderboard_cup_toss_leader_board") &&
                isIdentifier(settings["leaderboard_cup_toss_leader_board"]) && settings.contains("achievements") &&
                settings["achievements"].is_object();
  for (const auto& [key, id] : achievements) {
    if (!usable) break;
    // A missing achievement yields null here and fails is_object, so it needs no test of its own.
    const json& entry = settings["achievements"].value(key, json());
    usable = entry.is_object() && entry.contains("id") && isIdentifier(entry["id"]) && entry.contains("title") &&
             isNonEmptyString(entry["title"]);
  }
  if (!usable) {
    engine::Log::write(
        std::string("game services: ") + kResourcePath +
        " needs a leaderboard_cup_toss_leader_board and an id and a title for each achievement, ids of " +
        std::string(engine::kServiceIdentifierRule) + (why.empty() ? "" : "; it " + why));
    return false;
  }

  // The argument wins when given, but the file must still hold a valid identifier, since the
  // checks above have already required one.
  leaderboard_cup_toss_leader_board =
      leaderboardId.value_or(settings["leaderboard_cup_toss_leader_board"].get<std::string>());
  std::vector<engine::LocalAchievement> catalogue;
  for (const auto& [key, id] : achievements) {
    const json& entry = settings["achievements"][key];
    *id = entry["id"].get<std::string>();
    catalogue.push_back({*id, entry["title"].get<std::string>(), 0});
  }
  runtime.localGameServices().setAchievements(std::move(catalogue));
  return true;
}

}  // namespace game
