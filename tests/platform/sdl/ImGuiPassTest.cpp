// The log console drawn offscreen through the window's drawing code, and
// worked by the game's pointer as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Failure.h"
#include "engine/SceneObject.h"
#include "game/services/DebuggerWindow.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "support/RuntimeTest.h"

namespace {

using engine::RgbPixel;
using engine::Vec2;

constexpr engine::Size kSurface{400, 480};  // a 270 x 480 viewport between margins
constexpr engine::Size kViewport{270, 480};
// The camera's 0.8, 0.2, 0.2 from SetUp, each times 255.
constexpr RgbPixel kBackground{204, 51, 51};
constexpr RgbPixel kPanel{47, 35, 48};  // the console's ink at 88% over the background

// Allows 4 levels a channel, as blending and rounding need not hit the exact value.
bool near(RgbPixel a, RgbPixel b) {
  return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

// Fails in the middle of its window.
class ThrowingWindow : public engine::ComponentOf<ThrowingWindow> {
 protected:
  void onGui(engine::ImmediateGui& gui) override {
    // Throws with both the window and its scroll view begun and neither ended, which is the state
    // the drawing pass has to recover from.
    gui.window(7, {0, 0, 100, 100}, [&gui](int) {
      gui.beginScrollView({0, 0, 50, 50}, {0, 0}, {0, 0, 80, 80});
      throw std::runtime_error("broken");
    });
  }
};

class ImGuiPassTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    engine::RuntimeConfig settings = config();
    // The game's screen is the viewport, not the wider surface, so one pixel of GUI space is one
    // pixel of the image that frame() returns.
    settings.screenSize = kViewport;
    start({{"Console",
            [this](engine::World& world) {
              engine::SceneObject& eye = world.createObject("Main Camera");
              eye.setTag("MainCamera");
              eye.addComponent<engine::Camera>().background = {0.8f, 0.2f, 0.2f, 1};
              console = &world.createObject("DebuggerWindow").addComponent<game::DebuggerWindow>();
            }}},
          settings);
  }

  // One frame with its pointer input, drawn; returns the viewport.
  template <class Feed>
  engine::RgbImage frame(Feed feed) {
    // The step takes in the input before the scene is drawn, so the GUI is drawn with this frame's
    // pointer.
    stepWithInput(feed);
    EXPECT_TRUE(canvas.draw(runtime().world()));
    return *canvas.read();
  }
  engine::RgbImage frame() {
    return frame([](engine::Input&) {});
  }

  // A point of the window, from its top-left corner, as the game's pointer
  // gives it (from the viewport's bottom-left).
  Vec2 inWindow(float x, float y) const {
    // GUI rows count down from the top and the pointer counts up from the bottom: with the window
    // at y = 240, a point 10 below its top edge becomes 480 - 250 = 230.
    return {console->Position.x + x, static_cast<float>(kViewport.height) - (console->Position.y + y)};
  }

  sdl::OffscreenCanvas canvas{kSurface};
  game::DebuggerWindow* console = nullptr;
};

TEST_F(ImGuiPassTest, TheOpenConsoleCoversTheLowerHalfOfTheViewportAndItsXClosesAndClearsIt) {
  // Nothing here sets ShowWindow; the logged line is expected to open the console by itself.
  engine::Log::write("hello");
  const engine::RgbImage open = frame();
  ASSERT_TRUE(console->ShowWindow);
  EXPECT_TRUE(near(open.at(265, 460), kPanel)) << "the window's far corner";
  EXPECT_TRUE(near(open.at(1, 460), kPanel)) << "the window reaches the left edge";
  EXPECT_TRUE(near(open.at(265, 200), kBackground)) << "above the window";

  const Vec2 close = inWindow(console->CloseButton.x + console->CloseButton.width / 2,
                              console->CloseButton.y + console->CloseButton.height / 2);
  frame([&](engine::Input& input) { input.pointerDown(close); });
  // The press and the release get a frame each, so that the button sees both, in order and at the
  // same point.
  frame([&](engine::Input& input) { input.pointerUp(close); });
  EXPECT_FALSE(console->ShowWindow);
  EXPECT_EQ(console->DebuggerLog(), "");
  EXPECT_TRUE(near(frame().at(265, 460), kBackground));
}

TEST_F(ImGuiPassTest, APressOnTheWindowDragsIt) {
  console->ShowWindow = true;
  frame();
  const engine::GuiRect before = console->Position;
  const Vec2 grip = inWindow(150, 150);
  frame([&](engine::Input& input) { input.pointerDown(grip); });
  // The pointer moves 5 left and 100 up; as GUI rows count downwards, the window's y must fall by
  // 100.
  frame([&](engine::Input& input) { input.pointerMove(grip + Vec2{-5, 100}); });
  frame([&](engine::Input& input) { input.pointerUp(grip + Vec2{-5, 100}); });
  EXPECT_EQ(console->Position, (engine::GuiRect{before.x - 5, before.y - 100, before.width, before.height}));
}

TEST_F(ImGuiPassTest, AComponentThatFailsInsideItsWindowIsReportedAndTheFrameIsStillDrawn) {
  std::vector<std::string> failures;
  engine::FailureHandler previous = engine::setFailureHandler(
      [&failures](std::string_view where, std::string_view) { failures.emplace_back(where); });
  runtime().world().createObject("Thrower").addComponent<ThrowingWindow>();
  engine::Log::write("hello");
  const engine::RgbImage drawn = frame();
  // Put back before the assertions, since a failed ASSERT leaves the test at once and the handler
  // refers to the local failures list.
  engine::setFailureHandler(std::move(previous));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("onGui"), std::string::npos);
  EXPECT_TRUE(near(drawn.at(265, 460), kPanel)) << "the console after it";
}

}  // namespace
