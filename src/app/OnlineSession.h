// A run's game services on a game server (--server): the player's account
// and the outbox of ranked replays live in the data folder, and a --play
// match is a ranked one, as is one the player starts from the menu, played
// in a run of its own. The runtime gets its local account back before the
// services go.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/Runtime.h"
#include "platform/online/OnlineGameServices.h"

namespace app {

class OnlineSession {
 public:
  OnlineSession(engine::Runtime& runtime, const std::string& serverUrl);
  ~OnlineSession() { runtime_.setGameServices(nullptr); }
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // Before the first frame: signs in, by the name chosen with --name.
  void signIn(const Options& options);
  // Before the first frame: takes the ticket of `options.play` (or of
  // today's challenge, with `options.daily`) and makes the run its ranked
  // match, as the server replays it: the ticket's level, the server's seed,
  // the control mode named, the replay recorded into the outbox. Without a
  // ticket (no network, no server) the match is an offline one, as before,
  // and today's challenge is none: the menu opens.
  void rankMatch(Options& options);
  // After the run: the match the player started in it, which the next run
  // plays ranked.
  std::optional<PlayRequest> rankedRequest() const;
  // After the run: whether the player started today's challenge in it.
  bool dailyRequested() const;
  // After the run: the replay the player asked to watch in it, which the
  // next run plays back.
  const std::optional<std::filesystem::path>& watchedReplay() const { return services_.watchedReplay(); }
  // After the run: the match by link the player made or chose in it, which
  // the next run plays on this server.
  const std::optional<std::string>& friendMatch() const { return services_.friendMatch(); }
  const std::string& serverUrl() const { return services_.serverUrl(); }

 private:
  static online::OnlineGameServices::Names names(const Options& options);

  engine::Runtime& runtime_;
  online::OnlineGameServices services_;
};

}  // namespace app
