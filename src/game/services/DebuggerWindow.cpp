/*
 * Log lines arrive through the subscription taken in onCreate and are appended to one string, and
 * every change of that string raises logRevision_. Each GUI pass first measures the text, if its
 * revision or style has changed, and then draws the window, if it is open. Drawing and hitTest
 * share ShowWindow and Position, so the area that takes presses follows the window when it is
 * moved.
 */
#include "game/services/DebuggerWindow.h"

#include <limits>
#include <utility>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void DebuggerWindow::DebuggerLog(std::string text) {
  Log = std::move(text);
  ++logRevision_;
}

void DebuggerWindow::HandleLog(std::string_view logString) {
  Log.append(logString);
  Log.push_back('\n');
  ++logRevision_;
  if (AutoShow) ShowWindow = true;
}

void DebuggerWindow::onCreate() {
  instance_ = *this;
  subscription_.held.emplace([this](std::string_view line) { HandleLog(line); });

  const engine::Size screen = runtime().application().screenSize();
  const auto width = static_cast<float>(screen.width);
  const auto halfHeight = static_cast<float>(screen.height / 2);
  // On a 1080 by 1920 screen the window is {0, 960, 1080, 960}. The close button is then 96 wide
  // with a margin of 24, and the scroll view starts 144 down, 1056 wide and 816 high.
  Position = {0, halfHeight, width, halfHeight};
  const float closeSide = Position.height / 10;
  const float margin = closeSide / 4;
  CloseButton = {margin, margin, closeSide, closeSide};
  const float below = closeSide + 2 * margin;
  ScrollView = {margin, below, Position.width - margin, Position.height - below};
  RectView = {0, 0, ScrollView.width, ScrollView.height};
  ScrollPos = {0, 0};
}

// The window's rectangle is in screen pixels from the top; presses come from the bottom.
bool DebuggerWindow::hitTest(engine::Vec2 pixel) const {
  if (!ShowWindow) return false;
  // With a screen 1920 high, a press at y = 300 lies 1620 from the top, inside the initial
  // window's 960 to 1920.
  const float fromTop = static_cast<float>(runtime().application().screenSize().height) - pixel.y;
  return pixel.x >= Position.x && pixel.x < Position.x + Position.width && fromTop >= Position.y &&
         fromTop < Position.y + Position.height;
}

int DebuggerWindow::pointerOrder() const { return std::numeric_limits<int>::max(); }

void DebuggerWindow::onUpdate() {
  if (runtime().input().keyPressed(OpenKey)) ShowWindow = true;
}

void DebuggerWindow::onGui(engine::ImmediateGui& gui) {
  MeasureLog(gui);
  if (ShowWindow) Position = gui.window(kWindowId, Position, [this, &gui](int) { DrawWindow(gui); });
}

void DebuggerWindow::MeasureLog(engine::ImmediateGui& gui) {
  const Measured now{logRevision_, TextStyle};
  // An empty measured_ equals no value, so the first pass measures even an empty log.
  if (measured_ == now) return;
  measured_ = now;
  const float widest = gui.widestLine(Log, TextStyle);
  const float height = gui.heightAt(Log, widest, engine::TextStyle{});
  if (widest > RectView.width) RectView.width = widest;
  if (height >= RectView.height) RectView.height = height;
}

void DebuggerWindow::DrawWindow(engine::ImmediateGui& gui) {
  if (gui.button(CloseButton, "X")) {
    ShowWindow = false;
    // Clearing through DebuggerLog raises the revision, so the next pass measures the empty text;
    // RectView still keeps the size it had reached.
    DebuggerLog({});
  }
  ScrollPos = gui.beginScrollView(ScrollView, ScrollPos, RectView);
  gui.label(RectView, Log, TextStyle);
  gui.endScrollView();
  gui.dragWindow({0, 0, 10000, 10000});
}

}  // namespace game
