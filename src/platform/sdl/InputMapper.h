// Turns SDL's pointer, finger and key events into the game's input events,
// in viewport pixels. Mouse events that SDL makes up from touches are dropped
// (and the backend turns that synthesis off too), so one tap counts once.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/InputEvent.h"
#include "platform/sdl/LetterboxViewport.h"

namespace sdl {

class InputMapper {
 public:
  // `window` is in SDL's window coordinates, which mouse events use; the
  // viewport lies in the drawing target, which may have more pixels; the
  // game draws `drawn` pixels, scaled to fill the viewport.
  void setGeometry(engine::Size window, const LetterboxViewport& viewport, std::optional<engine::Size> drawn = {});

  // Nothing when the event is no input for the game; the frame is left 0.
  std::optional<engine::InputEvent> translate(const SDL_Event& event) const;

 private:
  static std::optional<engine::Key> keyOf(SDL_Keycode code);
  engine::Vec2 fromWindow(float x, float y) const;
  engine::Vec2 fromNormalised(float x, float y) const;
  engine::Vec2 toDrawn(engine::Vec2 viewportPixel) const;

  engine::Size window_{1, 1};
  LetterboxViewport viewport_{{1, 1}};
  engine::Size drawn_{1, 1};
};

}  // namespace sdl
