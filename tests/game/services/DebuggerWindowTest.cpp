#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ImmediateGui.h"
#include "engine/SceneObject.h"
#include "game/services/DebuggerWindow.h"
#include "support/RuntimeTest.h"

namespace {

using engine::GuiRect;
using game::DebuggerWindow;

// Lays nothing out: it measures 10 pixels a character and 20 a line, can
// click the "X" button, and remembers what it was asked.
class RecordingGui : public engine::ImmediateGui {
 public:
  float widestLine(std::string_view text, const engine::TextStyle&) override {
    ++widthMeasures;
    std::size_t widest = 0;
    std::size_t start = 0;
    // Walks line by line; a line ends at the next newline or, when there is none, at the end of
    // the text. For "ab\ncde" the lengths are 2 and 3, so the result is 30. After the last line
    // start is one past the size, which ends the loop.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      widest = std::max(widest, end - start);
      start = end + 1;
    }
    return static_cast<float>(widest) * 10;
  }
  float heightAt(std::string_view text, float, const engine::TextStyle&) override {
    ++heightMeasures;
    // Counts newlines and not lines, which fits a log whose lines each end in one:
    // "first\nsecond\n" is 40 pixels high.
    return static_cast<float>(std::count(text.begin(), text.end(), '\n')) * 20;
  }
  GuiRect window(int id, GuiRect position, const std::function<void(int)>& contents) override {
    ++windows;
    // Runs the contents at once, so the buttons and labels inside are asked for before this call
    // returns.
    contents(id);
    return position;
  }
  // Clears the flag as it reads it, so one set flag clicks exactly one button.
  bool button(GuiRect, std::string_view) override { return std::exchange(clickButton, false); }
  engine::Vec2 beginScrollView(GuiRect, engine::Vec2 scroll, GuiRect) override { return scroll; }
  void endScrollView() override {}
  void label(GuiRect, std::string_view text, const engine::TextStyle&) override { labels.emplace_back(text); }
  void dragWindow(GuiRect) override {}

  int widthMeasures = 0;
  int heightMeasures = 0;
  int windows = 0;
  bool clickButton = false;
  std::vector<std::string> labels;
};

class DebuggerWindowTest : public testing_support::RuntimeTest {
 protected:
  // Starts a new runtime and runs one frame before handing out the window. The world owns the
  // window, so the reference must not be used after the window is destroyed or another one
  // started.
  DebuggerWindow& startWindow(engine::Size screen = {1080, 1920}, bool autoShow = true) {
    engine::RuntimeConfig settings = config();
    settings.screenSize = screen;
    start({{"Console",
            [this, autoShow](engine::World& world) {
              window_ = &world.createObject("DebuggerWindow").addComponent<DebuggerWindow>();
              window_->AutoShow = autoShow;
            }}},
          settings);
    stepFrames(1);
    return *window_;
  }
  void pass() { runtime().world().drawGui(gui); }

  RecordingGui gui;

 private:
  DebuggerWindow* window_ = nullptr;
};

TEST_F(DebuggerWindowTest, ItsRectanglesComeFromTheScreenSizeAtCreation) {
  struct Case {
    engine::Size screen;
    GuiRect position, closeButton, scrollView;
  };
  // In the first case the window is the lower half of the screen. The button has 24 pixels around
  // it, so the view starts at 24 + 96 + 24 = 144 and keeps 1080 - 24 = 1056 by 960 - 144 = 816.
  // The second case has the same build with 12 and 48.
  const Case cases[] = {
      {{1080, 1920}, {0, 960, 1080, 960}, {24, 24, 96, 96}, {24, 144, 1056, 816}},
      {{541, 961}, {0, 480, 541, 480}, {12, 12, 48, 48}, {12, 72, 529, 408}},  // half the height rounds down
  };
  for (const Case& c : cases) {
    const DebuggerWindow& window = startWindow(c.screen);
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    EXPECT_EQ(window.Position, c.position);
    EXPECT_EQ(window.CloseButton, c.closeButton);
    EXPECT_EQ(window.ScrollView, c.scrollView);
    // The content area starts out exactly as large as the view.
    EXPECT_EQ(window.RectView, (GuiRect{0, 0, c.scrollView.width, c.scrollView.height}));
    EXPECT_EQ(DebuggerWindow::Instance(), &window);
  }
}

TEST_F(DebuggerWindowTest, ALoggedLineIsShownAndOpensTheWindowOnlyWithAutoShow) {
  for (const bool autoShow : {true, false}) {
    SCOPED_TRACE(autoShow ? "AutoShow" : "no AutoShow");
    DebuggerWindow& window = startWindow({1080, 1920}, autoShow);
    engine::Log::write("first");
    engine::Log::write("second");
    EXPECT_EQ(window.DebuggerLog(), "first\nsecond\n");
    EXPECT_EQ(window.ShowWindow, autoShow);

    // With AutoShow the window is open already, and the key must leave it open; without it, the
    // key is what opens it.
    stepWithInput([](engine::Input& input) { input.keyDown(engine::Key::Menu); });
    EXPECT_TRUE(window.ShowWindow);
    // The recorder lives through both rounds, so the first window's label has to go before the
    // second is counted.
    gui.labels.clear();
    pass();
    ASSERT_EQ(gui.labels.size(), 1u);
    EXPECT_EQ(gui.labels[0], "first\nsecond\n");
  }
}

TEST_F(DebuggerWindowTest, TheSubscriptionEndsWithTheWindow) {
  DebuggerWindow& window = startWindow();
  runtime().world().destroy(window.object());
  stepFrames(1);
  EXPECT_EQ(DebuggerWindow::Instance(), nullptr);
  engine::Log::write("after");  // would reach a destroyed window
}

TEST_F(DebuggerWindowTest, AHiddenWindowIsLeftOutOfThePass) {
  DebuggerWindow& window = startWindow();
  // Opens the window through AutoShow, so the inactive object is the only reason left for it to be
  // skipped.
  engine::Log::write("shown");
  window.object().setActive(false);
  pass();
  EXPECT_EQ(gui.windows, 0);
  window.object().setActive(true);
  pass();
  EXPECT_EQ(gui.windows, 1);
}

TEST_F(DebuggerWindowTest, CloseClearsTheTextAndTheContentAreaNeverShrinks) {
  DebuggerWindow& window = startWindow();
  const std::string longLine(200, 'x');                       // 2000 pixels, wider than the view
  for (int i = 0; i < 50; ++i) engine::Log::write(longLine);  // 1000 pixels, taller than the view
  pass();
  const GuiRect grown = window.RectView;
  // The text measures 200 * 10 by 50 * 20 pixels and exceeds the view of 1056 by 816 in both
  // directions.
  EXPECT_EQ(grown, (GuiRect{0, 0, 2000, 1000}));

  gui.clickButton = true;
  pass();
  EXPECT_FALSE(window.ShowWindow);
  EXPECT_EQ(window.DebuggerLog(), "");
  // Another pass after the text is gone, to show that the empty log does not bring the area back
  // to the view's size.
  pass();
  EXPECT_EQ(window.RectView, grown);

  engine::Log::write("again");
  EXPECT_EQ(window.DebuggerLog(), "again\n");
  EXPECT_TRUE(window.ShowWindow);
}

TEST_F(DebuggerWindowTest, TheTextIsMeasuredAgainOnlyWhenItHasChanged) {
  startWindow();
  engine::Log::write("one");
  for (int i = 0; i < 3; ++i) pass();
  // Three passes over unchanged text share one measurement, though the window is drawn in each of
  // them.
  EXPECT_EQ(gui.widthMeasures, 1);
  EXPECT_EQ(gui.heightMeasures, 1);
  EXPECT_EQ(gui.windows, 3);

  engine::Log::write("two");
  pass();
  pass();
  // The counters run on from above, so 2 means a single new measurement for the two passes after
  // the second line.
  EXPECT_EQ(gui.widthMeasures, 2);
  EXPECT_EQ(gui.heightMeasures, 2);
}

}  // namespace
