// A backend that draws only changed frames: every way the picture can
// change makes the next frame drawn, and a still scene draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;

namespace {

// Borrowed pointers to the parts a change may touch. They belong to the scene that build() just
// started, so take a new StillScene from each build().
struct StillScene {
  engine::Runtime* runtime = nullptr;
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::UiImage* panel = nullptr;
  engine::TextLabel* label = nullptr;
};

// Makes a new Sprite object on each call, so "another picture" differs from the first in both
// pointer and file name.
std::shared_ptr<const engine::Sprite> picture(const char* file) {
  return std::make_shared<const engine::Sprite>(engine::Sprite{file, {10, 10}});
}

struct Change {
  const char* what;
  std::function<void(StillScene&)> make;
};

// Some entries go through setters and others assign public fields directly; both must lead to a
// draw. A new way to alter the picture needs an entry here. Each entry should make one change that
// shows in the very next frame, as the test steps just once after it.
const Change kChanges[] = {
    {"a moved sprite",
     [](StillScene& s) {
       s.sprite->object().setLocalPosition({0, 0.5f, 0});
     }},
    {"a turned sprite", [](StillScene& s) { s.sprite->object().setLocalRotation(3); }},
    {"a grown sprite",
     [](StillScene& s) {
       s.sprite->object().setLocalScale({2, 2, 1});
     }},
    {"a hidden sprite", [](StillScene& s) { s.sprite->object().setActive(false); }},
    {"a disabled sprite", [](StillScene& s) { s.sprite->enabled = false; }},
    {"another picture", [](StillScene& s) { s.sprite->sprite = picture("other.svg"); }},
    {"a faded sprite", [](StillScene& s) { s.sprite->color.a = 0.5f; }},
    {"a reordered sprite", [](StillScene& s) { s.sprite->sortingOrder = 4; }},
    {"a moved camera",
     [](StillScene& s) {
       s.camera->object().setLocalPosition({0, 1, -10});
     }},
    {"a zoomed camera", [](StillScene& s) { s.camera->fieldOfView = 40; }},
    {"another background", [](StillScene& s) { s.camera->background.g = 1; }},
    {"a resized panel", [](StillScene& s) { s.panel->size.x = 300; }},
    {"a re-anchored panel", [](StillScene& s) { s.panel->anchor.y = 0.2f; }},
    {"a filled panel", [](StillScene& s) { s.panel->fillAmount = 0.5f; }},
    {"a hidden panel", [](StillScene& s) { s.panel->object().setActive(false); }},
    {"a re-texted label", [](StillScene& s) { s.label->setText("2"); }},
    {"a recoloured label", [](StillScene& s) { s.label->color.r = 0; }},
    {"a larger font", [](StillScene& s) { s.label->fontSize = 80; }},
    {"an outline", [](StillScene& s) { s.label->outline = 2; }},
    {"a running tween",
     [](StillScene& s) {
       // The callback runs in frames after this lambda has returned, so it captures the object's
       // pointer by value and not the reference `s`.
       engine::SceneObject* moved = &s.label->object();
       s.runtime->tweens().tweenValue(0, 1, 1, [moved](float x) { moved->setLocalPosition({x, 0, 0}); });
     }},
    {"a resize",
     [](StillScene& s) {
       s.runtime->application().setScreenSize({540, 960});
     }},
    {"a focus loss", [](StillScene& s) { s.runtime->application().noteFocusLost(); }},
    {"a logged line", [](StillScene&) { engine::Log::write("shown by the console"); }},
    {"a backend's request", [](StillScene& s) { s.runtime->redrawNextFrame(); }},
};

class FrameChangesTest : public testing_support::RuntimeTest {
 protected:
  // Starts a scene with a camera, a sprite and a label inside a panel on a canvas, then installs a
  // draw pass that merely counts. The builder fills `scene` by reference before start() returns,
  // which is why the pointers can be handed back by value.
  StillScene build() {
    StillScene scene;
    start([&](engine::World& world) {
      SceneObject& eye = world.createObject("camera");
      eye.setTag("MainCamera");
      scene.camera = &eye.addComponent<engine::Camera>();
      scene.sprite = &world.createObject("cup").addComponent<engine::SpriteRenderer>();
      scene.sprite->sprite = picture("cup.svg");
      SceneObject& canvas = world.createObject("canvas");
      canvas.addComponent<engine::UiCanvas>();
      SceneObject& panel = world.createObject("panel", &canvas);
      scene.panel = &panel.addComponent<engine::UiImage>();
      scene.label = &world.createObject("label", &panel).addComponent<engine::TextLabel>();
      scene.label->setText("1");
    });
    scene.runtime = &runtime();
    // With WhenChanged the pass is called just for frames that need drawing, so `draws` counts
    // drawn frames and not steps.
    runtime().setDrawPass([this] { ++draws; }, engine::Runtime::Redraw::WhenChanged);
    return scene;
  }

  int draws = 0;
};

TEST_F(FrameChangesTest, AStillSceneIsDrawnOnceAndAnEventAgain) {
  build();
  stepFrames(30);
  EXPECT_EQ(draws, 1);
  // Nothing in the scene reacts to this move: input alone is enough for one more draw, and the 30
  // frames after it add none.
  stepWithInput([](engine::Input& input) { input.pointerMove({5, 5}); });
  stepFrames(30);
  EXPECT_EQ(draws, 2);
}

TEST_F(FrameChangesTest, EveryChangeOfThePictureIsDrawn) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    // The fixture's counter outlives each scene, so it is cleared before the next one is built.
    draws = 0;
    StillScene scene = build();
    stepFrames(2);
    // The first frame draws and the second must not. Without this check, a scene that redraws by
    // itself would make every change seem to work.
    ASSERT_EQ(draws, 1);
    change.make(scene);
    stepFrames(1);
    EXPECT_EQ(draws, 2);
  }
}

}  // namespace
