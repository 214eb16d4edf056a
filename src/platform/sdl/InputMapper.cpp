/*
 * Turns SDL events into the engine's input events, with positions in the pixels the game is drawn
 * at. A mouse or finger position is first scaled to the renderer's target, then taken into the
 * viewport, then scaled to the drawn size. setGeometry supplies the sizes for these steps and has
 * to be called again when one changes, or positions come out wrong.
 */
#include "platform/sdl/InputMapper.h"

namespace sdl {

void InputMapper::setGeometry(engine::Size window, const LetterboxViewport& viewport,
                              std::optional<engine::Size> drawn) {
  // At least 1 each way, because fromWindow divides by these.
  window_ = {window.width > 0 ? window.width : 1, window.height > 0 ? window.height : 1};
  viewport_ = viewport;
  // Without a drawn size the viewport's own is used, and toDrawn then changes nothing.
  drawn_ = drawn.value_or(viewport.size());
}

// In a window 540 wide with a target 1080 wide, x = 270 becomes 540 before the viewport's offset
// is applied.
engine::Vec2 InputMapper::fromWindow(float x, float y) const {
  const engine::Size target = viewport_.target();
  return toDrawn(viewport_.toViewport({x * static_cast<float>(target.width) / static_cast<float>(window_.width),
                                       y * static_cast<float>(target.height) / static_cast<float>(window_.height)}));
}

// SDL gives touches as fractions of the window, so the target's size is enough and `window_` plays
// no part.
engine::Vec2 InputMapper::fromNormalised(float x, float y) const {
  const engine::Size target = viewport_.target();
  return toDrawn(viewport_.toViewport({x * static_cast<float>(target.width), y * static_cast<float>(target.height)}));
}

// A viewport 1440 wide with the game drawn 1080 wide turns x = 720 into 540.
engine::Vec2 InputMapper::toDrawn(engine::Vec2 viewportPixel) const {
  const engine::Size shown = viewport_.size();
  return {viewportPixel.x * static_cast<float>(drawn_.width) / static_cast<float>(shown.width),
          viewportPixel.y * static_cast<float>(drawn_.height) / static_cast<float>(shown.height)};
}

std::optional<engine::Key> InputMapper::keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: return engine::Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::Key::Escape;  // a phone's back button
    case SDLK_MENU:
    case SDLK_APPLICATION:                   // the PC keyboard's menu key
    case SDLK_F1: return engine::Key::Menu;  // for keyboards without one
    case SDLK_F11: return engine::Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Return;
    case SDLK_BACKQUOTE: return engine::Key::Backquote;
    default: return std::nullopt;
  }
}

std::optional<engine::InputEvent> InputMapper::translate(const SDL_Event& event) const {
  using Kind = engine::InputEvent::Kind;
  engine::InputEvent input;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      // SDL can also report a touch as a mouse event; the finger events below already carry it,
      // and it would count twice.
      if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
      input.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up;
      input.position = fromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
      return input;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      input.kind = Kind::Move;
      input.position = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return input;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      // The reverse case: a mouse reported as a touch, already handled as a mouse.
      if (finger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      input.kind = event.type == SDL_FINGERDOWN     ? Kind::FingerDown
                   : event.type == SDL_FINGERMOTION ? Kind::FingerMove
                                                    : Kind::FingerUp;
      input.finger = static_cast<int>(finger.fingerId);
      input.position = fromNormalised(finger.x, finger.y);
      return input;
    }
    case SDL_KEYDOWN: {
      // A key held down repeats this event; only the first press passes.
      if (event.key.repeat != 0) return std::nullopt;
      const auto key = keyOf(event.key.keysym.sym);
      if (!key) return std::nullopt;
      input.kind = Kind::Key;
      input.key = *key;
      return input;
    }
    default: return std::nullopt;
  }
}

}  // namespace sdl
