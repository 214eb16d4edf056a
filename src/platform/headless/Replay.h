// A recorded headless run, kept as small text:
//   cuptoss replay 1 game 0.1.0
//   flags --seed 7 --play Easy:1 --frames 600
//   12 down 540 300
//   ...
// a version line (the format's, then the version of the game that played
// the run), the flags of the run that decide what it does, then every input
// event with its frame, one a line as in an input script.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/InputScript.h"

namespace headless {

inline constexpr int kReplayVersion = 1;

struct Replay {
  std::string gameVersion;  // empty in a file that names none
  std::vector<std::string> flags;
  InputScript events;
};

// Throws std::runtime_error, "SOURCE:LINE: why", for a malformed replay or
// one of a newer version than this build reads.
Replay parseReplay(const std::string& text, const std::string& sourceName);
Replay loadReplay(const std::filesystem::path& file);

// Writes a replay while its run goes on. Each frame's events reach the file
// before they are fed, so a run that crashes leaves every event it took.
class ReplayRecorder {
 public:
  // Throws std::runtime_error when the file cannot be created.
  ReplayRecorder(const std::filesystem::path& file, const std::string& gameVersion,
                 const std::vector<std::string>& flags);

  void record(std::span<const ScriptedEvent> events);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace headless
