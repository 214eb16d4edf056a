// A ranked match played for real by `cuptoss --headless --play D:L --seed S
// --input SCRIPT --record FILE`: the script swipes from the seat to one
// spot of the opponent's rack after another, as a finger would, so the
// replay holds plain input events and no player model. The score is the
// one the match showed last, from its trace.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/FileText.h"

namespace testing_support {

struct RecordedMatch {
  std::string replay;  // the file's text
  std::string trace;
  long long score = 0;
};

// Easy 1 ends within 1400 frames of this script for every seed tried.
constexpr int kRecordedFrames = 3000;

// Swipes at the rack's cups, one every half second, for `frames` frames.
inline std::string swipeScript(int frames = kRecordedFrames) {
  constexpr int kTargets[][2] = {{515, 1296}, {490, 1340}, {565, 1296}, {540, 1340}, {540, 1252}, {515, 1252},
                                 {565, 1252}, {565, 1340}, {515, 1340}, {540, 1296}, {590, 1340}};
  constexpr int kSeat[2] = {540, 576};
  std::ostringstream script;
  int target = 0;
  for (int frame = 70; frame < frames; frame += 30, target = (target + 1) % static_cast<int>(std::size(kTargets))) {
    const auto [x, y] = kTargets[target];
    script << frame << " down " << kSeat[0] << " " << kSeat[1] << "\n";
    for (int step = 1; step < 5; ++step)
      script << frame + step << " move " << kSeat[0] + (x - kSeat[0]) * step / 5 << " "
             << kSeat[1] + (y - kSeat[1]) * step / 5 << "\n";
    script << frame + 5 << " up " << x << " " << y << "\n";
  }
  return script.str();
}

inline RecordedMatch recordMatch(const std::filesystem::path& folder, const std::string& play, long long seed) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "script") << swipeScript();
  const std::string command = std::string(CUPTOSS_PROGRAM) + " --headless --data-dir '" + (folder / "data").string() +
                              "' --cache-dir '" + (folder / "cache").string() + "' --play " + play + " --seed " +
                              std::to_string(seed) + " --frames " + std::to_string(kRecordedFrames) + " --input '" +
                              (folder / "script").string() + "' --record '" + (folder / "replay").string() +
                              "' --trace '" + (folder / "trace").string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  RecordedMatch match{readAll(folder / "replay"), readAll(folder / "trace"), -1};
  std::istringstream trace(match.trace);
  std::string line;
  while (std::getline(trace, line)) {
    const auto at = line.find(" label Score ");
    if (at != std::string::npos) match.score = std::stoll(line.substr(at + 13));
  }
  return match;
}

}  // namespace testing_support
