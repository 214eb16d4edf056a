// A match of two players played in this process from its first frame,
// headless: what the server checks a friend match's turns with, and what a
// client plays a friend match with. Uses the one runtime of the process
// and the game's global state, as playMatchToEnd does: one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Input.h"
#include "engine/RuntimeConfig.h"
#include "engine/Trace.h"
#include "game/model/TwoPlayerSetup.h"
#include "platform/headless/InputScript.h"

namespace engine {
class Runtime;
}

namespace app {

// Past the match clock with every turn card waited on for a while: a match
// by link that has not ended by then is given up.
inline constexpr std::uint64_t kLongestFriendMatchFrames = 60 * 60 * 30;

// One of the match's trace lines ("turn Two", "drink One", "end Draw"),
// with the frame it came in.
struct MatchLine {
  std::uint64_t frame = 0;
  std::string detail;
};

// "turn One|Two" or "end One|Two|Draw": the thrower's turn is over.
inline bool handsOver(const std::string& line) { return line.starts_with("turn ") || line.starts_with("end "); }

class TwoPlayerMatch {
 public:
  // `feeder` adds input after the events of each frame. Throws
  // std::runtime_error when the level cannot be played.
  TwoPlayerMatch(const PlayRequest& play, const game::TwoPlayerSetup& setup, const engine::RuntimeConfig& config,
                 engine::InputFeeder feeder = {});
  ~TwoPlayerMatch();
  TwoPlayerMatch(const TwoPlayerMatch&) = delete;
  TwoPlayerMatch& operator=(const TwoPlayerMatch&) = delete;

  std::uint64_t frame() const;
  engine::Runtime& runtime() { return *runtime_; }
  // Every trace event goes on to `sink` too (a trace file's writer), the
  // "ui" ones with them.
  void traceAlso(engine::Trace::Sink sink);
  // Steps, fed `events`, until frame `last` or until `enough` holds.
  void play(headless::InputScript events, std::uint64_t last, const std::function<bool()>& enough = {});
  const std::vector<MatchLine>& lines() const { return lines_; }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<MatchLine> lines_;
};

}  // namespace app
