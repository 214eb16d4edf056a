/*
 * Converts enumerators to the fixed words and numbers used outside the code, and some of them
 * back. The reverse look-ups compare against the forward functions, so each spelling stands in one
 * place. The functions keep no state.
 */
#include "game/model/Enumerations.h"

namespace game {

std::string_view DifficultyLevelName(DifficultyLevel level) {
  switch (level) {
    case DifficultyLevel::Easy: return "Easy";
    case DifficultyLevel::Medium: return "Medium";
    case DifficultyLevel::Hard: return "Hard";
  }
  // Reached by a number cast to the enumeration that matches no enumerator.
  return "?";
}

std::optional<DifficultyLevel> DifficultyLevelFromName(std::string_view name) {
  // Tries the real levels only, so the text "?" finds none. The comparison is case-sensitive:
  // "easy" finds none either.
  for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard})
    if (DifficultyLevelName(level) == name) return level;
  return std::nullopt;
}

int ControlStoredValue(ControlArrow control) { return control == ControlArrow::ProcessBar ? 2 : 1; }

ControlArrow ControlArrowFromStored(int stored) {
  // Compares with the stored number instead of casting, as the two differ: `ProcessBar` is 1 in
  // the enumeration but 2 in the preferences, where 1 means `Nomarl`.
  return stored == ControlStoredValue(ControlArrow::ProcessBar) ? ControlArrow::ProcessBar : ControlArrow::Nomarl;
}

std::string_view ControlArrowName(ControlArrow control) {
  return control == ControlArrow::ProcessBar ? "bars" : "swipe";
}

std::optional<ControlArrow> ControlArrowFromName(std::string_view name) {
  for (ControlArrow control : {ControlArrow::Nomarl, ControlArrow::ProcessBar})
    if (ControlArrowName(control) == name) return control;
  return std::nullopt;
}

std::string_view GameFinishName(GameFinish state) {
  switch (state) {
    case GameFinish::None: return "None";
    case GameFinish::Lose: return "Lose";
    case GameFinish::Victory: return "Victory";
    case GameFinish::RunEnless: return "RunEnless";
    case GameFinish::Pause: return "Pause";
  }
  return "?";
}

std::string_view ItemsTypeName(ItemsType type) {
  switch (type) {
    case ItemsType::OneMoreShot: return "OneMoreShot";
    case ItemsType::Glasses: return "Glasses";
    case ItemsType::SoberUp: return "SoberUp";
    case ItemsType::SpikedCup: return "SpikedCup";
    case ItemsType::None: return "None";
  }
  return "?";
}

}  // namespace game
