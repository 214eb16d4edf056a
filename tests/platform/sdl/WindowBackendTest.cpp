// The window path on SDL's offscreen video driver, which needs no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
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
  engine::Sequence Capture() {
    co_await engine::EndOfFrame{};
    *image_ = runtime().screenCapture().capture();
  }
  std::optional<engine::RgbImage>* image_;
};

class WindowBackendTest : public testing_support::OffscreenWindowTest {};

TEST_F(WindowBackendTest, TheGameSeesTheViewportAndPlaysSilentlyWithoutAnAudioDeviceTriedAfterTheFirstFrame) {
  std::optional<engine::RgbImage> image;
  start([&image](engine::World& world) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>().background = {1, 0, 0, 1};
    eye.addComponent<EndOfFrameCapture>(image);
  });
  engine::AudioDevice* silent = &runtime().audio();
  {
    sdl::WindowBackend backend(runtime());
    EXPECT_EQ(runtime().application().screenSize(), (engine::Size{540, 960}));
    EXPECT_EQ(&runtime().audio(), silent);
    EXPECT_EQ(backend.run(3), 3u);
    runtime().shutDown();
  }
  const auto noDevice = std::count_if(logLines().begin(), logLines().end(),
                                      [](const std::string& line) { return line.rfind("no audio device", 0) == 0; });
  EXPECT_EQ(noDevice, 1);
  // The device is tried only once the first frame is shown.
  const auto firstFrame = std::find(logLines().begin(), logLines().end(), "first frame presented");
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
    sdl::WindowBackend backend(runtime(), {.drawingCap = {270, 480}});
    EXPECT_EQ(runtime().application().screenSize(), (engine::Size{270, 480}));
    EXPECT_EQ(backend.run(2), 2u);
    runtime().shutDown();
  }
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size, (engine::Size{270, 480}));
  EXPECT_EQ(image->at(135, 240), (engine::RgbPixel{0, 0, 255}));
}

}  // namespace
