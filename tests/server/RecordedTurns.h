// A match of two players played for real by `cuptoss --headless --players 2
// --play D:L --control swipe --seed S --input SCRIPT --record FILE`, both
// sides by the swipe script of RecordedMatch.h, split at its hand-overs into
// the turns a friend match sends: each turn's input lines, the frame its
// hand-over comes in, and the match lines from its card to that hand-over.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/RecordedMatch.h"

namespace testing_support {

struct RecordedTurn {
  long long frames = 0;
  std::string input;
  std::vector<std::string> lines;

  nlohmann::json body(int turn) const {
    return {{"turn", turn}, {"frames", frames}, {"input", input}, {"lines", lines}};
  }
};

// `frames`: how long the recording runs; a turn it cuts off is left out.
inline std::vector<RecordedTurn> recordTurns(const std::filesystem::path& folder, const std::string& play,
                                             long long seed, int frames = kRecordedFrames) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "script") << swipeScript(frames);
  const std::string command =
      std::string(CUPTOSS_PROGRAM) + " --headless --data-dir '" + (folder / "data").string() + "' --cache-dir '" +
      (folder / "cache").string() + "' --players 2 --control swipe" + " --play " + play + " --seed " +
      std::to_string(seed) + " --frames " + std::to_string(frames) + " --input '" + (folder / "script").string() +
      "' --record '" + (folder / "replay").string() + "' --trace '" + (folder / "trace").string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::vector<RecordedTurn> turns;
  std::istringstream trace(readAll(folder / "trace"));
  std::string line;
  bool opened = false;
  bool ended = false;
  while (std::getline(trace, line)) {
    const auto at = line.find(" match ");
    if (at == std::string::npos) continue;
    const std::string detail = line.substr(at + 7);
    const bool handOver = detail.starts_with("turn ") || detail.starts_with("end ");
    if (opened) turns.back().lines.push_back(detail);
    if (!handOver) continue;
    if (opened) turns.back().frames = std::stoll(line);
    ended = detail.starts_with("end ");
    if (ended) break;
    turns.emplace_back();
    opened = true;
  }
  // The last card's turn is not over within the recorded frames.
  if (!ended && !turns.empty()) turns.pop_back();
  std::istringstream replay(readAll(folder / "replay"));
  std::getline(replay, line);
  std::getline(replay, line);
  while (std::getline(replay, line)) {
    const long long frame = std::stoll(line);
    for (std::size_t turn = 0; turn < turns.size(); ++turn)
      if (frame <= turns[turn].frames) {
        turns[turn].input += line + "\n";
        break;
      }
  }
  return turns;
}

}  // namespace testing_support
