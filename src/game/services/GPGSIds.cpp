#include "game/services/GPGSIds.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {
namespace {

constexpr const char* kResourcePath = "Services/GameServices";

using nlohmann::json;

bool isNonEmptyString(const json& value) { return value.is_string() && !value.get<std::string>().empty(); }

}  // namespace

bool GPGSIds::Configure(engine::Runtime& runtime, const std::optional<std::string>& leaderboardId) {
  const auto file = runtime.resources().load<engine::TextResource>(kResourcePath);
  if (file == nullptr) return false;  // the loader has said why
  const json settings = json::parse(file->text, nullptr, false);
  const std::array<std::pair<const char*, std::string*>, 3> achievements{
      {{"achievement_first_win", &achievement_first_win},
       {"achievement_level_5_win", &achievement_level_5_win},
       {"achievement_combo_of_4", &achievement_combo_of_4}}};
  bool usable = settings.is_object() && settings.contains("leaderboard_cup_toss_leader_board") &&
                isNonEmptyString(settings["leaderboard_cup_toss_leader_board"]) &&
                settings.contains("achievements") && settings["achievements"].is_object();
  for (const auto& [key, id] : achievements) {
    if (!usable) break;
    const json& entry = settings["achievements"].value(key, json());
    usable = entry.is_object() && entry.contains("id") && isNonEmptyString(entry["id"]) && entry.contains("title") &&
             isNonEmptyString(entry["title"]);
  }
  if (!usable) {
    engine::Log::write(std::string("game services: ") + kResourcePath +
                       " needs a leaderboard_cup_toss_leader_board and an id and a title for each achievement");
    return false;
  }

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
