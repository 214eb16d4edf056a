#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "game/scenes/MenuScene.h"
#include "game/support/GameTest.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"

namespace {

class ButtonFaceTest : public game_testing::GameTest {};

engine::UiRectangle boxOf(const engine::SceneObject& object) {
  return object.getComponent<engine::UiElement>()->rectangle();
}

bool inside(const engine::UiRectangle& inner, const engine::UiRectangle& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// A caption beside an icon, an icon alone, a caption alone: each inside its
// face, the icon clear of the caption, and both go down with the pressed face
// and back up when it is let go.
TEST_F(ButtonFaceTest, ContentSitsOnTheFaceAndSinksWithIt) {
  start(game::buildMenuScene);
  stepFrames(1);
  game::PageMenuController& menu = *game::PageMenuController::Instance();
  menu.Rule->setActive(false);
  menu.popUpSetting->OnShow();
  stepFrames(1);
  for (game::UIButton* button : {menu.btnLeaderBoard.get(), menu.popUpSetting->Close.get(), menu.btnStart.get()}) {
    engine::SceneObject& face = button->object();
    SCOPED_TRACE(face.name());
    ASSERT_GE(face.childCount(), 1);
    for (int i = 0; i < face.childCount(); ++i) EXPECT_TRUE(inside(boxOf(*face.child(i)), boxOf(face)));
    if (face.childCount() == 2) {
      EXPECT_LE(boxOf(*face.child(1)).max.x, boxOf(*face.child(0)).min.x) << "the icon stands left of the caption";
    }
    EXPECT_GT(button->pressedSink, 0);
    const engine::Vec3 rest = face.child(0)->localPosition();
    button->onPointerDown({});
    EXPECT_FLOAT_EQ(face.child(0)->localPosition().y, rest.y - button->pressedSink);
    button->onPointerUp({});
    EXPECT_EQ(face.child(0)->localPosition(), rest);
  }
}

}  // namespace
