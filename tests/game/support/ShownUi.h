// What the overlay shows now, from the trace's ui lines: every text and
// button, by name and rectangle.
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/support/GameTest.h"

namespace game_testing {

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
inline std::vector<Shown> shownNow(const std::vector<TraceEvent>& events) {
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

// Where a finger taps the shown item named `name`.
inline std::optional<engine::Vec2> middleOfShown(const std::vector<TraceEvent>& events, const std::string& name) {
  for (const Shown& item : shownNow(events))
    if (item.name == name)
      return engine::Vec2{static_cast<float>(item.x + item.w / 2), static_cast<float>(item.y + item.h / 2)};
  return std::nullopt;
}

}  // namespace game_testing
