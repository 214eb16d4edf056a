// The game services when a game server is configured: a ranked match takes
// its ticket before its first frame, and at its end its replay goes up from
// the outbox in the data folder, on a thread of its own (in the browser,
// started between frames and answered at later ones), until the server
// answers (a ticket counts once, so sending again is harmless). The board
// is the server's, in a day, week or all-time window, asked on that thread
// and shown on the game's; without an answer it is the local one, as
// offline. The achievements and the local
// board stay with the local account.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameServices.h"
#include "engine/LocalGameServices.h"
#include "platform/online/FriendMatchClient.h"
#include "platform/online/OnlineAccount.h"
#include "platform/online/ReplayOutbox.h"
#include "platform/online/ServerClient.h"

namespace online {

class OnlineGameServices : public engine::GameServices {
 public:
  OnlineGameServices(engine::GameServices& local, engine::LocalGameServices::ScreensSource screens,
                     const std::string& serverUrl, const ServerAddress& address,
                     const std::filesystem::path& dataFolder);
  // Waits for the request under way; what is not sent stays in the outbox.
  ~OnlineGameServices() override;
  OnlineGameServices(const OnlineGameServices&) = delete;
  OnlineGameServices& operator=(const OnlineGameServices&) = delete;

  // The player's names: the one offered on first use, and the one the
  // player chose, if any.
  struct Names {
    std::string offered;
    std::optional<std::string> chosen;
  };

  // Before the run's first frame: makes the player on first use, renames
  // it to a chosen name.
  void signIn(const Names& names);
  // Before the run's first frame: signs in and takes the ticket of a ranked
  // match, whose replay is then recorded into `replayFile`. Nothing when
  // the server cannot be reached: the match is an offline one.
  std::optional<Ticket> takeTicket(const TicketRequest& request, const Names& names);
  std::filesystem::path replayFile(const Ticket& ticket) const { return outbox_.replayFile(ticket.match); }

  void deliver() override;
  void activate() override;
  void authenticate() override { local_.authenticate(); }
  void reportScore(const std::string& leaderboardId, std::int64_t score) override {
    local_.reportScore(leaderboardId, score);
  }
  void reportMatchEnd(std::int64_t score) override;
  std::string matchReplayLink() const override;
  // Ends the run, so that the match is played as a ranked run of its own.
  bool playRanked(std::string_view difficulty, int level) override;
  bool playDaily() override;
  // A level, or today's challenge when `difficulty` is empty.
  struct RankedRequest {
    std::string difficulty;
    int level = 0;
  };
  // The match the player started in this run, to be ranked in the next.
  const std::optional<RankedRequest>& rankedRequest() const { return rankedRequest_; }
  // Fetches the replay of a board row's match and ends the run, so that
  // the next one plays it back (the page opens again on it instead).
  void watchReplay(const std::string& match);
  // The replay file the player asked to watch in this run, for the next.
  const std::optional<std::filesystem::path>& watchedReplay() const { return watchedReplay_; }
  void askDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown) override;
  // Made on the requests' thread; its link goes to the share sheet.
  bool challengeFriend(std::string_view difficulty, int level, std::string_view control) override;
  void askFriendMatches(const std::function<void(std::size_t)>& shown) override;
  void showFriendMatches() override;
  // The match by link the player made or tapped in this run, for the next
  // to play.
  const std::optional<std::string>& friendMatch() const { return friendMatch_; }
  const std::string& serverUrl() const { return serverUrl_; }
  void showLeaderboards() override;
  void reportAchievementProgress(const std::string& achievementId, double percent) override {
    local_.reportAchievementProgress(achievementId, percent);
  }
  void incrementAchievement(const std::string& achievementId, int steps) override {
    local_.incrementAchievement(achievementId, steps);
  }
  void showAchievements() override { local_.showAchievements(); }

 private:
  using Job = std::function<void()>;

  // On the requests' thread: the jobs in order, and every ended match's
  // replay until it is answered.
  void workLoop();
#ifdef __EMSCRIPTEN__
  void workBetweenFrames();
#endif
  void sendReady(const PlayerAccount& account);
  void sendFrom(const PlayerAccount& account, std::vector<ReplayOutbox::Entry> entries, std::size_t next);
  void wakeSender();
  void post(Job job);      // to the requests' thread
  void handBack(Job job);  // to the game's thread, at its next frame
  void logAnswers();
  // The boards in the time window of that index, shown when they come.
  void showBoards(std::size_t window);
  using TableDone = ServerClient::Done<std::optional<engine::ServiceTable>>;
  void serverBoards(const PlayerAccount& account, std::size_t window, TableDone done);
  void addBoardRows(const PlayerAccount& account, std::vector<Board> boards, std::size_t next,
                    engine::ServiceTable table, TableDone done);
  void friendMatchMade(const FriendMatchClient::Created& made);
  // Ends the run, so that the match is played in a run of its own (the page
  // opens again on it instead).
  void playFriendMatch(const std::string& match);
  // The player's matches, to `done` on the requests' thread.
  void listFriendMatches(FriendMatchClient::Done<std::optional<std::vector<FriendMatchView>>> done);

  engine::GameServices& local_;
  engine::LocalGameServices::ScreensSource screens_;
  ServerClient server_;
  FriendMatchClient friends_;  // used on the requests' thread alone
  OnlineAccount account_;
  ReplayOutbox outbox_;
  std::string serverUrl_;
  std::optional<Ticket> ticket_;  // of this run's ranked match, until it ends
  std::string endedMatch_;        // the match whose replay the server keeps once it accepts it
  std::optional<RankedRequest> rankedRequest_;
  std::filesystem::path watchFile_;  // where a fetched replay waits for the run that plays it
  std::optional<std::filesystem::path> watchedReplay_;
  Names names_;  // of the last sign-in, for the one a challenge needs
  std::optional<std::string> friendMatch_;
  bool challenging_ = false;  // a match by link is being made

  std::mutex mutex_;
  std::condition_variable wake_;
  bool sendWanted_ = false;
  bool stopping_ = false;
  std::deque<Job> jobs_;
  std::vector<Job> handedBack_;
  std::vector<std::string> answers_;  // the replays' verdicts, for the log on the game's thread
  std::thread sender_;
  bool sending_ = false;  // the outbox's replays are under way, on the requests' thread
#ifdef __EMSCRIPTEN__
  std::chrono::steady_clock::time_point nextRetry_;  // when what is unsent goes again
#endif
};

}  // namespace online
