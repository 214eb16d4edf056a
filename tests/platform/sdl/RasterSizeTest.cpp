/*
 * Checks by a table how rasterSize picks a picture's pixel size from its natural size, the largest
 * size it is drawn at and the viewport. With the last two at 4320 by 7680, the 4096 texture side
 * decides: 4096 * 1080 / 1920 = 2304 wide.
 */
#include "platform/sdl/RasterSize.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  engine::Size natural;
  // Negative when mirrored; only the magnitude counts.
  engine::Vec2 largest;
  engine::Size viewport;
  engine::Size raster;
};

TEST(RasterSizeTest, CoversTheLargestDrawnSizeWithinTheViewportAndTheLargestTextureSide) {
  const Case cases[] = {
      {"as drawn", {100, 50}, {200, 100}, {1080, 1920}, {200, 100}},
      {"mirrored", {100, 50}, {-200, 100}, {1080, 1920}, {200, 100}},
      {"its own proportions, by the larger side", {100, 100}, {300, 150}, {1080, 1920}, {300, 300}},
      {"no larger than the viewport", {1080, 1920}, {2160, 3840}, {540, 960}, {540, 960}},
      {"as large as a large viewport", {1080, 1920}, {4320, 7680}, {2160, 3840}, {2160, 3840}},
      {"no larger than the largest texture side", {1080, 1920}, {4320, 7680}, {4320, 7680}, {2304, 4096}},
      {"at least a pixel", {10, 10}, {0.2f, 0.2f}, {1080, 1920}, {1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(sdl::rasterSize(c.natural, c.largest, c.viewport), c.raster) << c.what;
}

}  // namespace
