// The contract's matches by link (docs/api.md) as a client plays them, over
// the platform's HTTP transport: create one, read it (waiting for the
// other side's turn), join it by its link, send a turn, list the player's,
// fetch a finished one's replay. The calls that return their answer block
// until it comes, the long poll's within the server's wait; those given a
// callback hand it the answer when the transport does (at a later frame's
// poll in the page).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/online/HttpTransport.h"
#include "platform/online/ServerAddress.h"

namespace online {

struct FriendTurnInput {
  int turn = 0;
  std::int64_t frames = 0;  // where it hands over
  std::string input;        // script lines of its frames
  std::vector<std::string> lines;
};

struct FriendMatchView {
  std::string id;
  std::string difficulty;
  int level = 1;
  std::int64_t seed = 1;
  std::array<std::string, 2> names;
  std::array<std::string, 2> controls;  // empty while side Two has not joined
  int you = 0;                          // 0: side One, 1: Two
  int turns = 0;
  std::int64_t frames = 0;
  std::optional<std::string> winner;  // "One", "Two" or "Draw" once over
  std::optional<std::string> ending;
  std::vector<FriendTurnInput> inputs;  // the turns the read asked for
};

// A link's match and secret: "ID.SECRET", as the link's ?join= carries it.
struct FriendLink {
  std::string match;
  std::string secret;
};
std::optional<FriendLink> parseFriendLink(const std::string& link);

struct FriendRead {
  int status = 0;  // 0 when the server could not be reached
  std::optional<FriendMatchView> view;
};

struct FriendTurnAnswer {
  bool answered = false;  // false: send it again later
  bool accepted = false;
  std::string reason;
};

struct FriendReplay {
  int status = 0;      // 0 when the server could not be reached
  std::string replay;  // the replay file, when `status` is 200
  std::string error;   // why there is none, otherwise
};
using ReplayFetched = std::function<void(FriendReplay)>;

class FriendMatchClient {
 public:
  explicit FriendMatchClient(const ServerAddress& address) : http_(makeHttpTransport(address)) {}

  template <class Result>
  using Done = std::function<void(Result)>;
  using Created = std::optional<std::pair<FriendMatchView, std::string>>;

  // The new match and its link's "ID.SECRET"; nothing with the log's line.
  Created create(const std::string& token, const std::string& difficulty, int level, const std::string& control,
                 const std::string& name);
  void create(const std::string& token, const std::string& difficulty, int level, const std::string& control,
              const std::string& name, Done<Created> done);
  // The player's matches, newest first, without their inputs; nothing when
  // the server cannot be reached or refuses.
  void list(const std::string& token, Done<std::optional<std::vector<FriendMatchView>>> done);
  FriendRead join(const std::string& token, const FriendLink& link, const std::string& name,
                  const std::string& control);
  // With `after`, waits for the turn after it (or the end) within the server's wait.
  FriendRead read(const std::string& token, const std::string& match, std::optional<int> after);
  FriendTurnAnswer sendTurn(const std::string& token, const std::string& match, const FriendTurnInput& turn);
  // The replay of the whole finished match, as `cuptoss --replay` plays it.
  // `fetched` runs once, when the transport answers (in the page, at a later
  // frame's poll).
  void fetchReplay(const std::string& token, const std::string& match, ReplayFetched fetched);
  // Once a frame: hands the answers that came their calls' `done`.
  void poll() { http_->poll(); }

 private:
  // Matches by link are played headless on the desktop, whose transport
  // answers before it returns.
  HttpReply exchange(const HttpRequest& request);

  std::unique_ptr<HttpTransport> http_;
};

}  // namespace online
