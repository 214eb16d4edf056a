// The immediate-mode interface pass: after the frame is drawn, every active
// component that draws one lays out its controls again, on top of the game.
// Rectangles are screen pixels, origin top-left, y growing downward; inside
// a window they are relative to the window, inside a scroll view to its
// content.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vec.h"

namespace engine {

struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend constexpr bool operator==(const GuiRect&, const GuiRect&) = default;
};

// A style made with no values is the pass's default label style.
struct TextStyle {
  float size = 28;  // pixels a line
  Color color{1, 1, 1, 1};
  friend constexpr bool operator==(const TextStyle&, const TextStyle&) = default;
};

class ImmediateGui {
 public:
  virtual ~ImmediateGui() = default;

  // The width of the text's widest line.
  virtual float widestLine(std::string_view text, const TextStyle& style) = 0;
  // The height of the text wrapped at `width`.
  virtual float heightAt(std::string_view text, float width, const TextStyle& style) = 0;

  // A window without a title at `position`, filled by `contents`; returns
  // where it stands now, since the player may drag it.
  virtual GuiRect window(int id, GuiRect position, const std::function<void(int id)>& contents) = 0;
  // True in the pass in which the button was clicked.
  virtual bool button(GuiRect rect, std::string_view label) = 0;
  // Shows `view` of the larger `content` from `scroll` on; returns the
  // scroll position after the player's scrolling.
  virtual Vec2 beginScrollView(GuiRect view, Vec2 scroll, GuiRect content) = 0;
  virtual void endScrollView() = 0;
  virtual void label(GuiRect rect, std::string_view text, const TextStyle& style) = 0;
  // Inside a window, after its controls: a press in `area` not taken by a
  // control drags the window.
  virtual void dragWindow(GuiRect area) = 0;
};

}  // namespace engine
