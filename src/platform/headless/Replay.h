// A recorded run, headless or in a window, kept as small text:
//   cuptoss replay 2 game 0.1.0
//   flags --seed 7 --play Easy:1 --frames 600
//   12 step 0.016712
//   12 down 540 300
//   ...
// a version line (the format's, then the version of the game that played
// the run), the flags of the run that decide what it does, then every input
// event with its frame and every frame's time step that is not the one
// before it, one a line as in an input script. Version 1 had no steps and no
// fingers; it still reads. A flag's spaces, percent signs and bytes outside
// printable ASCII (a player's name) are written as %XX, so that the file
// stays words of text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/OutputFile.h"
#include "platform/headless/InputScript.h"

namespace engine {
class Application;
}

namespace headless {

inline constexpr int kReplayVersion = 2;

struct Replay {
  std::string gameVersion;  // empty in a file that names none
  std::vector<std::string> flags;
  InputScript events;
};

// Throws std::runtime_error, "SOURCE:LINE: why", for a malformed replay or
// one of a newer version than this build reads.
Replay parseReplay(const std::string& text, const std::string& sourceName);
// Read as a script file is (readScriptFile).
Replay loadReplay(const std::filesystem::path& file);

// The version and flags lines that open a replay, each ending in a newline.
std::string replayHeader(const std::string& gameVersion, const std::vector<std::string>& flags);

// Writes a replay while its run goes on. Each frame's step and events reach
// the file before they are fed, so a run that crashes leaves all it took. A
// frame's lines go in one piece: one that cannot be written whole (a full
// disk) is taken back and ends the run, as the quit button does, so the file
// always holds whole frames and replays.
class ReplayRecorder : public engine::InputRecorder {
 public:
  // Throws engine::OutputFileError, without the path, when the file cannot
  // be created or its first lines cannot be written.
  ReplayRecorder(const std::filesystem::path& file, const std::string& gameVersion,
                 const std::vector<std::string>& flags, engine::Application& application);

  void record(std::uint64_t frame, float step, std::span<const ScriptedEvent> events) override;
  // Why the recording stopped short; empty when it holds every frame.
  const std::string& failure() const { return file_.failure(); }

 private:
  engine::OutputFile file_;
  engine::Application& application_;
  float lastStep_ = kFixedStep;
};

}  // namespace headless
