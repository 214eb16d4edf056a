// A match by link played live in the game's own frame loop: in a window on
// the desktop, in the page in the browser. The platform drives it so:
//
//   FriendMatchLive live(opened, table.match(), model, out);  // the table's feeder calls live.feed
//   live.catchUp();                  // before the first frame: the accepted turns, undrawn
//   backend.gateFrames([&](frame, events) { return live.frame(frame, events); });
//   backend.run(...);                // until live.over() or the player closes it
//
// Each frame asks it for the game's step: this side's turn goes on with the
// frame's own input (or this side's player model, fed through feed()), the
// other side's turns are played from the server's input at their frames,
// and while the other side's next turn has not come the game is held at
// its hand-over frame, its card saying "Waiting for NAME" (and offering to
// resign, which a tap there sends). Nothing waits
// for the network: the calls go over a transport that answers at a later
// frame (makeFrameTransport), polled here once a frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/FriendMatchOpen.h"
#include "engine/InputEvent.h"
#include "platform/headless/InputScript.h"
#include "platform/online/FriendMatchClient.h"

namespace app {

class FriendMatchLive {
 public:
  // `model` plays this side (none: the window's input does).
  FriendMatchLive(const OpenedFriendMatch& opened, TwoPlayerMatch& match, engine::InputFeeder model, std::ostream& out);

  // Plays the accepted turns at once, up to the other side's last turn,
  // which the frames then show at its pace.
  void catchUp();
  // Frame `frame`'s step, with `events` made its input; nothing to hold it.
  std::optional<float> frame(std::uint64_t frame, std::vector<engine::InputEvent>& events);
  // The runtime's feeder: this side's model, while this side throws.
  void feed(engine::Input& input);

  // The server has the match's result, and the game has played to it.
  bool over() const;
  // The match is to be played again from the server's turns: this side's
  // turn was refused, or a turn came that this game cannot play on from.
  bool playAgain() const { return playAgain_; }

 private:
  using Clock = std::chrono::steady_clock;

  struct AcceptedTurn {
    headless::InputScript script;  // the server's input, at the match's frames
    std::uint64_t frames = 0;      // where it hands over
  };

  int turnUnderWay() const;
  bool gameEnded() const;
  void accept(const online::FriendMatchView& view);
  void call();
  void hold(int turn, std::uint64_t frame);
  void heldTurnCame();
  void resignIfTapped(const std::vector<engine::InputEvent>& events);
  void reportEnd();
  static void setCardWaiting(bool waiting);
  std::string endText() const;

  OpenedFriendMatch opened_;
  TwoPlayerMatch& match_;
  engine::InputFeeder model_;
  std::ostream& out_;
  online::FriendMatchClient matches_;
  online::FriendMatchClient resigns_;  // its own line: the long poll may hold the other for long
  bool resigning_ = false;
  std::map<int, AcceptedTurn> accepted_;  // by turn
  int acceptedTurns_ = 0;
  std::optional<std::string> winner_;
  std::optional<std::string> ending_;
  bool endReported_ = false;

  std::optional<int> liveTurn_;  // this side's, being thrown
  bool throwing_ = false;        // in this frame
  std::string thrown_;           // the turn's input so far
  std::optional<online::FriendTurnInput> unsent_;
  bool calling_ = false;  // a request is under way
  Clock::time_point nextCall_;
  bool playAgain_ = false;

  std::optional<int> heldTurn_;
  std::uint64_t heldFrames_ = 0;
};

}  // namespace app
