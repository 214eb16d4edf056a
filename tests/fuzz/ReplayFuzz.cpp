// A replay file may come from anyone: reading one gives the run it holds or
// a one-line runtime_error, and a run it gives never writes anywhere the
// replaying command line did not name, and plays its events in frame order.
// Through a link it reads as the file; what is no regular file is refused.
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ReplayedRun.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::optional<app::ReplayedRun> replayedRun(const std::filesystem::path& file) {
  try {
    return app::loadReplayedRun({"--replay", file.string()}, file);
  } catch (const std::runtime_error& error) {
    fuzzing::require(std::string(error.what()).find('\n') == std::string::npos, "the error is one line");
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::InputPaths paths = fuzzing::inputPaths(data, size, "replay");
  for (const std::filesystem::path& other : paths.notRegular)
    fuzzing::require(!replayedRun(other), "what is no regular file is refused");
  const std::optional<app::ReplayedRun> run = replayedRun(paths.file);
  fuzzing::require(run.has_value() == replayedRun(paths.link).has_value(), "a link reads as its file");
  if (!run) return 0;
  const app::Options& options = run->options;
  fuzzing::require(!options.trace && !options.snapshot && !options.record && !options.dataDir && !options.cacheDir &&
                       !options.assetsDir && !options.inputScript,
                   "a replay names no file or folder of its own");
  const auto& events = run->events.events();
  for (std::size_t i = 1; i < events.size(); ++i)
    fuzzing::require(events[i].frame >= events[i - 1].frame, "events come in frame order");
  return 0;
}
