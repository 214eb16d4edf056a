/*
 * Writes finished rows either as aligned text, grouped by skill and then by human profile, or as
 * one JSON object. The table goes through the same rows again for each heading and picks those
 * that belong, while the JSON lists them all in the order given. Rates and means come from the
 * rows; only rounding and scaling for show happen here.
 */
#include "app/SimReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "game/model/Enumerations.h"

namespace app {
namespace {

// Skills are given in hundredths; a float's tail would only be noise.
double shownSkill(float skill) { return std::round(static_cast<double>(skill) * 100) / 100; }

std::string levelName(const PlayRequest& play) {
  return std::string(game::DifficultyLevelName(play.difficulty)) + " " + std::to_string(play.level);
}

// Text beyond 159 characters is cut. The arguments reach snprintf as they are, so strings must be
// passed as C strings and numbers must match the format.
std::string line(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

void writeSimTable(const SimPlan& plan, const std::vector<SimRow>& rows, std::ostream& out) {
  // The last seed shown is inclusive: a first seed of 5 with 20 seeds reads "seeds 5 to 24".
  out << "player model on the " << (plan.controlMode == 2 ? "aim bars" : "swipe arrow") << ", seeds " << plan.firstSeed
      << " to " << plan.firstSeed + plan.seeds - 1 << " for each level and skill\n";
  const auto section = [&](const std::string& heading, const auto& belongs) {
    out << "\n"
        << heading << "\n"
        << "level       won   win rate   mean length   mean score   timed out\n";
    for (const SimRow& row : rows) {
      if (!belongs(row)) continue;
      // Shares are fractions, so 0.65 prints as 65%. The temporary string behind c_str() lives
      // until this statement ends.
      out << line("%-9s %3d/%-3d %7.0f%% %11.1f s %12.0f %10.0f%%\n", levelName(row.play).c_str(), row.wins,
                  row.matches, row.winRate() * 100, row.meanSeconds, row.meanScore, row.timeOutShare() * 100);
    }
  };
  for (const float skill : plan.skills) {
    std::ostringstream heading;
    // As a double 0.7f is about 0.69999999; rounding to hundredths shows 0.7.
    heading << "skill " << shownSkill(skill);
    // Float equality is exact here: a row must carry the very value in plan.skills, or it appears
    // under no skill. A row with a human profile is kept out even when its skill matches.
    section(heading.str(), [&](const SimRow& row) { return row.human.empty() && row.skill == skill; });
  }
  for (const std::string& human : plan.humans)
    section("human " + human, [&](const SimRow& row) { return row.human == human; });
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
                             {"human", row.human},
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
