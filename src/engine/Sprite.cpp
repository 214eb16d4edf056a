/*
 * Learns a picture's size from its bytes and refuses one whose size is unusable, without decoding
 * pixels. The extension picks the PNG or the SVG reader, and both sizes then pass the same check.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "engine/SvgCheck.h"

namespace engine {
namespace {

// The 24 bytes reach to the end of the height: signature 8, then length, type, width and height at
// 4 each.
StatedSize pngSize(const std::string& bytes) {
  // The IHDR chunk follows the 8-byte signature: length, type, width, height.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) throw ResourceError("not a PNG file");
  auto bigEndian = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    // Without the cast, a byte from 0x80 up could be sign-extended and overwrite the higher bits.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<double>(value);
  };
  return {bigEndian(16), bigEndian(20)};
}

// A larger picture would ask the rasteriser for gigabytes before anything
// is drawn.
Size checkedSize(StatedSize stated) {
  // SVG sizes arrive with 0.5 added, so flooring rounds them: 99.6 comes as 100.1 and gives 100.
  const auto side = [](double pixels) { return static_cast<int>(std::floor(pixels)); };
  if (!(stated.width >= 1 && stated.height >= 1)) throw ResourceError("has no size");
  // An SVG 8192 wide arrives as 8192.5 and floors back to 8192, hence the bound one above the
  // limit.
  if (!(stated.width < Sprite::kLargestSide + 1 && stated.height < Sprite::kLargestSide + 1))
    throw ResourceError("is larger than " + std::to_string(Sprite::kLargestSide) + " pixels on a side");
  return {side(stated.width), side(stated.height)};
}

}  // namespace

std::span<const std::string_view> Sprite::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".svg", ".png"};
  return extensions;
}

std::shared_ptr<const Sprite> Sprite::fromFile(const std::filesystem::path& file) {
  const std::string contents = readWholeFile(file);
  const Size size = checkedSize(file.extension() == ".png" ? pngSize(contents) : checkedSvgSize(contents));
  return std::make_shared<const Sprite>(Sprite{file, size});
}

}  // namespace engine
