// The game server's contract (docs/api.md) as the game uses it, over the
// platform's HTTP transport. Each call is one request within short timeouts
// and blocks until it ends, so on the desktop it runs before the first
// frame or off the frame's thread.
#pragma once

#include <cstdint>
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

  // Nothing when the server cannot be reached or refuses; the log says why.
  std::optional<PlayerAccount> createPlayer(const std::string& name);
  // Empty when renamed; else why not (the server's reason for a bad name).
  std::string renamePlayer(const std::string& token, const std::string& name);
  std::optional<Ticket> takeTicket(const std::string& token, const TicketRequest& request);
  ReplayAnswer sendReplay(const std::string& token, const std::string& match, const std::string& replay,
                          std::int64_t score);
  std::optional<std::vector<Board>> boards();
  // Today's challenge, with the player's rank once played when `token` is not empty.
  std::optional<engine::DailyChallenge> dailyChallenge(const std::string& token);
  // The rows around the player's own, or from the top without a `token`;
  // `window` is "all", "week" or "day".
  std::optional<std::vector<BoardRow>> boardRows(const std::string& token, const std::string& board,
                                                 std::string_view window, int limit);
  // The replay file of a board row's match (a server id); nothing when it
  // cannot be fetched. It writes no log line, as it runs off the game's thread.
  std::optional<std::string> replay(const std::string& match);

 private:
  std::unique_ptr<HttpTransport> http_;
};

// The ids the server hands out are hexadecimal: anything else is not used,
// least of all as a file name.
bool isServerId(std::string_view id);
// A board's id, which goes into a request's path: letters, digits, "_.-".
bool isBoardId(std::string_view id);

}  // namespace online
