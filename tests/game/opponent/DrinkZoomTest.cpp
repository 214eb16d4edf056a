/*
 * Runs the camera sequence of a drink at levels 1 to 5 and stops once the Drinking animation has
 * reached 0.8 s. The head and cup of the posed figure are then turned into screen boxes and
 * compared with the boxes of the shown UI and of four named pictures. Each box is in whole
 * viewport pixels, so they can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/SkeletalFigure.h"
#include "engine/Trigonometry.h"
#include "engine/UiElement.h"
#include "engine/World.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/opponent/EnemyController.h"
#include "game/support/ShownUi.h"
#include "platform/sdl/FigurePlacement.h"

namespace {

// The projection of the parts and the bounds check on the head both use this size, so the two must
// stay the same.
constexpr engine::Size kScreen{1080, 1920};

// The box around a part as drawn, turned, on the screen, in viewport pixels
// from the bottom left.
game_testing::Shown onScreen(const engine::SkeletalFigure& figure, const engine::PosedPart& part) {
  const engine::SceneObject& object = figure.object();
  const engine::Vec3 origin = object.position();
  const sdl::PlacedPart placed = sdl::placePart(part, {origin.x, origin.y}, object.lossyScale(), object.rotation());
  const engine::CosSin turn = engine::cosSinOfDegrees(placed.rotation);
  // Each side of the turned part adds its share along both axes. A part 2 wide and 4 high, turned
  // by 90 degrees, gets a half width of 1 * 0 + 2 * 1 = 2 and a half height of 1. The absolute
  // values keep a negative sine or cosine from shrinking the box.
  const float halfWidth = std::abs(placed.size.x / 2 * turn.cos) + std::abs(placed.size.y / 2 * turn.sin);
  const float halfHeight = std::abs(placed.size.x / 2 * turn.sin) + std::abs(placed.size.y / 2 * turn.cos);
  const engine::Camera& camera = *engine::Camera::main();
  const engine::Vec3 low =
      camera.worldToScreenPoint({placed.centre.x - halfWidth, placed.centre.y - halfHeight, origin.z}, kScreen);
  const engine::Vec3 high =
      camera.worldToScreenPoint({placed.centre.x + halfWidth, placed.centre.y + halfHeight, origin.z}, kScreen);
  return {part.sprite->file.stem().string(), static_cast<int>(low.x), static_cast<int>(low.y),
          static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
}

class DrinkZoomTest : public game_testing::GameTest {};

// At the height of every opponent's drink, under the camera's full zoom: his
// head clear of every text, button and HUD picture, the cup at his mouth, not
// his eyes.
TEST_F(DrinkZoomTest, TheZoomShowsTheDrinkingFaceWholeAndClearOfTheHud) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    // Dropped before the match starts, so that shownNow below reads no events of the level before.
    events.clear();
    startMatch(game::DifficultyLevel::Easy, level);
    game::PagePlayController& match = *game::PagePlayController::Instance();
    match.startSequence(match.FadeOutCameraAndMovePosition(game::kNoCup));
    const engine::SkeletalFigure& figure = *match.Enemy->skeletonAnimation;
    // The bound lets a drink that never starts end in the assertion below instead of an endless
    // loop.
    for (int frame = 0; frame < 600; ++frame) {
      if (figure.animationName() == "Drinking" && figure.animationTime() >= 0.8f) break;
      stepFrames(1);
    }
    ASSERT_EQ(figure.animationName(), "Drinking");
    game_testing::Shown head;
    game_testing::Shown cup;
    for (const engine::PosedPart& part : figure.pose()) {
      // A part without a sprite has no file to tell it by.
      if (!part.sprite) continue;
      if (part.sprite->file.stem() == "Head") head = onScreen(figure, part);
      if (part.sprite->file.stem() == "RedCup") cup = onScreen(figure, part);
    }
    ASSERT_GT(head.h, 0);
    EXPECT_TRUE(head.x >= 0 && head.x + head.w <= kScreen.width && head.y + head.h <= kScreen.height);
    for (const game_testing::Shown& shown : game_testing::shownNow(events))
      EXPECT_FALSE(head.overlaps(shown)) << "the head runs under " << shown.name;
    for (const char* picture : {"EnemyToxic", "EnemyFace", "PlayerToxic", "PlayerFace"}) {
      const engine::UiElement* element = nullptr;
      // A component with the right name that is no UiElement leaves the element null, so the
      // search goes on to the next one.
      for (engine::Component* component : runtime().world().components())
        if (component != nullptr && component->object().name() == picture &&
            (element = dynamic_cast<engine::UiElement*>(component)))
          break;
      ASSERT_NE(element, nullptr) << picture;
      const engine::UiRectangle box = element->rectangle();
      const float perUnit = engine::UiElement::pixelsPerUnit();
      const game_testing::Shown shown{picture, static_cast<int>(box.min.x * perUnit),
                                      static_cast<int>(box.min.y * perUnit),
                                      static_cast<int>((box.max.x - box.min.x) * perUnit),
                                      static_cast<int>((box.max.y - box.min.y) * perUnit)};
      EXPECT_FALSE(head.overlaps(shown)) << "the head runs under " << picture;
    }
    // His eyes are 56 % of the way up his head.
    EXPECT_LT(cup.y + cup.h, head.y + head.h * 56 / 100) << "the cup covers his eyes";
  }
}

}  // namespace
