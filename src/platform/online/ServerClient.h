// The game server's contract (docs/api.md) as the game uses it, over the
// platform's HTTP transport. Each call is one request within short timeouts,
// and hands what it brought to its `done` when the transport answers (see
// HttpTransport: at once on the desktop, at a later frame in the page).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServices.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/ServerAddress.h"

namespace online {

struct PlayerAccount {
  std::string id;
  std::string token;  // the player's secret: never logged
  std::string name;
};

// What a ranked match is of: a level, or today's challenge.
struct TicketRequest {
  std::string difficulty;  // empty: today's challenge, whose level the ticket names
  int level = 0;
  std::string control;
};

struct Ticket {
  std::string match;  // lowercase hexadecimal digits, safe as a file name
  std::uint64_t seed = 0;
  std::string difficulty;
  int level = 0;
};

struct ReplayAnswer {
  bool answered = false;  // false: no answer that settles the ticket yet; send again later
  bool accepted = false;
  std::int64_t score = 0;
  std::int64_t rank = 0;
  std::string reason;  // why the server refused it, or why there was no answer
};

struct Board {
  std::string id;
  std::string title;
};

struct BoardRow {
  std::int64_t rank = 0;
  std::string player;  // the player's id
  std::string name;
  std::int64_t score = 0;
  std::string date;    // "2026-12-25T11:04:29Z"
  std::string replay;  // the match whose replay plays the row back
};

class ServerClient {
 public:
  explicit ServerClient(const ServerAddress& address);
  ~ServerClient();
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  template <class Result>
  using Done = std::function<void(Result)>;

  // Nothing when the server cannot be reached or refuses; the log says why.
  void createPlayer(const std::string& name, Done<std::optional<PlayerAccount>> done);
  // Empty when renamed; else why not (the server's reason for a bad name).
  void renamePlayer(const std::string& token, const std::string& name, Done<std::string> done);
  void takeTicket(const std::string& token, const TicketRequest& request, Done<std::optional<Ticket>> done);
  void sendReplay(const std::string& token, const std::string& match, const std::string& replay, std::int64_t score,
                  Done<ReplayAnswer> done);
  void boards(Done<std::optional<std::vector<Board>>> done);
  // Today's challenge, with the player's rank once played when `token` is not empty.
  void dailyChallenge(const std::string& token, Done<std::optional<engine::DailyChallenge>> done);
  // The rows around the player's own, or from the top without a `token`;
  // `window` is "all", "week" or "day".
  void boardRows(const std::string& token, const std::string& board, std::string_view window, int limit,
                 Done<std::optional<std::vector<BoardRow>>> done);
  // The replay file of a board row's match (a server id); nothing when it
  // cannot be fetched. It writes no log line, as it runs off the game's thread.
  void replay(const std::string& match, Done<std::optional<std::string>> done);
  // Once a frame: hands the answers that came their calls' `done`.
  void poll() { http_->poll(); }

 private:
  std::unique_ptr<HttpTransport> http_;
};

// The ids the server hands out are hexadecimal: anything else is not used,
// least of all as a file name.
bool isServerId(std::string_view id);
// A board's id, which goes into a request's path: letters, digits, "_.-".
bool isBoardId(std::string_view id);

}  // namespace online
