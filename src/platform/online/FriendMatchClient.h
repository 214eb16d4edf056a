// The contract's matches by link (docs/api.md) as a client plays them, over
// an HTTP transport: create one, read it (waiting for the other side's
// turn), join it by its link, send a turn, resign, list the player's, fetch a
// finished one's replay. Each call hands its answer to its `done` when the
// transport answers: before the call returns over the desktop's own
// transport (the headless run's), at a later poll() over one that keeps
// the frames going (makeFrameTransport).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

class FriendMatchClient {
 public:
  explicit FriendMatchClient(std::unique_ptr<HttpTransport> http) : http_(std::move(http)) {}

  template <class Result>
  using Done = std::function<void(Result)>;
  using Created = std::optional<std::pair<FriendMatchView, std::string>>;

  // The new match and its link's "ID.SECRET"; nothing with the log's line.
  void create(const std::string& token, const std::string& difficulty, int level, const std::string& control,
              const std::string& name, Done<Created> done);
  void join(const std::string& token, const FriendLink& link, const std::string& name, const std::string& control,
            Done<FriendRead> done);
  // The player's matches, newest first, without their inputs; nothing when
  // the server cannot be reached or refuses.
  void list(const std::string& token, Done<std::optional<std::vector<FriendMatchView>>> done);
  // With `after`, waits for the turn after it (or the end) within the server's wait.
  void read(const std::string& token, const std::string& match, std::optional<int> after, Done<FriendRead> done);
  void sendTurn(const std::string& token, const std::string& match, const FriendTurnInput& turn,
                Done<FriendTurnAnswer> done);
  // Ends the running match: the other side wins.
  void resign(const std::string& token, const std::string& match, Done<FriendRead> done);
  // The replay of the whole finished match, as `cuptoss --replay` plays it.
  void fetchReplay(const std::string& token, const std::string& match, Done<FriendReplay> done);
  // Once a frame: hands the answers that came their calls' `done`.
  void poll() { http_->poll(); }

 private:
  std::unique_ptr<HttpTransport> http_;
};

}  // namespace online
