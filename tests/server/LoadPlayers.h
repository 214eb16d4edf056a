// Players for the fault tests' load: each signed up, holding a ticket of
// Easy 1, with a real match recorded for the ticket's seed; and the way the
// game's outbox sends a replay: again and again until a verdict comes.
#pragma once

#include <httplib.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/RecordedMatch.h"

namespace testing_support {

// CUPTOSS_FAULTS=long: the fault tests' long form, for the note.
inline bool longFaults() {
  const char* form = std::getenv("CUPTOSS_FAULTS");
  return form != nullptr && std::string(form) == "long";
}

// Limits no load test reaches: every client comes from the loopback address.
inline std::vector<std::string> unlimitedRates() {
  return {"--reads-per-minute",         "100000000", "--writes-per-minute", "100000000",
          "--player-writes-per-minute", "100000000"};
}

struct LoadPlayer {
  std::string token;
  std::string match;
  RecordedMatch recorded;
};

// `count` players signed up through `http`, their matches recorded several at once.
inline std::vector<LoadPlayer> preparePlayers(httplib::Client& http, const std::filesystem::path& folder, int count) {
  using nlohmann::json;
  std::vector<LoadPlayer> players(static_cast<std::size_t>(count));
  std::vector<long long> seeds(players.size());
  for (std::size_t index = 0; index < players.size(); ++index) {
    const auto player =
        http.Post("/api/v1/players", json{{"name", "p" + std::to_string(index)}}.dump(), "application/json");
    if (!player || player->status != 201) return {};
    players[index].token = json::parse(player->body).value("token", "");
    const auto ticket = http.Post("/api/v1/matches", {{"Authorization", "Bearer " + players[index].token}},
                                  json{{"difficulty", "Easy"}, {"level", 1}, {"control", "swipe"}}.dump(),
                                  "application/json");
    if (!ticket || ticket->status != 201) return {};
    const json taken = json::parse(ticket->body);
    players[index].match = taken.value("match", "");
    seeds[index] = taken.value("seed", 0LL);
  }
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> recorders;
  for (unsigned recorder = 0; recorder < std::max(1u, std::thread::hardware_concurrency() / 2); ++recorder)
    recorders.emplace_back([&] {
      for (std::size_t index = next++; index < players.size(); index = next++)
        players[index].recorded = recordMatch(folder / std::to_string(index), "Easy:1", seeds[index]);
    });
  for (std::thread& recorder : recorders) recorder.join();
  return players;
}

struct Outcome {
  int status = 0;  // the verdict's: 200, 422 or 409; 0 when none came by the deadline
  long long score = -1;
  bool acknowledged = false;  // answered 202 first
  bool forgotten = false;     // unknown (404) after a 202
  int resends = 0;            // after a failure or a lost connection
};

// Resends after a 5xx or a lost connection; after a 202 asks for the verdict instead.
inline Outcome sendUntilAnswered(int port, const LoadPlayer& player, std::chrono::steady_clock::time_point deadline) {
  using nlohmann::json;
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(10);
  http.set_tcp_nodelay(true);
  const httplib::Headers bearer = {{"Authorization", "Bearer " + player.token}};
  httplib::Headers claim = bearer;
  claim.emplace("X-Cuptoss-Score", std::to_string(player.recorded.score));
  const std::string replay = "/api/v1/matches/" + player.match + "/replay";
  const std::string submission = "/api/v1/submissions/" + player.match;
  Outcome outcome;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto answer = outcome.acknowledged ? http.Get(submission, bearer)
                                             : http.Post(replay, claim, player.recorded.replay, "text/plain");
    const int status = answer ? answer->status : 0;
    if (status == 200 || status == 409 || status == 422) {
      outcome.status = status;
      outcome.score = json::parse(answer->body).value("score", -1LL);
      return outcome;
    }
    if (status == 202) {
      outcome.acknowledged = true;
    } else if (status == 404 && outcome.acknowledged) {
      outcome.forgotten = true;
      return outcome;
    } else {
      ++outcome.resends;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return outcome;
}

// Every player sending at once, each from a thread of its own, until
// answered or the deadline.
class LoadSenders {
 public:
  LoadSenders(int port, const std::vector<LoadPlayer>& players, std::chrono::steady_clock::time_point deadline)
      : outcomes_(players.size()) {
    for (std::size_t index = 0; index < players.size(); ++index)
      threads_.emplace_back([this, port, &players, index, deadline] {
        outcomes_[index] = sendUntilAnswered(port, players[index], deadline);
        ++answered_;
      });
  }
  ~LoadSenders() { join(); }
  LoadSenders(const LoadSenders&) = delete;
  LoadSenders& operator=(const LoadSenders&) = delete;

  int answered() const { return answered_; }
  // Once every sender is done.
  const std::vector<Outcome>& outcomes() {
    join();
    return outcomes_;
  }

 private:
  void join() {
    for (std::thread& thread : threads_)
      if (thread.joinable()) thread.join();
  }

  std::vector<Outcome> outcomes_;
  std::atomic<int> answered_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace testing_support
