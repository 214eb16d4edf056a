#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

namespace {

struct Shown {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  // viewport pixels, origin bottom-left
  auto key() const { return std::tie(name, x, y, w, h); }
  bool operator<(const Shown& other) const { return key() < other.key(); }
  bool contains(const Shown& other) const {
    return other.x >= x && other.y >= y && other.x + other.w <= x + w && other.y + other.h <= y + h;
  }
  bool overlaps(const Shown& other) const {
    return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
  }
};

// What the trace says is shown now: every text and button of the overlay.
std::vector<Shown> shownNow(const std::vector<game_testing::TraceEvent>& events) {
  std::map<Shown, int> shown;
  for (const auto& event : events) {
    if (event.kind != "ui") continue;
    std::istringstream words(event.detail);
    std::string change;
    Shown item;
    words >> change >> item.name >> item.x >> item.y >> item.w >> item.h;
    shown[item] += change == "show" ? 1 : -1;
  }
  std::vector<Shown> now;
  for (const auto& [item, count] : shown)
    if (count > 0) now.push_back(item);
  return now;
}

class HudLayoutTest : public game_testing::GameTest {};

// Every rack size, and every opponent's name (level 1 to 5 of Hard has each
// name and the 15-cup rack on its last level). A caption inside its own
// button is not an overlap.
TEST_F(HudLayoutTest, TheMatchsTextsAndButtonsStayOnScreenAndApart) {
  for (const game::DifficultyLevel difficulty : {game::DifficultyLevel::Easy, game::DifficultyLevel::Hard}) {
    for (int level = 1; level <= 5; ++level) {
      events.clear();
      startMatch(difficulty, level);
      stepSeconds(1);
      const std::vector<Shown> shown = shownNow(events);
      SCOPED_TRACE(std::string(game::DifficultyLevelName(difficulty)) + " " + std::to_string(level));
      ASSERT_GE(shown.size(), 4u);
      for (const Shown& a : shown) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 1080 && a.y + a.h <= 1920) << a.name << " off screen";
        for (const Shown& b : shown) {
          if (&a < &b && a.overlaps(b) && !a.contains(b) && !b.contains(a))
            ADD_FAILURE() << a.name << " overlaps " << b.name;
        }
      }
    }
  }
}

}  // namespace
