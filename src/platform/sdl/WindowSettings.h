// What the command line (or the page's address) decides about the window.
#pragma once

#include "engine/Runtime.h"
#include "engine/Vec.h"

namespace sdl {

struct WindowSettings {
  static constexpr engine::Size kFirstSize{540, 960};     // window coordinates
  static constexpr engine::Size kDrawingCap{1080, 1920};  // pixels: a phone's screen

  engine::Size firstSize = kFirstSize;
  // The largest game area drawn; a larger viewport shows it scaled up.
  engine::Size drawingCap = kDrawingCap;
  // The game drawn at exactly the cap, scaled to the window: a watched
  // replay's viewport, which its recorded events and layout assume.
  bool exactDrawing = false;
  // Every frame, for a look at whether a stale picture comes from skipping.
  engine::Runtime::Redraw redraw = engine::Runtime::Redraw::WhenChanged;
  // Frames at 60 a second; without, each as soon as the last is done (but
  // for held ones), and only one in ten drawn, for a match no one watches
  // at its pace (a player model's). The page's frames are the browser's.
  bool paced = true;
};

}  // namespace sdl
