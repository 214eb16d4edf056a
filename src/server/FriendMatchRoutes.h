// The contract's matches by link between two players (docs/api.md): create
// one, join it by its link, read it (waiting for the other side's turn),
// send a turn, resign, list a player's matches, and a finished one's replay.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/FriendMatchStore.h"
#include "server/Storage.h"
#include "server/VerifierPool.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct FriendMatchSettings {
  std::int64_t turnSeconds = 72 * 3600;          // a turn not taken in this time forfeits the match
  std::chrono::milliseconds longestWait{25000};  // of a read that waits for the next turn
  unsigned mostWaiting = 32;                     // reads waiting at once; the others answer at once
};

class FriendMatchRoutes {
 public:
  FriendMatchRoutes(Storage& storage, FriendMatchStore& matches, VerifierPool& verifiers, FriendMatchSettings settings)
      : storage_(storage), matches_(matches), verifiers_(verifiers), settings_(settings) {}

  void install(httplib::Server& server);

 private:
  void create(const httplib::Request& request, httplib::Response& response);
  void join(const httplib::Request& request, httplib::Response& response);
  void show(const httplib::Request& request, httplib::Response& response);
  void sendTurn(const httplib::Request& request, httplib::Response& response);
  void resign(const httplib::Request& request, httplib::Response& response);
  void list(const httplib::Request& request, httplib::Response& response);
  void replay(const httplib::Request& request, httplib::Response& response);

  struct Seat {
    FriendMatch match;
    int side = 0;
  };
  // The match of the path and the signed-in player's side in it, forfeits
  // settled first; nothing with the answer made.
  std::optional<Seat> seat(const httplib::Request& request, httplib::Response& response);
  std::optional<FriendMatch> current(const std::string& id);
  // A turn already in: the same one again gets the same answer.
  void answerTaken(httplib::Response& response, const std::string& id, int turn, const std::string& hash);

  Storage& storage_;
  FriendMatchStore& matches_;
  VerifierPool& verifiers_;
  FriendMatchSettings settings_;
  std::atomic<unsigned> waiting_{0};  // reads held for the next turn, so they leave threads for the rest
};

}  // namespace server
