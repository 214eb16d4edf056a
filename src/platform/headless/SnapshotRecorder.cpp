/*
 * Hooks a draw pass into the runtime that skips every frame but the last, then saves that picture
 * on request.
 */
#include "platform/headless/SnapshotRecorder.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace headless {

SnapshotRecorder::SnapshotRecorder(engine::Runtime& runtime, sdl::Canvas& canvas,
                                   std::optional<std::uint64_t> lastFrame)
    : runtime_(runtime), canvas_(canvas), lastFrame_(lastFrame) {
  runtime_.setDrawPass([this] {
    // An empty lastFrame_ equals no frame number, so then only a quit request triggers the
    // drawing.
    const bool last = runtime_.time().frame == lastFrame_ || runtime_.application().quitRequested();
    if (last) drawn_ = canvas_.draw(runtime_.world());
  });
}

// The draw pass captures this object, so it must be removed before the object goes.
SnapshotRecorder::~SnapshotRecorder() { runtime_.setDrawPass({}); }

bool SnapshotRecorder::write(const std::filesystem::path& file) {
  if (!drawn_) drawn_ = canvas_.draw(runtime_.world());
  const auto image = drawn_ ? canvas_.read() : std::nullopt;
  if (!image) {
    engine::Log::write("no snapshot written to " + file.string() + ": nothing could be drawn");
    return false;
  }
  return canvas_.writePng(*image, file);
}

}  // namespace headless
