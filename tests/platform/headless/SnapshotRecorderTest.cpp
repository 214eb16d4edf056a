/*
 * Runs a painted scene for some frames under the headless backend and checks the picture that the
 * recorder saves as a PNG. The scene changes its backdrop again after each drawing, so the saved
 * colour tells whether the picture was taken when the frame was drawn or from the scene later. The
 * recorder is set up before the run and asked to write after it.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/SnapshotRecorder.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PngReader.h"
#include "support/RuntimeTest.h"

namespace {

// Paints the backdrop by frame number (red = 10 x frame), repaints it blue
// once the frame has been drawn, and ends the run at `quitFrame`.
class FramePainter : public engine::ComponentOf<FramePainter> {
 public:
  explicit FramePainter(std::uint64_t quitFrame) : quitFrame_(quitFrame) {}

 protected:
  void onUpdate() override {
    const std::uint64_t frame = runtime().time().frame;
    // Frame 5 gives 50 / 255, which is stored as a red of exactly 50 and so names its frame.
    camera().background = {static_cast<float>(frame) * 10 / 255, 0, 0, 1};
    if (frame == quitFrame_) runtime().application().quit();
    startSequence(RepaintAfterDrawing());
  }

 private:
  engine::Camera& camera() const { return *object().getComponent<engine::Camera>(); }
  engine::Sequence RepaintAfterDrawing() {
    co_await engine::EndOfFrame{};
    camera().background = {0, 0, 1, 1};
  }
  std::uint64_t quitFrame_;
};

class SnapshotRecorderTest : public testing_support::RuntimeTest {};

TEST_F(SnapshotRecorderTest, TheSnapshotIsTheLastFrameAsDrawn) {
  struct Case {
    std::uint64_t frames;
    std::uint64_t quitFrame;
    std::uint8_t red;  // of the frame drawn
  };
  // The first case runs its full 5 frames (red 50). The second asks for 10 but quits in frame 3,
  // which is still drawn, so red is 30 and the recorder can't just wait for frame 10.
  for (const Case& each : {Case{5, 99, 50}, Case{10, 3, 30}}) {
    engine::RuntimeConfig settings = config();
    settings.screenSize = {90, 160};
    start({{"Test",
            [&](engine::World& world) {
              engine::SceneObject& eye = world.createObject("Main Camera");
              eye.setTag("MainCamera");
              eye.addComponent<engine::Camera>();
              eye.addComponent<FramePainter>(each.quitFrame);
            }}},
          settings);
    sdl::OffscreenCanvas canvas(settings.screenSize);
    const auto file = temp().path() / "last.png";
    {
      headless::SnapshotRecorder recorder(runtime(), canvas, each.frames);
      headless::HeadlessBackend().run(runtime(), each.frames);
      ASSERT_TRUE(recorder.write(file));
    }
    const auto image = testing_support::readPng(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size, settings.screenSize);
    EXPECT_EQ(image->at(45, 80), (engine::RgbPixel{each.red, 0, 0})) << each.frames << " " << each.quitFrame;
  }
}

}  // namespace
