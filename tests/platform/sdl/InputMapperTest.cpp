/*
 * Builds SDL events by hand and checks the pointer, touch and key state they lead to. Each event
 * goes through the mapper, which turns it into an input event or rejects it, and then through
 * applyInputEvent into Input. Positions depend on the geometry the mapper was last given: window
 * size, letterboxed viewport and, optionally, the game's own size. No window is opened.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "platform/sdl/InputMapper.h"

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, so 0.5 is the middle whatever its size;
// touchId 1 is an ordinary touch device here.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event keyDown(SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  return event;
}

class InputMapperTest : public ::testing::Test {
 protected:
  // A 1000 x 900 window: the viewport is 506 x 900 from x = 247.
  InputMapperTest() { mapper.setGeometry({1000, 900}, sdl::LetterboxViewport({1000, 900})); }
  // Feeds what the event turns into as the window does; false when it is no input.
  bool handle(const SDL_Event& event) {
    const auto translated = mapper.translate(event);
    if (translated) engine::applyInputEvent(*translated, input, application);
    return translated.has_value();
  }
  sdl::InputMapper mapper;
  engine::Input input;
  engine::Application application{{}};
};

TEST_F(InputMapperTest, TheMouseIsMappedIntoTheViewportOfAWindowOfAnotherShape) {
  handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 450));
  EXPECT_TRUE(input.pointerPressed());
  // 500 less the left margin of 247 is 253; the y axis turns over, 900 - 450 = 450.
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{253, 450}));
  handle(mouseButton(SDL_MOUSEBUTTONUP, 247, 900));
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{0, 0}));
}

TEST_F(InputMapperTest, WindowCoordinatesAreScaledToADenserDrawingTarget) {
  // A high-density display: a 500 x 450 window drawn at 1000 x 900 pixels.
  mapper.setGeometry({500, 450}, sdl::LetterboxViewport({1000, 900}));
  handle(mouseButton(SDL_MOUSEBUTTONDOWN, 250, 225));
  // The scale of 2 comes first: (250, 225) becomes (500, 450), then the margin comes off as
  // before.
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{253, 450}));
}

TEST_F(InputMapperTest, PositionsAreInThePixelsOfAGameDrawnBelowTheViewportsSize) {
  // The 506 x 900 viewport shows a game drawn at 253 x 450.
  mapper.setGeometry({1000, 900}, sdl::LetterboxViewport({1000, 900}), engine::Size{253, 450});
  handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 450));
  // (253, 450) in the viewport, halved because 506 x 900 shows 253 x 450.
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{126.5f, 225}));
  handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.touch(0).position, (engine::Vec2{126.5f, 225}));
}

TEST_F(InputMapperTest, FingersAreTouchesAndTheFirstIsThePrimaryPointer) {
  handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  handle(finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f));
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (engine::Vec2{253, 450}));
  EXPECT_TRUE(input.pointerPressed());
  // Finger 9, at x = 600 in the window, came second and must not move the pointer.
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{253, 450}));
}

TEST_F(InputMapperTest, MouseEventsMadeUpFromTouchesAreDropped) {
  // SDL can send a touch both as a finger event and as a mouse event; taking both would count one
  // tap twice.
  EXPECT_FALSE(handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 450, SDL_TOUCH_MOUSEID)));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(handle(motion));
  SDL_Event fromMouse = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(handle(fromMouse));
  EXPECT_FALSE(input.pointerPressed());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputMapperTest, KeysPressedThisFrameAreTheGamesKeysAndRepeatsAreNot) {
  const std::pair<SDL_Keycode, engine::Key> keys[] = {
      {SDLK_SPACE, engine::Key::Space}, {SDLK_ESCAPE, engine::Key::Escape},    {SDLK_AC_BACK, engine::Key::Escape},
      {SDLK_MENU, engine::Key::Menu},   {SDLK_APPLICATION, engine::Key::Menu}, {SDLK_F1, engine::Key::Menu},
      {SDLK_F11, engine::Key::F11},
  };
  for (const auto& [code, key] : keys) {
    // Clears the last key, so that F1 must give Menu itself and can't pass on the press left by
    // the key before it.
    input.beginFrame();
    EXPECT_TRUE(handle(keyDown(code))) << SDL_GetKeyName(code);
    EXPECT_TRUE(input.keyPressed(key)) << SDL_GetKeyName(code);
  }
  input.beginFrame();
  EXPECT_FALSE(handle(keyDown(SDLK_SPACE, 1)));
  EXPECT_FALSE(handle(keyDown(SDLK_a)));
  EXPECT_FALSE(input.keyPressed(engine::Key::Space));
}

}  // namespace
