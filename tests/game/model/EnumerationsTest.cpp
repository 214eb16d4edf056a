/*
 * Checks that the four conversions between a ControlArrow, its stored number and its name agree in
 * both directions, and what the two reverse conversions give for input that belongs to no control.
 */
#include "game/model/Enumerations.h"

#include <gtest/gtest.h>

namespace {

using game::ControlArrow;

TEST(EnumerationsTest, EachControlHasOneStoredValueAndOneName) {
  const struct {
    ControlArrow control;
    int stored;
    const char* name;
  } cases[] = {{ControlArrow::Nomarl, 1, "swipe"}, {ControlArrow::ProcessBar, 2, "bars"}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::ControlStoredValue(c.control), c.stored) << c.name;
    EXPECT_EQ(game::ControlArrowFromStored(c.stored), c.control) << c.name;
    EXPECT_EQ(game::ControlArrowName(c.control), c.name);
    EXPECT_EQ(game::ControlArrowFromName(c.name), c.control) << c.name;
  }
}

TEST(EnumerationsTest, AnyOtherStoredValueIsTheSwipeArrowAndAnyOtherNameNoControl) {
  for (int stored : {0, 3, -2}) EXPECT_EQ(game::ControlArrowFromStored(stored), ControlArrow::Nomarl) << stored;
  // Names match exactly: a capital letter, a trailing space or a stored number written as text
  // finds no control.
  for (const char* name : {"", "Bars", "swipe ", "1"})
    EXPECT_EQ(game::ControlArrowFromName(name), std::nullopt) << name;
}

}  // namespace
