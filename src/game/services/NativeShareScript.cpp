/*
 * Runs as a sequence that captures the screen, writes the file and shares it with a text; a failed
 * capture or write ends it early, with the trace line already emitted.
 */
#include "game/services/NativeShareScript.h"

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace game {

engine::Sequence NativeShareScript::TakeSSAndShare() {
  co_await engine::EndOfFrame{};
  engine::Trace::emit("service", "TakeSSAndShare");
  engine::Runtime& game = runtime();
  std::optional<engine::RgbImage> screen = game.screenCapture().capture();
  if (!screen) co_return;
  const std::filesystem::path file = game.application().cacheFolder() / "sharedImg.png";
  const bool written = game.screenCapture().writePng(*screen, file);
  // The pixels are not needed once the file is written, so their memory is released before the
  // share sheet opens.
  screen.reset();
  if (!written) co_return;
  const std::string link = game.gameServices().matchReplayLink();
  game.shareSheet().share(file, "Subject goes here", link.empty() ? "Hello world!" : "Hello world! " + link);
}

}  // namespace game
