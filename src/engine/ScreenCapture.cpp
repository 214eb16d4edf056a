/*
 * Stands in for a drawing backend in runs that draw nothing: both calls fail, and the first one
 * logs the reason.
 */
#include "engine/ScreenCapture.h"

#include "engine/Log.h"

namespace engine {

void NoScreenCapture::explainOnce() {
  if (explained_) return;
  explained_ = true;
  Log::write("screen capture: nothing is drawn in this run");
}

std::optional<RgbImage> NoScreenCapture::capture() {
  explainOnce();
  return std::nullopt;
}

bool NoScreenCapture::writePng(const RgbImage&, const std::filesystem::path&) {
  explainOnce();
  return false;
}

}  // namespace engine
