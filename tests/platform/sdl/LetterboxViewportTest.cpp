#include <gtest/gtest.h>

#include "platform/sdl/LetterboxViewport.h"

namespace {

TEST(LetterboxViewportTest, TheViewportIsTheLargestCentred9By16Rectangle) {
  struct Case {
    engine::Size target;
    sdl::PixelRect viewport;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // exactly 9:16
      {{1000, 900}, {247, 0, 506, 900}},    // wider: margins left and right
      {{540, 1200}, {0, 120, 540, 960}},    // taller: margins above and below
      {{1920, 1080}, {656, 0, 608, 1080}},  // a landscape monitor
  };
  for (const Case& each : cases)
    EXPECT_EQ(sdl::LetterboxViewport(each.target).rect(), each.viewport)
        << each.target.width << "x" << each.target.height;
}

TEST(LetterboxViewportTest, TargetPixelsMapToViewportPixelsFromTheBottomLeft) {
  const sdl::LetterboxViewport viewport({1000, 900});
  EXPECT_EQ(viewport.toViewport({247, 900}), (engine::Vec2{0, 0}));
  EXPECT_EQ(viewport.toViewport({247 + 506, 0}), (engine::Vec2{506, 900}));
  EXPECT_EQ(viewport.toViewport({500, 450}), (engine::Vec2{253, 450}));
  EXPECT_EQ(viewport.toViewport({100, 450}).x, -147);  // in the margin: outside the viewport
}

}  // namespace
