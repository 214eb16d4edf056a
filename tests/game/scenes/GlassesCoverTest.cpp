#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "engine/World.h"
#include "game/support/GameTest.h"

namespace {

class GlassesCoverTest : public game_testing::GameTest {};

// Every piece of the match's HUD is drawn under the cover, the same way;
// the aim arrow and the pause button are drawn over it.
TEST_F(GlassesCoverTest, TheCoverHidesTheWholeHudButNotTheAimOrThePauseButton) {
  startMatch(game::DifficultyLevel::Easy, 1);
  std::map<std::string, int> order;
  for (engine::Component* component : runtime().world().components())
    if (const auto* element = dynamic_cast<const engine::UiElement*>(component))
      order.try_emplace(element->object().name(), element->pointerOrder());
  ASSERT_TRUE(order.contains("Cover"));
  const int cover = order["Cover"];
  const struct {
    const char* name;
    bool over;
  } cases[] = {
      {"PlayerToxic", false}, {"PlayerToxicCaption", false},
      {"PlayerFace", false},  {"EnemyToxic", false},
      {"EnemyFace", false},   {"Score", false},
      {"timeRun", false},     {"level", false},
      {"TurnYours", false},   {"TurnTheirs", false},
      {"Still", true},        {"BtnSetting", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(order.contains(c.name));
    EXPECT_EQ(order[c.name] > cover, c.over);
  }
}

}  // namespace
