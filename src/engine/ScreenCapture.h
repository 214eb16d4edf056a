// What the drawing backend does for screenshots: the drawn viewport as a
// 24-bit RGB image, and PNG files. Without a drawing backend there is
// nothing to read, and the capture says so once in the log.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/RgbImage.h"

namespace engine {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The viewport as drawn this frame (read after the drawing step), or
  // empty when it cannot be read.
  virtual std::optional<RgbImage> capture() = 0;
  // Encodes as PNG and replaces `file`; false, with a log line, on failure.
  virtual bool writePng(const RgbImage& image, const std::filesystem::path& file) = 0;
};

class NoScreenCapture : public ScreenCapture {
 public:
  std::optional<RgbImage> capture() override;
  bool writePng(const RgbImage& image, const std::filesystem::path& file) override;

 private:
  void explainOnce();
  bool explained_ = false;
};

}  // namespace engine
