// What the game checks of an SVG itself before the backend's rasteriser
// (nanosvg, inside SDL_image) reads it: the size its one <svg> element
// states, and counts of what the rasteriser spends its time on.
//
// The tags are walked as the rasteriser walks them: from a '<' to the next
// '>', leaving out end tags, comments and declarations. Where the rasteriser
// would read no size, or a size of zero or less, it gives up on the picture
// without freeing it; such a picture is refused here, as is one it would
// read past its memory on (a gradient of one stop) and one so busy that
// rasterising it would stall the game for seconds. Counting is one pass over
// the text, so checking takes time in proportion to the file's size.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr std::size_t kLargestSvgElements = 4096;     // the busiest picture we ship has 121
inline constexpr std::size_t kLargestSvgPathNumbers = 8192;  // numbers of all path data; we ship up to 1993
inline constexpr std::size_t kLargestSvgAttributes = 64;     // of one element

// Sides as a picture states them; checked before they become ints.
struct StatedSize {
  double width;
  double height;
};

// The <svg> element's width and height, or else its viewBox's; throws
// ResourceError saying why the picture is refused.
StatedSize checkedSvgSize(std::string_view text);

}  // namespace engine
