// The start of a match by link, alike for the headless run and the live
// one, before the match's first frame: this player signed in on the server
// (by --name), then a new match whose link is printed (--challenge D:L) or
// the link's match joined (--join LINK), read whole. It waits for each
// answer, as the page's transport answers at once before its first frame.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScratchFolder.h"
#include "app/TwoPlayerReplay.h"
#include "engine/Input.h"
#include "engine/RuntimeConfig.h"
#include "platform/online/FriendMatchClient.h"

namespace app {

struct OpenedFriendMatch {
  online::ServerAddress address;
  std::string token;  // the player's secret
  online::FriendMatchView view;
};

// Nothing once the reason is written to `err`.
std::optional<OpenedFriendMatch> openFriendMatch(const Options& options, const engine::RuntimeConfig& config,
                                                 std::ostream& out, std::ostream& err);

// The match as the server has it now, its turns all in; nothing when it
// cannot be read. It waits for the answer, as openFriendMatch does.
std::optional<online::FriendMatchView> readFriendMatch(const OpenedFriendMatch& opened);

// This side's player model (--autoplay, --player); none for a person.
engine::InputFeeder friendSideModel(const Options& options);

// The match played in this process from its first frame, in a fresh data
// folder with the match's seed, as the server plays it. `feeder` as
// TwoPlayerMatch's. Throws std::runtime_error when it cannot be.
class FriendMatchTable {
 public:
  FriendMatchTable(const online::FriendMatchView& view, const engine::RuntimeConfig& config,
                   engine::InputFeeder feeder);

  TwoPlayerMatch& match() { return match_; }
  const TwoPlayerMatch& match() const { return match_; }

 private:
  ScratchFolder scratch_;
  TwoPlayerMatch match_;
};

}  // namespace app
