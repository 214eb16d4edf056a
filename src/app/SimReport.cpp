#include "app/SimReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/model/Enumerations.h"

namespace app {
namespace {

// Skills are given in hundredths; a float's tail would only be noise.
double shownSkill(float skill) { return std::round(static_cast<double>(skill) * 100) / 100; }

std::string levelName(const PlayRequest& play) {
  return std::string(game::DifficultyLevelName(play.difficulty)) + " " + std::to_string(play.level);
}

std::string line(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

void writeSimTable(const SimPlan& plan, const std::vector<SimRow>& rows, std::ostream& out) {
  out << "player model on the " << (plan.controlMode == 2 ? "aim bars" : "swipe arrow") << ", seeds " << plan.firstSeed
      << " to " << plan.firstSeed + plan.seeds - 1 << " for each level and skill\n";
  for (const float skill : plan.skills) {
    out << "\nskill " << shownSkill(skill) << "\n"
        << "level       won   win rate   mean length   mean score   timed out\n";
    for (const SimRow& row : rows) {
      if (row.skill != skill) continue;
      out << line("%-9s %3d/%-3d %7.0f%% %11.1f s %12.0f %10.0f%%\n", levelName(row.play).c_str(), row.wins,
                  row.matches, row.winRate() * 100, row.meanSeconds, row.meanScore, row.timeOutShare() * 100);
    }
  }
}

void writeSimJson(const SimPlan& plan, const std::vector<SimRow>& rows, std::ostream& out) {
  nlohmann::json table{{"control", game::ControlArrowName(game::ControlArrowFromStored(plan.controlMode))},
                       {"firstSeed", plan.firstSeed},
                       {"seeds", plan.seeds},
                       {"rows", nlohmann::json::array()}};
  for (const SimRow& row : rows)
    table["rows"].push_back({{"difficulty", std::string(game::DifficultyLevelName(row.play.difficulty))},
                             {"level", row.play.level},
                             {"skill", shownSkill(row.skill)},
                             {"matches", row.matches},
                             {"wins", row.wins},
                             {"winRate", row.winRate()},
                             {"meanSeconds", row.meanSeconds},
                             {"meanScore", row.meanScore},
                             {"timeOuts", row.timeOuts},
                             {"timeOutShare", row.timeOutShare()}});
  out << table.dump(2) << "\n";
}

}  // namespace app
