// Draws known frames offscreen, through the window's drawing code, and
// looks at chosen pixels.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PngReader.h"
#include "platform/sdl/SvgFile.h"
#include "support/RuntimeTest.h"

namespace {

using engine::RgbPixel;

constexpr engine::Size kSurface{800, 900};  // wider than 9:16: margins left and right
constexpr engine::Color kBackground{0.2f, 0.4f, 0.2f, 1};
// kBackground in bytes: 0.2 x 255 = 51 and 0.4 x 255 = 102.
constexpr RgbPixel kBackgroundPixel{51, 102, 51};
constexpr RgbPixel kRed{255, 0, 0};
constexpr RgbPixel kBlue{0, 0, 255};
constexpr RgbPixel kGreen{0, 255, 0};

bool near(RgbPixel a, RgbPixel b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

::testing::AssertionResult pixelIs(RgbPixel actual, RgbPixel expected) {
  if (near(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                       << int(expected.b) << ")";
}

// Tests build a scene with start(), bring it onto the canvas and read pixels back. They can draw
// again after changing the scene, and can call start() again for a fresh one; the canvas is shared
// by those calls.
class OffscreenDrawingTest : public testing_support::RuntimeTest {
 protected:
  // A camera at (0, 0, -10) with a 90 degree view: 45 viewport pixels a
  // world unit on the plane z = 0.
  static void addCamera(engine::World& world) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setLocalPosition({0, 0, -10});
    auto& camera = eye.addComponent<engine::Camera>();
    // At 90 degrees the view reaches as far up as it is deep: 10 units above and 10 below the
    // centre at distance 10, so 900 pixels / 20 units = 45.
    camera.fieldOfView = 90;
    camera.background = kBackground;
  }

  engine::SpriteRenderer& addSprite(engine::World& world, const char* color, engine::Vec3 position, int order = 0) {
    engine::SceneObject& object = world.createObject(color);
    object.setLocalPosition(position);
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    // color + 1 skips the '#', so #ff0000 is kept in ff0000.svg; two sprites of one colour in a
    // test write the same file.
    renderer.sprite = testing_support::solidSvg(temp().path() / (std::string(color + 1) + ".svg"), color);
    renderer.sortingOrder = order;
    return renderer;
  }

  static constexpr RgbPixel kYellow{255, 255, 0};

  // A scene of one big yellow "HELLO" on the overlay.
  engine::TextLabel& startWithYellowLabel() {
    engine::TextLabel* label = nullptr;
    start([&](engine::World& world) {
      addCamera(world);
      engine::SceneObject& canvasObject = world.createObject("Canvas");
      canvasObject.addComponent<engine::UiCanvas>();
      label = &world.createObject("Label", &canvasObject).addComponent<engine::TextLabel>();
      label->size = {1000, 300};
      label->fontSize = 200;
      label->color = {1, 1, 0, 1};
      label->setText("HELLO");
    });
    // The label belongs to the world that start() built, so the reference must not be kept past
    // another start().
    return *label;
  }

  static int pixelsOf(const engine::RgbImage& image, RgbPixel colour) {
    int pixels = 0;
    for (int y = 0; y < image.size.height; ++y)
      for (int x = 0; x < image.size.width; ++x) pixels += near(image.at(x, y), colour) ? 1 : 0;
    return pixels;
  }

  // Draws the scene's first frame; the canvas stays for more draws.
  engine::RgbImage draw() {
    // The game lays out its UI for the viewport's 506 x 900, not for the whole surface. This comes
    // before the frame is stepped, so that the step already uses it.
    runtime().application().setScreenSize(canvas.viewport().size());
    stepFrames(1);
    EXPECT_TRUE(canvas.draw(runtime().world()));
    // readSurface gives the margins too, so image coordinates here are those of the 800 x 900
    // surface.
    return *canvas.readSurface();
  }

  // A pixel by viewport coordinates (origin bottom-left).
  RgbPixel viewportPixel(const engine::RgbImage& image, int x, int y) const {
    const sdl::PixelRect& rect = canvas.viewport().rect();
    // Image rows run down from the top: viewport (0, 0) is image (147, 899).
    return image.at(rect.x + x, rect.y + rect.height - 1 - y);
  }

  sdl::OffscreenCanvas canvas{kSurface};
};

TEST_F(OffscreenDrawingTest, MarginsAreDarkNeutralAndTheViewportShowsTheCameraBackground) {
  start([](engine::World& world) { addCamera(world); });
  const engine::RgbImage image = draw();
  // (800 - 506) / 2 leaves 147 on each side. The viewport is columns 147 to 652, so the probes
  // below stand on both sides of each edge.
  ASSERT_EQ(canvas.viewport().rect(), (sdl::PixelRect{147, 0, 506, 900}));
  const RgbPixel margin{sdl::FrameDrawer::kMargin.r, sdl::FrameDrawer::kMargin.g, sdl::FrameDrawer::kMargin.b};
  for (int x : {0, 146, 653, 799}) EXPECT_TRUE(pixelIs(image.at(x, 450), margin)) << "x " << x;
  for (int x : {147, 400, 652}) EXPECT_TRUE(pixelIs(image.at(x, 450), kBackgroundPixel)) << "x " << x;
}

TEST_F(OffscreenDrawingTest, ASpriteIsAQuadOfItsWorldSizeAtItsDepth) {
  // 100 x 100 pixels of SVG is one world unit: 45 pixels at depth 10, 90 at depth 5.
  start([this](engine::World& world) {
    addCamera(world);
    addSprite(world, "#ff0000", {0, 0, 0});
    // z = -5 is 5 from the camera at z = -10, half the distance of the red sprite, hence twice the
    // size.
    addSprite(world, "#0000ff", {-2, 2, -5});
  });
  const engine::RgbImage image = draw();
  // The red square reaches 22.5 pixels from the centre: 20 is inside, 25 outside.
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253, 450), kRed));
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253 + 20, 450 + 20), kRed));
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253 + 25, 450), kBackgroundPixel));
  // Two units left and up at depth 5 is 180 pixels away; 90 pixels wide.
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253 - 180 + 40, 450 + 180 - 40), kBlue));
  // At 90 pixels wide the blue one reaches 45 from its centre, so 40 is inside and 50 outside.
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253 - 180 + 50, 450 + 180), kBackgroundPixel));
}

TEST_F(OffscreenDrawingTest, SortingOrderDecidesFirstThenTheNearerSpriteIsOnTop) {
  struct Case {
    int farOrder;
    int nearOrder;
    RgbPixel onTop;
  };
  // With equal orders the nearer green wins; a higher order puts the far red on top in spite of
  // its depth; in the last case order and depth agree on green.
  for (const Case& each : {Case{0, 0, kGreen}, Case{1, 0, kRed}, Case{0, 1, kGreen}}) {
    start([&, this](engine::World& world) {
      addCamera(world);
      // The near sprite is made first, so drawing in order of creation would leave red on top and
      // fail the first case.
      addSprite(world, "#00ff00", {0, 0, -1}, each.nearOrder);
      addSprite(world, "#ff0000", {0, 0, 1}, each.farOrder);
    });
    EXPECT_TRUE(pixelIs(viewportPixel(draw(), 253, 450), each.onTop)) << each.farOrder << " " << each.nearOrder;
  }
}

TEST_F(OffscreenDrawingTest, TheMaterialColourTintsAndItsAlphaFades) {
  start([this](engine::World& world) {
    addCamera(world);
    // Red 0.5 x 255 + 0.5 x 51 = 153, green 0.5 x 102 = 51, blue 0.5 x 51 = 25.5.
    addSprite(world, "#ffffff", {0, 0, 0}).color = {1, 0, 0, 0.5f};
  });
  // Half of red over half of the background.
  EXPECT_TRUE(pixelIs(viewportPixel(draw(), 253, 450), RgbPixel{153, 51, 25}));
}

TEST_F(OffscreenDrawingTest, AGaugeShowsItsFilledPartAndHidesTheRest) {
  // The gauge covers reference units 100..300 x 200..1000: viewport pixels
  // 47..141 x 94..469; the probes sit at a quarter and three quarters.
  struct Case {
    engine::FillMethod method;
    bool fromEnd;
    engine::Vec2 filled;  // reference units
    engine::Vec2 empty;
  };
  const Case cases[] = {
      {engine::FillMethod::Vertical, false, {200, 400}, {200, 800}},
      {engine::FillMethod::Vertical, true, {200, 800}, {200, 400}},
      {engine::FillMethod::Horizontal, false, {150, 600}, {250, 600}},
      {engine::FillMethod::Horizontal, true, {250, 600}, {150, 600}},
  };
  for (const Case& each : cases) {
    start([&, this](engine::World& world) {
      addCamera(world);
      engine::SceneObject& canvasObject = world.createObject("Canvas");
      canvasObject.addComponent<engine::UiCanvas>();
      auto& gauge = world.createObject("Gauge", &canvasObject).addComponent<engine::UiImage>();
      gauge.anchor = {0, 0};
      gauge.pivot = {0, 0};
      gauge.size = {200, 800};
      gauge.object().setLocalPosition({100, 200, 0});
      gauge.sprite = testing_support::solidSvg(temp().path() / "gauge.svg", "#0000ff", 50, 200);
      gauge.fillMethod = each.method;
      gauge.fillFromEnd = each.fromEnd;
      // Half full puts the border in the middle, at y = 600 or x = 200, midway between the two
      // probes.
      gauge.fillAmount = 0.5f;
    });
    const engine::RgbImage image = draw();
    // The reference height of 1920 maps to 900 pixels, so 400 units is 187 pixels after the cut to
    // int.
    const float perUnit = 900.0f / 1920.0f;
    auto probe = [&](engine::Vec2 at) {
      return viewportPixel(image, static_cast<int>(at.x * perUnit), static_cast<int>(at.y * perUnit));
    };
    const auto name = std::to_string(static_cast<int>(each.method)) + (each.fromEnd ? " from the end" : "");
    EXPECT_TRUE(pixelIs(probe(each.filled), kBlue)) << name;
    EXPECT_TRUE(pixelIs(probe(each.empty), kBackgroundPixel)) << name;
  }
}

TEST_F(OffscreenDrawingTest, ALabelDrawsItsTextInItsColourOnlyWhileEnabled) {
  engine::TextLabel* label = &startWithYellowLabel();
  EXPECT_GT(pixelsOf(draw(), kYellow), 500);
  // The same scene is drawn again without a restart, so the label's state must be read afresh for
  // the new frame.
  label->enabled = false;
  EXPECT_EQ(pixelsOf(draw(), kYellow), 0);
}

// Ink appears around the letters only with an outline; the letters stay.
TEST_F(OffscreenDrawingTest, AnOutlinedLabelDrawsDarkInkAroundItsLetters) {
  engine::TextLabel* label = &startWithYellowLabel();
  const RgbPixel ink{26, 33, 48};
  const engine::RgbImage plain = draw();
  label->outline = 12;
  const engine::RgbImage outlined = draw();
  EXPECT_EQ(pixelsOf(plain, ink), 0);
  EXPECT_GT(pixelsOf(outlined, ink), 500);
  EXPECT_GT(pixelsOf(outlined, kYellow), pixelsOf(plain, kYellow) / 2);
}

// Each face draws letters of its own, and Open Sans Bold is heavier than
// Open Sans.
TEST_F(OffscreenDrawingTest, EachFaceDrawsItsOwnLetters) {
  engine::TextLabel* label = &startWithYellowLabel();
  const auto inkOf = [&](engine::TextFace face) {
    label->face = face;
    return pixelsOf(draw(), kYellow);
  };
  const int regular = inkOf(engine::TextFace::Regular);
  const int strong = inkOf(engine::TextFace::Strong);
  const int display = inkOf(engine::TextFace::Display);
  EXPECT_GT(regular, 500);
  // More than a tenth of extra ink, in whole numbers: 1000 yellow pixels for Regular ask for more
  // than 1100.
  EXPECT_GT(strong, regular * 11 / 10);
  EXPECT_NE(display, strong);
  EXPECT_NE(display, regular);
}

TEST_F(OffscreenDrawingTest, AMissingOrUnreadableSvgIsLoggedOnceAtAnySizeAndDrawsNothing) {
  // Gone since its size was read, or replaced by a FIFO that no one writes.
  const char* const names[] = {"gone.svg", "fifo.svg"};
  ASSERT_EQ(::mkfifo((temp().path() / names[1]).c_str(), 0600), 0);
  std::vector<engine::SceneObject*> ghosts;
  start([&](engine::World& world) {
    addCamera(world);
    for (const char* name : names) {
      ghosts.push_back(&world.createObject("Ghost"));
      // The sprite is made from a path and a size, without Sprite::fromFile, so a missing file
      // does not fail here but when it is drawn. The FIFO would block a plain open for reading,
      // since no one writes to it.
      ghosts.back()->addComponent<engine::SpriteRenderer>().sprite =
          std::make_shared<const engine::Sprite>(engine::Sprite{temp().path() / name, {100, 100}});
    }
  });
  draw();
  // A larger scale asks for the picture at another size; the failure must be remembered for the
  // file, not for each size, to stay at one log line.
  for (engine::SceneObject* ghost : ghosts) ghost->setLocalScale({3, 3, 1});
  const engine::RgbImage image = draw();
  for (const std::string name : names) {
    const auto mentions = std::count_if(logLines().begin(), logLines().end(),
                                        [&](const std::string& line) { return line.find(name) != std::string::npos; });
    EXPECT_EQ(mentions, 1) << name;
  }
  EXPECT_TRUE(pixelIs(viewportPixel(image, 253, 450), kBackgroundPixel));
}

TEST_F(OffscreenDrawingTest, ACaptureDrawsTheScenesNowAndItsPngReplacesTheLastOne) {
  engine::Camera* camera = nullptr;
  start([&camera](engine::World& world) {
    addCamera(world);
    camera = engine::Camera::main();
  });
  runtime().application().setScreenSize(canvas.viewport().size());
  runtime().setScreenCapture(&canvas);
  const auto file = temp().path() / "shot.png";
  for (const engine::Color color : {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}}) {
    camera->background = color;
    // No frame is stepped after the colour changes, so capture() has to draw the scene itself and
    // can't hand back an earlier picture.
    const auto image = runtime().screenCapture().capture();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size, (engine::Size{506, 900}));
    ASSERT_TRUE(runtime().screenCapture().writePng(*image, file));
    const auto written = testing_support::readPng(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->at(0, 0), image->at(0, 0));
  }
  // The file held red after the first round, so blue proves that the second PNG took its place.
  EXPECT_EQ(testing_support::readPng(file)->at(250, 450), kBlue);
  // The canvas is a member of this fixture and is destroyed before the base class's parts, so the
  // runtime must not keep the pointer.
  runtime().setScreenCapture(nullptr);
}

TEST_F(OffscreenDrawingTest, APngThatCannotTakeItsPlaceIsLoggedAndLeavesNoPartialFile) {
  start([](engine::World& world) { addCamera(world); });
  runtime().application().setScreenSize(canvas.viewport().size());
  const auto image = canvas.capture();
  ASSERT_TRUE(image.has_value());
  const auto file = temp().path() / "shot.png";
  // A folder with something in it can't be replaced by renaming a file onto it, so the PNG has no
  // way to take this name.
  std::filesystem::create_directories(file / "kept");  // a folder stands in its place
  EXPECT_FALSE(canvas.writePng(*image, file));
  EXPECT_TRUE(std::filesystem::exists(file / "kept"));
  for (const auto& entry : std::filesystem::directory_iterator(temp().path()))  // no temporary stays
    EXPECT_FALSE(entry.path().filename().string().starts_with("shot.png.")) << entry.path();
  EXPECT_NE(logLines().back().find("cannot write"), std::string::npos);
}

}  // namespace

// The rasteriser gives up on a picture whose size it reads as zero or less,
// and leaks it (LeakSanitizer sees it): what the picture reader lets
// through must be what it draws.
TEST_F(OffscreenDrawingTest, AnSvgThatLoadsIsOneTheRasteriserDraws) {
  // Only the first must load. The others muddle the height: negative beside a good viewBox, a good
  // tag inside a comment, the attribute given twice. Each may be refused or accepted, but an
  // accepted one has to be drawn.
  const char* const heads[] = {
      R"(<svg width="100" height="100">)",
      R"(<svg width="100" height="-100" viewBox="0 0 100 100">)",
      R"(<!-- <svg width="100" height="100"> --><svg width="100" height="-100" viewBox="0 0 100 100">)",
      R"(<svg width="100" height="100" height="-100">)",
  };
  std::vector<bool> loaded;
  start([&](engine::World& world) {
    addCamera(world);
    for (const char* head : heads) {
      // loaded.size() is the index of the current head, since each pass adds exactly one entry,
      // true or false.
      const std::filesystem::path file = temp().path() / ("picture" + std::to_string(loaded.size()) + ".svg");
      std::ofstream(file) << head << R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
      engine::SceneObject& object = world.createObject(file.filename().string());
      // x is -3, -1, 1 and 3 for the four heads; at 45 pixels a unit that is the 90 x i - 135
      // looked up below.
      object.setLocalPosition({2.0f * static_cast<float>(loaded.size()) - 3, 0, 0});
      try {
        object.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::fromFile(file);
        loaded.push_back(true);
      } catch (const engine::ResourceError&) {
        loaded.push_back(false);
      }
    }
  });
  const engine::RgbImage image = draw();
  // Keeps the test from passing when everything is refused, as the loop skips what did not load.
  EXPECT_TRUE(loaded[0]);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (!loaded[i]) continue;
    EXPECT_TRUE(pixelIs(viewportPixel(image, 253 + 90 * static_cast<int>(i) - 135, 450), kRed)) << heads[i];
  }
  for (const std::string& line : logLines()) EXPECT_EQ(line.find("cannot be drawn"), std::string::npos) << line;
}
