// Presses from the window, through the viewport mapping, onto elements of
// the screen overlay: the topmost element under the pointer gets the down,
// the element that got it gets the up wherever the pointer is, and a click
// only when the pointer is lifted over it.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "platform/sdl/InputMapper.h"
#include "support/RuntimeTest.h"

namespace {

class JournalingHandler : public engine::ComponentOf<JournalingHandler>, public engine::PointerHandler {
 public:
  explicit JournalingHandler(testing_support::Journal& journal) : journal_(&journal) {}
  void onPointerDown(const engine::PointerEvent&) override { record("down"); }
  void onPointerUp(const engine::PointerEvent&) override { record("up"); }
  void onPointerClick(const engine::PointerEvent&) override { record("click"); }

 private:
  void record(const char* what) { journal_->push_back(object().name() + "." + what); }
  testing_support::Journal* journal_;
};

class ScreenElementPointerTest : public testing_support::RuntimeTest {
 protected:
  // A 1000 x 900 window: the 506 x 900 viewport starts at x = 247. "Back"
  // spans window x 297..547, "Front" (drawn later, on top) 447..697, both
  // over window y 350..550.
  void SetUp() override {
    const sdl::LetterboxViewport viewport({1000, 900});
    mapper.setGeometry({1000, 900}, viewport);
    start([this](engine::World& world) {
      engine::SceneObject& canvas = world.createObject("Canvas");
      canvas.addComponent<engine::UiCanvas>();
      addElement(world, canvas, "Back", 50);
      addElement(world, canvas, "Front", 200);
    });
    runtime().application().setScreenSize(viewport.size());
  }

  void addElement(engine::World& world, engine::SceneObject& canvas, const char* name, float leftPixel) {
    const float perUnit = 900.0f / 1920.0f;
    auto& element = world.createObject(name, &canvas).addComponent<engine::UiImage>();
    element.anchor = {0, 0};
    element.pivot = {0, 0};
    element.size = {250 / perUnit, 200 / perUnit};
    element.object().setLocalPosition({leftPixel / perUnit, 350 / perUnit, 0});
    element.object().addComponent<JournalingHandler>(journal);
  }

  // One frame whose input is one mouse event at a window pixel.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    stepWithInput([&](engine::Input& input) {
      if (const auto translated = mapper.translate(event))
        engine::applyInputEvent(*translated, input, runtime().application());
    });
  }

  sdl::InputMapper mapper;
};

TEST_F(ScreenElementPointerTest, TheTopmostElementGetsTheDownAndALiftOverItClicks) {
  mouse(SDL_MOUSEBUTTONDOWN, 500, 450);  // where both overlap
  mouse(SDL_MOUSEBUTTONUP, 510, 460);
  EXPECT_EQ(journal, (testing_support::Journal{"Front.down", "Front.up", "Front.click"}));
}

TEST_F(ScreenElementPointerTest, PressedThenDraggedOffAndLiftedItGetsTheUpButNoClick) {
  struct Case {
    const char* liftedOver;
    int x;
  };
  for (const Case& each : {Case{"nothing", 900}, Case{"the other element", 320}, Case{"a margin", 100}}) {
    journal.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 650, 450);
    mouse(SDL_MOUSEMOTION, each.x, 450);
    mouse(SDL_MOUSEBUTTONUP, each.x, 450);
    EXPECT_EQ(journal, (testing_support::Journal{"Front.down", "Front.up"})) << each.liftedOver;
  }
}

}  // namespace
