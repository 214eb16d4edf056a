// What a frame sends to the renderer: textures made when a scene is entered
// and kept while it lives, and nothing drawn beneath an opaque layer that
// covers the whole viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "platform/sdl/SoftwareFrames.h"
#include "platform/sdl/SvgFile.h"
#include "support/RuntimeTest.h"

namespace {

// A tenth of the 1080 by 1920 interface layout each way, so ten interface units make one pixel.
constexpr engine::Size kViewport{108, 192};

// One set of frames, with its textures, lasts for a whole test, even when the test starts several
// scenes. Counts of textures and rasters therefore add up across scenes.
class SceneTexturesTest : public testing_support::RuntimeTest {
 protected:
  static engine::SceneObject& addCamera(engine::World& world) {
    engine::SceneObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setLocalPosition({0, 0, -10});
    eye.addComponent<engine::Camera>();
    return eye;
  }
  engine::SpriteRenderer& addSprite(engine::World& world, const char* name) {
    auto& renderer = world.createObject(name).addComponent<engine::SpriteRenderer>();
    // The object's name is also the file's name, so scenes that add a sprite of the same name
    // refer to the same picture file.
    renderer.sprite = testing_support::solidSvg(temp().path() / (std::string(name) + ".svg"), "#ff0000");
    return renderer;
  }
  static engine::UiImage& addImage(engine::World& world, engine::SceneObject& canvas, engine::Vec2 size) {
    auto& image = world.createObject("Image", &canvas).addComponent<engine::UiImage>();
    image.size = size;
    return image;
  }
  static engine::SceneObject& addCanvas(engine::World& world) {
    engine::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::UiCanvas>();
    return canvas;
  }

  testing_support::SoftwareFrames frames{kViewport};
};

// Covers two ways of being hidden, an inactive object and a disabled component. Either picture
// must be ready before it is shown, as rasterising it in mid-scene would delay a frame.
TEST_F(SceneTexturesTest, EveryPictureOfASceneHiddenOrNotIsMadeBeforeItsFirstFrameAndKeptAcrossScenes) {
  engine::SceneObject* hidden = nullptr;
  const auto first = [&](engine::World& world) {
    addCamera(world);
    addSprite(world, "shown");
    hidden = &addSprite(world, "hidden").object();
    hidden->setActive(false);
    engine::SceneObject& canvas = addCanvas(world);
    engine::UiImage& panel = addImage(world, canvas, {200, 200});
    panel.sprite = testing_support::solidSvg(temp().path() / "panel.svg", "#00ff00");
    panel.enabled = false;
  };
  start({{"First", first}, {"Second", [&](engine::World& world) {
                              addCamera(world);
                              addSprite(world, "shown");
                            }}});
  // Set before the first draw, since the size of a raster depends on the size of the screen.
  runtime().application().setScreenSize(kViewport);
  stepFrames(1);
  frames.draw(runtime().world());
  const sdl::SpriteTextures& sprites = frames.drawer().sprites();
  EXPECT_EQ(sprites.size(), 3u);
  // size counts the textures held now, rasters those made so far. Checking both tells a kept
  // texture from one dropped and made again.
  EXPECT_EQ(sprites.rasters(), 3u);
  hidden->setActive(true);
  for (int i = 0; i < 300; ++i) {
    stepFrames(1);
    frames.draw(runtime().world());
  }
  EXPECT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites.lateRasters(), 0u);
  // Within the budget nothing is let go, and a scene entered again finds
  // every picture it shows.
  for (const int scene : {1, 0}) {
    runtime().scenes().loadScene(scene);
    stepFrames(1);
    frames.draw(runtime().world());
    // The second scene shows just one of the three pictures, so the other two stay held without
    // being used, and going back to the first scene makes none anew.
    EXPECT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites.rasters(), 3u) << "scene " << scene;
  }
}

// The sprite starts with no picture and an inactive object. What it may be given is known only
// from mayShow, and that list alone must lead to both rasters.
TEST_F(SceneTexturesTest, APictureASpriteMayBeGivenWhileItsSceneRunsIsMadeWhenTheSceneBegins) {
  engine::SpriteRenderer* item = nullptr;
  std::shared_ptr<const engine::Sprite> later;
  start([&](engine::World& world) {
    addCamera(world);
    item = &world.createObject("item").addComponent<engine::SpriteRenderer>();
    later = testing_support::solidSvg(temp().path() / "later.svg", "#ff0000");
    item->mayShow = {testing_support::solidSvg(temp().path() / "other.svg", "#00ff00"), later};
    item->object().setActive(false);
  });
  runtime().application().setScreenSize(kViewport);
  stepFrames(1);
  frames.draw(runtime().world());
  const sdl::SpriteTextures& sprites = frames.drawer().sprites();
  EXPECT_EQ(sprites.rasters(), 2u);
  // The same Sprite that was listed in mayShow, so its texture is found and the raster count stays
  // at 2.
  item->sprite = later;
  item->object().setActive(true);
  stepFrames(1);
  EXPECT_EQ(frames.draw(runtime().world()).size(), 1u);
  EXPECT_EQ(sprites.rasters(), 2u);
  EXPECT_EQ(sprites.lateRasters(), 0u);
}

TEST_F(SceneTexturesTest, ASceneDrawingAPictureUnderAPixelLargerThanItsRasterKeepsIt) {
  std::shared_ptr<const engine::Sprite> picture;
  float grown = 1;
  const auto scene = [&](float scale) {
    // The scale is captured by value because it is a parameter that is gone when the builder runs.
    // The picture and grown are captured by reference, so the second scene sees the value that is
    // set after the first was drawn.
    return [&, scale](engine::World& world) {
      addCamera(world);
      auto& renderer = world.createObject("pose").addComponent<engine::SpriteRenderer>();
      renderer.sprite = picture;
      renderer.object().setLocalScale({scale * grown, scale * grown, 1});
    };
  };
  // Assigned before start, which runs the builder. Both scenes share this one Sprite.
  picture = testing_support::solidSvg(temp().path() / "pose.svg", "#ff0000");
  start({{"First", scene(1)}, {"Second", scene(1)}});
  runtime().application().setScreenSize(kViewport);
  stepFrames(1);
  const std::vector<sdl::DrawCall> calls = frames.draw(runtime().world());
  ASSERT_EQ(calls.size(), 1u);
  const float drawn = calls[0].destination.w;
  // For example, a quad 20.3 pixels wide gives (20 + 0.9) / 20.3, so the second scene draws it
  // 20.9 wide. That is less than a pixel over 20 and yet rounds to 21. A plain comparison of
  // rounded sizes would rasterise again.
  grown = (std::floor(drawn + 0.5f) + 0.9f) / drawn;  // rounds to one pixel more
  runtime().scenes().loadScene(1);
  stepFrames(1);
  frames.draw(runtime().world());
  EXPECT_EQ(frames.drawer().sprites().rasters(), 1u);
  EXPECT_EQ(frames.drawer().sprites().lateRasters(), 0u);
}

// Two drawers follow the same world. One is told to make its texts ahead and the other makes them
// when they are first shown, and at the end their pixels must be equal.
TEST_F(SceneTexturesTest, AHiddenLabelsTextIsMadeAheadKeptWhileHiddenAndShowsAsIfMadeWhenShown) {
  engine::TextLabel* label = nullptr;
  start([&](engine::World& world) {
    addCamera(world);
    label = &world.createObject("Label", &addCanvas(world)).addComponent<engine::TextLabel>();
    label->size = {1000, 600};
    label->fontSize = 250;
    label->outline = 20;
    label->color = {1, 0.8f, 0.2f, 0.3f};  // fading in: the alpha is applied when drawn
    label->setText("LA\nTER");
    label->object().setActive(false);
  });
  runtime().application().setScreenSize(kViewport);
  testing_support::SoftwareFrames onDemand(kViewport);
  const auto drawBoth = [&] {
    stepFrames(1);
    frames.draw(runtime().world());
    onDemand.draw(runtime().world());
  };
  drawBoth();
  const std::size_t none = frames.drawer().texts().bytes();
  frames.makeTextsAhead(runtime().world());
  const std::size_t made = frames.drawer().texts().bytes();
  EXPECT_GT(made, none);
  // Three times the lifetime of an unused text, so a text made ahead would be gone by now if
  // hiding it counted as disuse.
  for (int i = 0; i < 3 * static_cast<int>(sdl::FrameDrawer::kTextLifetime); ++i) drawBoth();
  EXPECT_EQ(frames.drawer().texts().bytes(), made) << "kept while hidden";

  // The alpha changes after the texture was made. That the bytes stay the same shows that alpha is
  // not part of what the texture is made from.
  label->color.a = 1;
  label->object().setActive(true);
  drawBoth();
  EXPECT_EQ(frames.drawer().texts().bytes(), made) << "nothing made when shown";
  int lit = 0;
  for (int y = 0; y < kViewport.height; ++y)
    for (int x = 0; x < kViewport.width; ++x) {
      const SDL_Color ahead = frames.pixel(x, y);
      const SDL_Color shown = onDemand.pixel(x, y);
      ASSERT_TRUE(ahead.r == shown.r && ahead.g == shown.g && ahead.b == shown.b) << "at " << x << ", " << y;
      // Two blank frames would also be equal, so bright pixels are counted to prove that the text
      // was drawn at all. The label's red is full, hence the red channel.
      lit += shown.r > 128 ? 1 : 0;
    }
  EXPECT_GT(lit, 100) << "the text shows";
}

TEST_F(SceneTexturesTest, EachPictureIsMadeAtItsDrawnSizeAndWhatTheCloseUpShowsAlsoAtItsSizeThere) {
  engine::Camera* camera = nullptr;
  start([&](engine::World& world) {
    camera = addCamera(world).getComponent<engine::Camera>();
    // The close-up has a field of view of 20 and moves the camera up by half a unit, which centres
    // it on the middle sprite. The edge sprite then lies outside the view.
    camera->closeUp = engine::Camera::CloseUp{20, {0, 0.5f, 0}};
    addSprite(world, "middle").object().setLocalPosition({0, 0.5f, 0});
    addSprite(world, "edge").object().setLocalPosition({-2.5f, -4, 0});
  });
  runtime().application().setScreenSize(kViewport);
  stepFrames(1);
  // The first `shown` quads drawn (in creation order) each come from a
  // raster of the size drawn; what lies outside the viewport is cut to what
  // shows.
  const auto drawnAtRasterSize = [&](std::size_t shown) {
    const std::vector<sdl::DrawCall> calls = frames.draw(runtime().world());
    // A failed assertion leaves only this lambda, and the test goes on after the call.
    ASSERT_EQ(calls.size(), 2u);
    for (const sdl::DrawCall& call : std::span(calls).first(shown)) {
      int width = 0;
      int height = 0;
      SDL_QueryTexture(call.texture, nullptr, nullptr, &width, &height);
      EXPECT_NEAR(width, call.destination.w, 1) << "whole pixels on screen";
      EXPECT_NEAR(height, call.destination.h, 1);
    }
  };
  drawnAtRasterSize(2);
  // Two sprites make three textures: the middle one at its normal and its close-up size, the edge
  // one at its normal size.
  EXPECT_EQ(frames.drawer().sprites().size(), 3u) << "the edge's picture has no close-up copy";
  // Puts the camera exactly where closeUp announced it would go, as the rasters were sized for
  // that view.
  camera->fieldOfView = camera->closeUp->fieldOfView;
  camera->object().setLocalPosition(camera->object().localPosition() + camera->closeUp->move);
  // Both quads are still sent, but only the middle one has a raster made for this size, so just
  // the first is measured.
  drawnAtRasterSize(1);
  EXPECT_EQ(frames.drawer().sprites().size(), 3u);
  EXPECT_EQ(frames.drawer().sprites().lateRasters(), 0u);
}

TEST_F(SceneTexturesTest, AWindowPresentsItsLastFrameAgainWhileANewScenesPicturesAreRasterised) {
  constexpr int kPictures = 8;
  // Enough shapes that rasterising takes a while.
  std::string busy = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
  // The circles overlap and are translucent, so each one has to be blended over those before it.
  for (int i = 0; i < 400; ++i)
    busy += "<circle cx=\"" + std::to_string(i % 100) + "\" cy=\"50\" r=\"40\" fill=\"#0000ff\" opacity=\"0.1\"/>";
  busy += "</svg>\n";
  start({{"First",
          [&](engine::World& world) {
            addCamera(world);
            addSprite(world, "first");
          }},
         {"Second", [&](engine::World& world) {
            addCamera(world);
            for (int i = 0; i < kPictures; ++i) {
              // Each picture has a file of its own, so that the eight cannot share one raster.
              const auto file = temp().path() / ("busy" + std::to_string(i) + ".svg");
              std::ofstream(file) << busy;
              auto& renderer = world.createObject("busy").addComponent<engine::SpriteRenderer>();
              renderer.sprite = engine::Sprite::fromFile(file);
            }
          }}});
  runtime().application().setScreenSize(kViewport);
  testing_support::SoftwareFrames window(kViewport, sdl::FrameDrawer::Pace::OnTime);
  stepFrames(1);
  // Kept as a copy of its own, since it is compared with the calls of later draws.
  const std::vector<sdl::DrawCall> first = window.draw(runtime().world());
  ASSERT_EQ(first.size(), 1u);
  runtime().scenes().loadScene(1);
  std::size_t draws = 0;
  // Before each pass heldDraws equals draws. A held draw raises it by one and the loop's step
  // follows, say from 3 and 3 to 4 and 4. The first draw of the new scene leaves it unchanged and
  // ends the loop. The bound of 10000 stops a scene that never gets ready.
  for (; draws < 10000 && window.drawer().heldDraws() == draws; ++draws) {
    stepFrames(1);
    const std::vector<sdl::DrawCall>& calls = window.draw(runtime().world());
    if (window.drawer().heldDraws() == draws) break;
    ASSERT_EQ(calls.size(), 1u);
    // The same texture at the same place means the old frame is presented, not a half-finished new
    // one.
    EXPECT_EQ(calls[0].texture, first[0].texture);
    EXPECT_EQ(calls[0].destination.x, first[0].destination.x);
    EXPECT_EQ(calls[0].destination.w, first[0].destination.w);
  }
  // Without at least one held draw the comparisons in the loop would not have run.
  EXPECT_GE(window.drawer().heldDraws(), 1u);
  EXPECT_EQ(window.draw(runtime().world()).size(), static_cast<std::size_t>(kPictures));
  EXPECT_EQ(window.drawer().sprites().lateRasters(), 0u);
}

TEST_F(SceneTexturesTest, AnOpaqueLayerOverTheWholeViewportHidesTheWorldAndTheOverlayBeneath) {
  // Pictures the viewport's size: rasterised at exactly their own size.
  const std::string halfClear =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"108\" height=\"192\">"
      "<rect width=\"108\" height=\"96\" fill=\"#0000ff\"/></svg>\n";
  std::ofstream(temp().path() / "half.svg") << halfClear;
  // Only a cover that is opaque everywhere and reaches every edge may hide what is beneath. At ten
  // units a pixel, the fill 1070 units wide covers 107 of the 108 pixels, and that is already too
  // little. The half picture is clear in its lower half.
  const struct {
    const char* what;
    const char* picture;  // none: a plain fill
    float alpha;
    engine::Vec2 size;
    bool hides;
  } cases[] = {
      {"a solid fill", nullptr, 1, {1080, 1920}, true},
      {"a translucent fill", nullptr, 0.92f, {1080, 1920}, false},
      {"a fill short of the edge", nullptr, 1, {1070, 1920}, false},
      {"an opaque picture", "solid.svg", 1, {1080, 1920}, true},
      {"a picture with clear pixels", "half.svg", 1, {1080, 1920}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start([&](engine::World& world) {
      addCamera(world);
      addSprite(world, "world");
      engine::SceneObject& canvas = addCanvas(world);
      addImage(world, canvas, {100, 100}).color = {0, 1, 0, 1};
      engine::UiImage& cover = addImage(world, canvas, c.size);
      cover.color = {1, 1, 1, c.alpha};
      if (c.picture != nullptr)
        cover.sprite = std::string(c.picture) == "solid.svg"
                           ? testing_support::solidSvg(temp().path() / c.picture, "#0000ff", 108, 192)
                           : engine::Sprite::fromFile(temp().path() / c.picture);
      // Added after the cover, so it is drawn on top and must remain in each case: two calls when
      // the cover hides, four when it does not.
      addImage(world, canvas, {100, 100}).color = {1, 1, 0, 1};
    });
    runtime().application().setScreenSize(kViewport);
    stepFrames(1);
    // The world sprite, the small image, the cover, the image on top.
    EXPECT_EQ(frames.draw(runtime().world()).size(), c.hides ? 2u : 4u);
  }
}

TEST_F(SceneTexturesTest, AnOpaqueWorldPictureOverTheWholeViewportHidesTheBackgroundAndTheWorldBeneath) {
  // Each case after the first breaks one condition: full alpha, no rotation, or full coverage.
  // Even a turn of 1 is enough to keep everything beneath.
  const struct {
    const char* what;
    float scale;  // 6 covers the viewport
    float alpha;
    float rotation;
    bool hides;
  } cases[] = {
      {"an opaque picture", 7, 1, 0, true},
      {"a faded picture", 7, 0.92f, 0, false},
      {"a turned picture", 7, 1, 1, false},
      {"a picture short of the edge", 5, 1, 0, false},
  };
  // Wider than the scene's screen, which makes the background's fill a call of its own, so the
  // test can see that it is dropped too.
  testing_support::SoftwareFrames margins({kViewport.width + 40, kViewport.height});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start([&](engine::World& world) {
      addCamera(world);
      addSprite(world, "beneath");
      engine::SpriteRenderer& cover = addSprite(world, "cover");
      // Rasterised at exactly its own size, so no edge pixel is partly clear.
      cover.sprite = testing_support::solidSvg(temp().path() / "cover.svg", "#0000ff", 108, 192);
      // The sorting order, not the order of creation, puts this sprite between the other two.
      cover.sortingOrder = 1;
      cover.color = {1, 1, 1, c.alpha};
      cover.object().setLocalScale({c.scale, c.scale, 1});
      cover.object().setLocalRotation(c.rotation);
      addSprite(world, "above").sortingOrder = 2;
    });
    runtime().application().setScreenSize(kViewport);
    stepFrames(1);
    // The background's fill, the sprite beneath, the cover, the sprite above.
    EXPECT_EQ(margins.draw(runtime().world()).size(), c.hides ? 2u : 4u);
  }
}

// One texel a pixel reads each texel as it is: filtering would cost a GPU
// drawing in software more and change nothing.
TEST_F(SceneTexturesTest, ACopyAtItsRastersSizeIsReadUnfilteredAndATurnedOrMirroredOneFiltered) {
  // The sampling mode is state of the SDL texture, and the cases share one picture file. The third
  // case repeats the first to show that a copy drawn straight gets unfiltered sampling back after
  // a turned one set it to linear.
  const struct {
    float scale;  // a negative one mirrors
    float rotation;
    SDL_ScaleMode sampling;
  } cases[] = {
      {1, 0, SDL_ScaleModeNearest},
      {1, 30, SDL_ScaleModeLinear},
      {1, 0, SDL_ScaleModeNearest},
      {-1, 0, SDL_ScaleModeLinear},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    start([&](engine::World& world) {
      addCamera(world);
      engine::SceneObject& part = addSprite(world, "part").object();
      part.setLocalScale({cases[i].scale, 1, 1});
      part.setLocalRotation(cases[i].rotation);
    });
    runtime().application().setScreenSize(kViewport);
    stepFrames(1);
    const auto& calls = frames.draw(runtime().world());
    ASSERT_EQ(calls.size(), 1u);
    SDL_ScaleMode sampling{};
    // Read after the draw, so it is the mode used for the single copy of this frame.
    SDL_GetTextureScaleMode(calls[0].texture, &sampling);
    EXPECT_EQ(sampling, cases[i].sampling);
  }
}

TEST_F(SceneTexturesTest, TheBudgetGrowsWithTheViewportAndShrinksPicturesOnlyBeyondIt) {
  // Four pages at 2160 by 3840 take 4 * 33177600 = 132710400 bytes and keep their drawn size.
  // Thirteen at 1080 by 1920 take less, 13 * 8294400 = 107827200 bytes, and are still shrunk, so
  // the limit follows the viewport and is not one fixed number.
  const struct {
    engine::Size viewport;
    int pages;  // pictures the viewport's size
    bool drawnSize;
  } cases[] = {
      {{2160, 3840}, 4, true},
      {{1080, 1920}, 13, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    start([&](engine::World& world) {
      addCamera(world);
      engine::SceneObject& canvas = addCanvas(world);
      for (int i = 0; i < c.pages; ++i)
        addImage(world, canvas, {1080, 1920}).sprite =
            testing_support::solidSvg(temp().path() / ("page" + std::to_string(i) + ".svg"), "#0000ff", 1080, 1920);
    });
    runtime().application().setScreenSize(c.viewport);
    stepFrames(1);
    testing_support::SoftwareFrames screen(c.viewport);
    screen.draw(runtime().world());
    const sdl::SpriteTextures& sprites = screen.drawer().sprites();
    EXPECT_EQ(sprites.size(), static_cast<std::size_t>(c.pages));
    // Four bytes a pixel for a picture that fills the viewport.
    const std::size_t drawnBytes = std::size_t{4} * static_cast<std::size_t>(c.viewport.width * c.viewport.height);
    // Compares two truths: the total is exactly that of the drawn size when the pages fit, and
    // differs from it when they were shrunk.
    EXPECT_EQ(sprites.bytes() == drawnBytes * static_cast<std::size_t>(c.pages), c.drawnSize);
    EXPECT_LE(sprites.bytes(), sdl::SpriteTextures::budget(c.viewport));
    // A large picture reaches its texture in bands of rows, the last one too.
    EXPECT_GT(screen.pixel(c.viewport.width - 5, c.viewport.height - 5).b, 200);
  }
}

}  // namespace

TEST_F(SceneTexturesTest, ATurnedOrMirroredQuadOfManyViewportsIsNotSentToTheRenderer) {
  // A turned or mirrored quad is sent whole, so beyond some size it is left out altogether. The
  // cases lie well to either side of that limit, at scales 2 and 60.
  const struct {
    float scale;  // a negative one mirrors
    float rotation;
    bool sent;
  } cases[] = {
      {2, 30, true},   {-2, 0, true},   {60, 0, true},  // an unturned quad is cut to what shows
      {60, 30, false}, {-60, 0, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    start([&](engine::World& world) {
      addCamera(world);
      // The index in the name gives each case its own picture file, so no case reuses the texture
      // of an earlier one.
      engine::SceneObject& part = addSprite(world, ("part" + std::to_string(i)).c_str()).object();
      // Only x keeps the sign, so a negative scale mirrors left to right and never turns the
      // picture upside down.
      part.setLocalScale({cases[i].scale, std::abs(cases[i].scale), 1});
      part.setLocalRotation(cases[i].rotation);
    });
    runtime().application().setScreenSize(kViewport);
    stepFrames(1);
    const auto& calls = frames.draw(runtime().world());
    // Only calls with a texture are copies of a picture; plain fills have none and are not
    // counted.
    const auto copies =
        std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.texture != nullptr; });
    EXPECT_EQ(copies, cases[i].sent ? 1 : 0);
  }
}
