/*
 * Plays four short matches in a row, two per control, and checks that the lesson's finger shows
 * until a throw and is remembered per control.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerSideTest.h"
#include "game/ui/FirstLesson.h"

using game::FirstLesson;

class FirstLessonTest : public game_testing::PlayerSideTest {};

// Matches one after the other on the one preferences store.
TEST_F(FirstLessonTest, ItShowsOncePerControlUntilTheFirstThrowAndNeverAgain) {
  const struct {
    // The order matters: the first two rows are first visits, and the last two rely on the throws
    // made in them.
    int mode;
    bool shows;
  } matches[] = {{kSwipe, true}, {kAimBars, true}, {kSwipe, false}, {kAimBars, false}};
  for (const auto& m : matches) {
    SCOPED_TRACE(m.mode);
    startMatchIn(m.mode, game::DifficultyLevel::Easy, 1);
    FirstLesson& lesson = *FirstLesson::Instance();
    ASSERT_EQ(lesson.showing(), m.shows);
    EXPECT_EQ(lesson.Finger->object().activeSelf(), m.shows && m.mode == kSwipe);
    EXPECT_EQ(lesson.TapFinger->object().activeSelf(), m.shows && m.mode == kAimBars);
    stepSeconds(2);  // it goes on until the throw
    EXPECT_EQ(lesson.showing(), m.shows);

    player().ThrowBall({0, 4, -1});
    EXPECT_FALSE(lesson.showing());
    EXPECT_FALSE(lesson.Finger->object().activeSelf() || lesson.TapFinger->object().activeSelf());
    EXPECT_TRUE(FirstLesson::Seen(player().aimControl));
    // After the first swipe match this must still be false, as that lesson is not the bars' one;
    // from the second match on it is true.
    EXPECT_EQ(FirstLesson::Seen(game::ControlArrow::ProcessBar), m.mode == kAimBars || !m.shows);
  }
}
