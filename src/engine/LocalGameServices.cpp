#include "engine/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/JsonStore.h"
#include "engine/Log.h"
#include "engine/OperatingSystem.h"

namespace engine {
namespace {

using nlohmann::json;

// {"ID": [{"player": "...", "score": N, "date": "YYYY-MM-DD"}, ...], ...}
bool validBoards(const json& document) {
  if (!document.is_object()) return false;
  const auto items = document.items();
  return std::all_of(items.begin(), items.end(), [](const auto& board) {
    return board.value().is_array() && std::all_of(board.value().begin(), board.value().end(), [](const json& row) {
             return row.is_object() && row.contains("player") && row["player"].is_string() && row.contains("score") &&
                    row["score"].is_number_integer() && row.contains("date") && row["date"].is_string();
           });
  });
}

// {"ID": {"percent": P, "steps": N, "date": "YYYY-MM-DD"}, ...}; the date
// is when it was unlocked, empty before.
bool validAchievements(const json& document) {
  if (!document.is_object()) return false;
  const auto items = document.items();
  return std::all_of(items.begin(), items.end(), [](const auto& entry) {
    const json& state = entry.value();
    return state.is_object() && state.contains("percent") && state["percent"].is_number() &&
           state.contains("steps") && state["steps"].is_number_integer() && state.contains("date") &&
           state["date"].is_string();
  });
}

std::string today() {
  const auto day = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

LocalGameServices::LocalGameServices(const std::filesystem::path& dataFolder, ScreensSource screens)
    : screens_(std::move(screens)),
      playerName_(desktopUserName()),
      boards_(std::make_unique<JsonStore>(dataFolder / "leaderboards.json", "leaderboards", validBoards)),
      achievements_(
          std::make_unique<JsonStore>(dataFolder / "achievements.json", "achievements", validAchievements)) {}

LocalGameServices::~LocalGameServices() = default;
LocalGameServices::LocalGameServices(LocalGameServices&&) noexcept = default;

std::string LocalGameServices::desktopUserName() {
  std::string name = os::userName();
  return name.empty() ? "Player" : name;
}

// The account is the two files: reading them now reports a damaged one as
// the scene starts rather than at the end of a match.
void LocalGameServices::activate() {
  boards_->document();
  achievements_->document();
}

void LocalGameServices::authenticate() {
  Log::write("game services: signed in as " + playerName_ + " on this machine");
}

void LocalGameServices::reportScore(const std::string& leaderboardId, std::int64_t score) {
  json& board = boards_->document()[leaderboardId];
  if (!board.is_array()) board = json::array();
  auto own = std::find_if(board.begin(), board.end(), [this](const json& row) { return row["player"] == playerName_; });
  if (own != board.end() && (*own)["score"].get<std::int64_t>() >= score) return;
  if (own != board.end()) board.erase(own);
  board.push_back({{"player", playerName_}, {"score", score}, {"date", today()}});
  std::stable_sort(board.begin(), board.end(), [](const json& a, const json& b) {
    return a["score"].get<std::int64_t>() > b["score"].get<std::int64_t>();
  });
  if (board.size() > kBoardLength) board.erase(board.begin() + kBoardLength, board.end());
  boards_->save();
}

void LocalGameServices::showLeaderboards() {
  ServiceTable table{"Leaderboard", {"#", "Player", "Score", "Date"}, {}, "No scores yet"};
  const json& boards = boards_->document();
  for (const auto& [id, board] : boards.items()) {
    if (boards.size() > 1) table.rows.push_back({{id}, false});
    int rank = 0;
    for (const json& row : board)
      table.rows.push_back({{std::to_string(++rank), row["player"].get<std::string>(),
                             std::to_string(row["score"].get<std::int64_t>()), row["date"].get<std::string>()},
                            row["player"] == playerName_});
  }
  screens_().showTable(table);
}

const LocalAchievement* LocalGameServices::known(const std::string& achievementId) const {
  const auto found = std::find_if(catalogue_.begin(), catalogue_.end(),
                                  [&](const LocalAchievement& achievement) { return achievement.id == achievementId; });
  if (found != catalogue_.end()) return &*found;
  Log::write("game services: no achievement " + achievementId + " on this machine");
  return nullptr;
}

void LocalGameServices::recordProgress(const LocalAchievement& achievement, double percent, int steps) {
  json& state = achievements_->document()[achievement.id];
  if (!state.is_object()) state = {{"percent", 0.0}, {"steps", 0}, {"date", ""}};
  if (state["percent"].get<double>() >= 100) return;  // unlocked for good
  state["percent"] = percent;
  state["steps"] = steps;
  if (percent >= 100) state["date"] = today();
  achievements_->save();
}

void LocalGameServices::reportAchievementProgress(const std::string& achievementId, double percent) {
  if (!std::isfinite(percent)) return;  // no progress to keep
  percent = std::clamp(percent, 0.0, 100.0);
  if (const LocalAchievement* achievement = known(achievementId))
    recordProgress(*achievement, percent, static_cast<int>(percent / 100 * achievement->steps));
}

void LocalGameServices::incrementAchievement(const std::string& achievementId, int steps) {
  const LocalAchievement* achievement = known(achievementId);
  if (achievement == nullptr || achievement->steps <= 0 || steps <= 0) return;
  const json& state = achievements_->document()[achievementId];
  const int done = std::min(achievement->steps, (state.is_object() ? state["steps"].get<int>() : 0) + steps);
  recordProgress(*achievement, 100.0 * done / achievement->steps, done);
}

void LocalGameServices::showAchievements() {
  ServiceTable table{"Achievements", {"Achievement", "Progress", "Date"}, {}, "No achievements"};
  const json& states = achievements_->document();
  for (const LocalAchievement& achievement : catalogue_) {
    const auto state = states.find(achievement.id);
    const bool started = state != states.end();
    const bool unlocked = started && (*state)["percent"].get<double>() >= 100;
    std::string progress = unlocked ? "Unlocked" : "Locked";
    if (!unlocked && achievement.steps > 0)
      progress = std::to_string(started ? (*state)["steps"].get<int>() : 0) + " / " + std::to_string(achievement.steps);
    const std::string date = unlocked ? (*state)["date"].get<std::string>() : "";
    table.rows.push_back({{achievement.title, progress, date}, unlocked});
  }
  screens_().showTable(table);
}

}  // namespace engine
