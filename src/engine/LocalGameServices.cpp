/*
 * Keeps scores and achievement progress in two JSON documents and turns them into tables for the
 * game's screens. A report changes its document in place through a reference and then saves it;
 * the show methods read the document and hand a finished table to whatever screens_ gives. Later
 * code reads fields by type without checking them again, so it relies on the validators given to
 * the stores. An achievement counts only once setAchievements has put it in the catalogue.
 */
#include "engine/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/JsonStore.h"
#include "engine/Log.h"
#include "engine/OperatingSystem.h"
#include "engine/PrintableText.h"
#include "engine/ServiceIdentifier.h"

namespace engine {
namespace {

using nlohmann::json;

// A field of a stored object; null when it has none.
const json& fieldOf(const json& object, const char* name) {
  // Static, because the caller gets a reference that must outlive this call.
  static const json absent;
  // On a value that is not an object, find gives end(), so a stray number or string reads as
  // having no fields and fails the checks that follow.
  const auto found = object.find(name);
  return found == object.end() ? absent : *found;
}

// Text the game shows and traces as it is (a name, a day).
bool isText(const json& value) {
  return value.is_string() && printableText(value.get_ref<const std::string&>()) == value.get_ref<const std::string&>();
}

bool isPlayer(const json& value) { return isText(value) && !value.get_ref<const std::string&>().empty(); }

// The JSON parser stores a whole number without a minus sign as unsigned, so negatives and
// fractions fail here. The limit is the largest value of the type the field is later read as.
bool isWholeNumberUpTo(const json& value, std::uint64_t largest) {
  return value.is_number_unsigned() && value.get<std::uint64_t>() <= largest;
}

bool isPercent(const json& value) {
  return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 100;
}

// {"ID": [{"player": "...", "score": N, "date": "YYYY-MM-DD"}, ...], ...}
std::optional<json> validBoards(const json& document) {
  if (!document.is_object()) return std::nullopt;
  // Built anew from the checked fields, so any other field in the file is dropped. One bad row or
  // id refuses the whole document.
  json boards = json::object();
  for (const auto& [id, rows] : document.items()) {
    if (!isServiceIdentifier(id) || !rows.is_array()) return std::nullopt;
    json& board = boards[id] = json::array();
    for (const json& row : rows) {
      const json& player = fieldOf(row, "player");
      const json& score = fieldOf(row, "score");
      const json& date = fieldOf(row, "date");
      if (!isPlayer(player) || !isWholeNumberUpTo(score, std::numeric_limits<std::int64_t>::max()) || !isText(date))
        return std::nullopt;
      board.push_back({{"player", player}, {"score", score}, {"date", date}});
    }
  }
  return boards;
}

// {"ID": {"percent": P, "steps": N, "date": "YYYY-MM-DD"}, ...}; the date
// is when it was unlocked, empty before.
std::optional<json> validAchievements(const json& document) {
  if (!document.is_object()) return std::nullopt;
  json states = json::object();
  for (const auto& [id, state] : document.items()) {
    const json& percent = fieldOf(state, "percent");
    const json& steps = fieldOf(state, "steps");
    const json& date = fieldOf(state, "date");
    if (!isServiceIdentifier(id) || !isPercent(percent) || !isWholeNumberUpTo(steps, std::numeric_limits<int>::max()) ||
        !isText(date))
      return std::nullopt;
    states[id] = {{"percent", percent}, {"steps", steps}, {"date", date}};
  }
  return states;
}

}  // namespace

LocalGameServices::LocalGameServices(const std::filesystem::path& dataFolder, ScreensSource screens)
    : screens_(std::move(screens)),
      playerName_(desktopUserName()),
      boards_(std::make_unique<JsonStore>(dataFolder / "leaderboards.json", "leaderboards", validBoards)),
      achievements_(std::make_unique<JsonStore>(dataFolder / "achievements.json", "achievements", validAchievements)) {}

// Defaulted here, where JsonStore is a complete type, as the unique_ptr members need to delete
// one.
LocalGameServices::~LocalGameServices() = default;
LocalGameServices::LocalGameServices(LocalGameServices&&) noexcept = default;

std::string LocalGameServices::desktopUserName() { return shownName(os::userName()); }

// Whatever the system calls the user, the boards keep text they can show,
// write and read back.
std::string LocalGameServices::shownName(std::string_view name) {
  std::string shown = printableText(name);
  return shown.empty() ? "Player" : shown;
}

std::string LocalGameServices::dayOf(std::int64_t secondsSince1970) {
  // In days from the start: the clock's nanoseconds run out in 2262.
  constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
  // Division rounds towards zero, so a moment before 1970 within a day needs one day less: -1
  // gives 0 - 1 = -1, which is 1969-12-31, while -86400 has no remainder and gives -1 as well.
  const std::int64_t days = secondsSince1970 / kSecondsPerDay - (secondsSince1970 % kSecondsPerDay < 0 ? 1 : 0);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

// A UTC day, as dayOf applies no time zone.
std::string LocalGameServices::today() { return dayOf(std::time(nullptr)); }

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
  // The file keeps what reads back: a named board, a score of the game's.
  if (!isServiceIdentifier(leaderboardId) || score < 0) {
    Log::error("game services: leaderboard \"" + leaderboardId + "\" cannot keep the score " + std::to_string(score));
    return;
  }
  // Indexing adds a null entry for a board not seen before; the next line makes it an empty array.
  json& board = boards_->document()[leaderboardId];
  if (!board.is_array()) board = json::array();
  auto own = std::find_if(board.begin(), board.end(), [this](const json& row) { return row["player"] == playerName_; });
  // An equal score changes nothing, so the day it was first reached stays: with 120 kept, another
  // 120 returns here and 130 replaces the row.
  if (own != board.end() && (*own)["score"].get<std::int64_t>() >= score) return;
  if (own != board.end()) board.erase(own);
  board.push_back({{"player", playerName_}, {"score", score}, {"date", today()}});
  // The new row stands last before the sort, and a stable sort leaves it behind older rows of the
  // same score: a new 200 added to 300, 200 becomes third.
  std::stable_sort(board.begin(), board.end(), [](const json& a, const json& b) {
    return a["score"].get<std::int64_t>() > b["score"].get<std::int64_t>();
  });
  // Cut only after sorting, so the lowest row goes. On a full board that is the new one when its
  // score beats nobody's.
  if (board.size() > kBoardLength) board.erase(board.begin() + kBoardLength, board.end());
  boards_->save();
}

void LocalGameServices::showLeaderboards() {
  ServiceTable table{"Leaderboard", {"#", "Player", "Score", "Date"}, {}, "No scores yet"};
  const json& boards = boards_->document();
  for (const auto& [id, board] : boards.items()) {
    // With several boards, a row holding just the id heads each one; a single board needs no
    // heading.
    if (boards.size() > 1) table.rows.push_back({{id}, false});
    // The rank is the row's position, so equal scores still get different numbers. The flag on a
    // row marks the current player's own.
    int rank = 0;
    for (const json& row : board)
      table.rows.push_back({{std::to_string(++rank), row["player"].get<std::string>(),
                             std::to_string(row["score"].get<std::int64_t>()), row["date"].get<std::string>()},
                            row["player"] == playerName_});
  }
  screens_().showTable(table);
}

// The result points into catalogue_ and holds until setAchievements replaces the list. An unknown
// id is logged and gives null, which callers must check.
const LocalAchievement* LocalGameServices::known(const std::string& achievementId) const {
  const auto found = std::find_if(catalogue_.begin(), catalogue_.end(),
                                  [&](const LocalAchievement& achievement) { return achievement.id == achievementId; });
  if (found != catalogue_.end()) return &*found;
  Log::write("game services: no achievement " + achievementId + " on this machine");
  return nullptr;
}

// Both ways of reporting end here, so the rule that an unlocked achievement no longer changes is
// kept in one place. That also keeps its unlock date from being overwritten.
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
  // Clamping would let a NaN through, and converting one to int below is undefined.
  if (!std::isfinite(percent)) return;  // no progress to keep
  percent = std::clamp(percent, 0.0, 100.0);
  // Steps are cut to whole ones: 50 percent of 5 steps is 2.5, kept as 2. An achievement without
  // steps keeps 0.
  if (const LocalAchievement* achievement = known(achievementId))
    recordProgress(*achievement, percent, static_cast<int>(percent / 100 * achievement->steps));
}

void LocalGameServices::incrementAchievement(const std::string& achievementId, int steps) {
  const LocalAchievement* achievement = known(achievementId);
  // Without a step count there is nothing to count towards, and the percentage below would divide
  // by zero.
  if (achievement == nullptr || achievement->steps <= 0 || steps <= 0) return;
  // Null when nothing was recorded yet, which counts as 0 steps; recordProgress then fills in this
  // same entry.
  const json& state = achievements_->document()[achievementId];
  // Capped at the goal: with 3 of 10 done, 4 more give 7 and 70 percent, while 9 more give 10.
  // Multiplying by 100.0 before dividing makes the full count exactly 100, which the unlock test
  // needs.
  const int done = std::min(achievement->steps, (state.is_object() ? state["steps"].get<int>() : 0) + steps);
  recordProgress(*achievement, 100.0 * done / achievement->steps, done);
}

void LocalGameServices::showAchievements() {
  ServiceTable table{"Achievements", {"Achievement", "Progress", "Date"}, {}, "No achievements"};
  const json& states = achievements_->document();
  // Goes by the catalogue, so achievements without any progress are listed too and stored ids it
  // lacks are not. Looking up with find adds no entry to the document.
  for (const LocalAchievement& achievement : catalogue_) {
    const auto state = states.find(achievement.id);
    const bool started = state != states.end();
    const bool unlocked = started && (*state)["percent"].get<double>() >= 100;
    std::string progress = unlocked ? "Unlocked" : "Locked";
    // A counted achievement shows its steps, such as "3 / 10" or "0 / 10" before any progress; one
    // without steps stays "Locked" until it is unlocked.
    if (!unlocked && achievement.steps > 0)
      progress = std::to_string(started ? (*state)["steps"].get<int>() : 0) + " / " + std::to_string(achievement.steps);
    const std::string date = unlocked ? (*state)["date"].get<std::string>() : "";
    table.rows.push_back({{achievement.title, progress, date}, unlocked});
  }
  screens_().showTable(table);
}

}  // namespace engine
