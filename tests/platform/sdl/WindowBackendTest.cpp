// The window path on SDL's offscreen video driver, which needs no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/OffscreenWindowTest.h"
#include "platform/sdl/WindowBackend.h"

namespace {

// Reads the screen at the end of its first frame, as the game's screenshot does.
class EndOfFrameCapture : public engine::ComponentOf<EndOfFrameCapture> {
 public:
  explicit EndOfFrameCapture(std::optional<engine::RgbImage>& image) : image_(&image) {}

 protected:
  void onStart() override { startSequence(Capture()); }

 private:
  // Resumes only once the frame has ended, so the capture holds what that frame drew. It runs
  // once, from onStart, and writes through a pointer, so the optional must outlive the scene.
  engine::Sequence Capture() {
    co_await engine::EndOfFrame{};
    *image_ = runtime().screenCapture().capture();
  }
  std::optional<engine::RgbImage>* image_;
};

class WindowBackendTest : public testing_support::OffscreenWindowTest {
 protected:
  // The pixel the window shows at its centre, as presented: read from the
  // window's own surface, since a capture would draw the frame again.
  static SDL_Color shownCentre() {
    SDL_Window* window = nullptr;
    // The first id that names a live window is taken, so the tests rely on one window being open
    // at a time. The scan stops after id 999.
    for (Uint32 id = 1; window == nullptr && id < 1000; ++id) window = SDL_GetWindowFromID(id);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // Without a window or surface the result is all zeros, which fails the callers' comparisons
    // with 255 instead of crashing.
    if (surface == nullptr) return {};
    SDL_LockSurface(surface);
    // Rows are pitch bytes apart, which can be more than width times bytes per pixel.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + (surface->h / 2) * surface->pitch;
    Uint32 pixel = 0;
    // Copies just the bytes one pixel takes in this format; the rest of the value stays zero.
    std::memcpy(&pixel, row + (surface->w / 2) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    SDL_Color color{};
    SDL_GetRGB(pixel, surface->format, &color.r, &color.g, &color.b);
    return color;
  }
};

TEST_F(WindowBackendTest, TheGameSeesTheViewportAndPlaysSilentlyWithoutAnAudioDeviceTriedAfterTheFirstFrame) {
  std::optional<engine::RgbImage> image;
  start([&image](engine::World& world) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>().background = {1, 0, 0, 1};
    eye.addComponent<EndOfFrameCapture>(image);
  });
  // Noted before the backend exists, to show below that constructing it leaves the audio device in
  // place.
  engine::AudioDevice* silent = &runtime().audio();
  {
    sdl::WindowBackend backend(runtime());
    EXPECT_EQ(runtime().application().screenSize(), (engine::Size{540, 960}));
    EXPECT_EQ(&runtime().audio(), silent);
    EXPECT_EQ(backend.run(3), 3u);
    // Shut down inside the block, while the backend the runtime has been using still exists.
    runtime().shutDown();
  }
  const auto noDevice = std::count_if(logLines().begin(), logLines().end(),
                                      [](const std::string& line) { return line.rfind("no audio device", 0) == 0; });
  // One line over three frames: the missing device is reported once and not again each frame.
  EXPECT_EQ(noDevice, 1);
  // The device is tried only once the first frame is shown.
  const auto firstFrame = std::find(logLines().begin(), logLines().end(), "first frame presented");
  // With exactly one such line in the log, finding it from here on proves its order. Were the
  // first frame never logged, the range would be empty and this would fail.
  EXPECT_TRUE(std::any_of(firstFrame, logLines().end(),
                          [](const std::string& line) { return line.rfind("no audio device", 0) == 0; }));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size, (engine::Size{540, 960}));
  EXPECT_EQ(image->at(270, 480), (engine::RgbPixel{255, 0, 0}));
}

TEST_F(WindowBackendTest, AViewportLargerThanTheDrawingCapShowsTheGameDrawnAtTheCap) {
  std::optional<engine::RgbImage> image;
  start([&image](engine::World& world) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>().background = {0, 0, 1, 1};
    eye.addComponent<EndOfFrameCapture>(image);
  });
  {
    // The cap is half of the 540 x 960 seen in the test above, in both directions, and the game is
    // told the capped size as its screen size.
    sdl::WindowBackend backend(runtime(), {.drawingCap = {270, 480}});
    EXPECT_EQ(runtime().application().screenSize(), (engine::Size{270, 480}));
    EXPECT_EQ(backend.run(2), 2u);
    runtime().shutDown();
  }
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size, (engine::Size{270, 480}));
  EXPECT_EQ(image->at(135, 240), (engine::RgbPixel{0, 0, 255}));
}

TEST_F(WindowBackendTest, AStillSceneIsShownOnceThePicturesItWaitedForAreMade) {
  // Enough shapes that rasterising takes several frames.
  std::string busy = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
  // Circle centres run over x = 0 to 99 four times, and the low opacity makes the shapes blend
  // where they overlap.
  for (int i = 0; i < 400; ++i)
    busy += "<circle cx=\"" + std::to_string(i % 100) + "\" cy=\"50\" r=\"40\" fill=\"#00ff00\" opacity=\"0.1\"/>";
  busy += "</svg>\n";
  const auto camera = [](engine::World& world, engine::Color background) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setLocalPosition({0, 0, -10});
    eye.addComponent<engine::Camera>().background = background;
  };
  // The builders hold camera, busy and the fixture by reference, and the second one is needed only
  // at loadScene(1), so these locals must live until then.
  start({{"First",
          [&](engine::World& world) {
            camera(world, {1, 0, 0, 1});
          }},
         {"Second", [&](engine::World& world) {
            camera(world, {0, 0, 1, 1});
            // Off the screen's centre, which shows the background.
            for (int i = 0; i < 8; ++i) {
              const auto file = temp().path() / ("busy" + std::to_string(i) + ".svg");
              std::ofstream(file) << busy;
              auto& picture = world.createObject("busy").addComponent<engine::SpriteRenderer>();
              picture.sprite = engine::Sprite::fromFile(file);
              // Even pictures go to x = -6 and odd ones to x = 6, leaving four on each side.
              picture.object().setLocalPosition({i % 2 == 0 ? -6.0f : 6.0f, 0, 0});
              picture.object().setLocalScale({5, 5, 1});
            }
          }}});
  sdl::WindowBackend backend(runtime());
  backend.run(1);
  // Red here proves the first scene is on screen, so blue later can only come from the second.
  ASSERT_EQ(shownCentre().r, 255);
  runtime().scenes().loadScene(1);
  // Nothing in the new scene moves: only the wait for its pictures can
  // bring it in.
  std::uint64_t frames = 1;
  while (shownCentre().b != 255 && frames < 600) backend.run(++frames);
  EXPECT_EQ(shownCentre().b, 255) << "after " << frames << " frames";
  // Blue already at 2 would mean there was no wait, and the test would have shown nothing about
  // it.
  EXPECT_GT(frames, 2u) << "the pictures were made within the first frame";
  runtime().shutDown();
}

}  // namespace
