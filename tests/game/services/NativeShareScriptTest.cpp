/*
 * Presses the share button against a small off-screen canvas and a share sheet that only records,
 * then reads back the PNG left in the cache folder. The camera's background colour stands in for a
 * drawn scene, so one pixel is enough to tell which frame was captured. Both tests go through
 * shareWithBackground, which paints, presses and then ends a frame, and both judge the result by
 * what the sheet recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "game/services/NativeShareScript.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PngReader.h"
#include "support/RuntimeTest.h"

namespace {

struct Shared {
  std::filesystem::path file;
  std::string subject;
  std::string text;
};

class RecordingShareSheet : public engine::ShareSheet {
 public:
  void share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override {
    shares.push_back({file, subject, text});
  }
  std::vector<Shared> shares;
};

class NativeShareScriptTest : public testing_support::RuntimeTest {
 protected:
  // The runtime and the canvas must agree on this size; at 90 x 160 the pixel (45, 80) read below
  // is the middle.
  static constexpr engine::Size kScreen{90, 160};

  void SetUp() override {
    engine::RuntimeConfig settings = config();
    settings.screenSize = kScreen;
    start({{"Share",
            [this](engine::World& world) {
              engine::SceneObject& eye = world.createObject("Main Camera");
              eye.setTag("MainCamera");
              camera_ = &eye.addComponent<engine::Camera>();
              share_ = &world.createObject("NativeShareScript").addComponent<game::NativeShareScript>();
            }}},
          settings);
    runtime().setScreenCapture(&canvas_);
    runtime().setShareSheet(&sheet_);
  }
  void TearDown() override {
    // The canvas and the sheet are members of the fixture, so the runtime lets go of both before
    // the base class tears down.
    runtime().setScreenCapture(nullptr);
    runtime().setShareSheet(nullptr);
    RuntimeTest::TearDown();
  }

  // Paints the screen, presses share and lets the frame end.
  void shareWithBackground(engine::Color color) {
    camera_->background = color;
    share_->ShareBtnPress();
    stepFrames(1);
  }

  sdl::OffscreenCanvas canvas_{kScreen};
  RecordingShareSheet sheet_;
  engine::Camera* camera_ = nullptr;
  game::NativeShareScript* share_ = nullptr;
};

TEST_F(NativeShareScriptTest, SharesTheDrawnScreenAndASecondShareReplacesTheFirst) {
  const auto file = runtime().application().cacheFolder() / "sharedImg.png";
  shareWithBackground({1, 0, 0, 1});
  // An assertion, not an expectation, because the next lines index shares[0].
  ASSERT_EQ(sheet_.shares.size(), 1u);
  EXPECT_EQ(sheet_.shares[0].file, file);
  EXPECT_EQ(sheet_.shares[0].subject, "Subject goes here");
  EXPECT_EQ(sheet_.shares[0].text, "Hello world!");
  auto picture = testing_support::readPng(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size, kScreen);
  EXPECT_EQ(picture->at(45, 80), (engine::RgbPixel{255, 0, 0}));

  // Blue goes to the same path as red did, so a stale file would still read {255, 0, 0} here.
  shareWithBackground({0, 0, 1, 1});
  ASSERT_EQ(sheet_.shares.size(), 2u);
  picture = testing_support::readPng(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->at(45, 80), (engine::RgbPixel{0, 0, 255}));
}

TEST_F(NativeShareScriptTest, AScreenshotThatCannotBeWrittenIsNotShared) {
  // A folder where the file should be: the PNG cannot be written.
  std::filesystem::create_directories(runtime().application().cacheFolder() / "sharedImg.png");
  shareWithBackground({1, 0, 0, 1});
  EXPECT_TRUE(sheet_.shares.empty());
}

}  // namespace
