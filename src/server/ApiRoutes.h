// The documented contract (docs/api.md): players, match tickets, replay
// submissions, boards, replays, the daily challenge and the health check.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/BoardCache.h"
#include "server/RateLimits.h"
#include "server/Storage.h"
#include "server/SubmissionQueue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct ApiSettings {
  std::string mainBoard;  // the deployment's leaderboard identifier
  std::int64_t ticketSeconds = 24 * 3600;
  bool behindProxy = false;
  std::chrono::milliseconds verdictWait{5000};  // a replay's request waits this long for its verdict
};

class ApiRoutes {
 public:
  ApiRoutes(Storage& storage, SubmissionQueue& queue, RateLimits& rates, BoardCache& boards, ApiSettings settings)
      : storage_(storage), queue_(queue), rates_(rates), boards_(boards), settings_(std::move(settings)) {}

  void install(httplib::Server& server);
  // Answers 429 and true when the request is over its rate.
  bool overRate(const httplib::Request& request, httplib::Response& response);
  // The client's: the proxy's X-Real-IP behind one, else the peer's.
  std::string address(const httplib::Request& request) const;

 private:
  std::optional<Player> signedIn(const httplib::Request& request, httplib::Response& response);
  void createPlayer(const httplib::Request& request, httplib::Response& response);
  void renamePlayer(const httplib::Request& request, httplib::Response& response);
  void showPlayer(const httplib::Request& request, httplib::Response& response);
  void createTicket(const httplib::Request& request, httplib::Response& response);
  void submitReplay(const httplib::Request& request, httplib::Response& response);
  void showSubmission(const httplib::Request& request, httplib::Response& response);
  // The ticket's player, with the answer made for anyone else.
  std::optional<Ticket> ownTicket(const httplib::Request& request, httplib::Response& response);
  void listBoards(const httplib::Request& request, httplib::Response& response);
  void showBoard(const httplib::Request& request, httplib::Response& response);
  void sendReplay(const httplib::Request& request, httplib::Response& response);
  void showDaily(const httplib::Request& request, httplib::Response& response);
  void health(const httplib::Request& request, httplib::Response& response);

  DailyChallenge today(std::int64_t now);

  Storage& storage_;
  SubmissionQueue& queue_;
  RateLimits& rates_;
  BoardCache& boards_;
  ApiSettings settings_;
};

}  // namespace server
