// What the platform's game-services account does for the game: sign-in,
// leaderboards, achievements and their screens. Every call is
// fire-and-forget; what an account cannot deliver is its own business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Today's challenge of a game server: one level for every player, and the
// player's rank on its board once played today (0 before).
struct DailyChallenge {
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  int level = 0;
  std::int64_t rank = 0;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  // Once a frame on the game's thread (frame order step 1): where an
  // account that asks a server off that thread hands the game its answers.
  virtual void deliver() {}
  // Configures and activates the client, before any other call.
  virtual void activate() = 0;
  virtual void authenticate() = 0;
  virtual void reportScore(const std::string& leaderboardId, std::int64_t score) = 0;
  // A match has ended with `score`, its total, win bonus included: what a
  // server's replay of it reaches. Only an account that ranks matches by
  // their replays takes it.
  virtual void reportMatchEnd(std::int64_t /*score*/) {}
  // Where anyone can fetch the replay of the last ranked match that ended;
  // empty when there is none (offline).
  virtual std::string matchReplayLink() const { return {}; }
  // Asks for today's challenge; an account that has one hands it to
  // `shown` on the game's thread, at a later frame's start. An offline
  // account has none and never calls it.
  virtual void askDailyChallenge(const std::function<void(const DailyChallenge&)>& /*shown*/) {}
  // The player starts a match of that level: an account that ranks matches
  // takes it over (played as a run of its own, from the server's ticket)
  // and answers true; false, and the game starts it as usual.
  virtual bool playRanked(std::string_view /*difficulty*/, int /*level*/) { return false; }
  // The player starts today's challenge: an account that has one takes it
  // over (ranked, as a run of its own, from the day's one ticket) and
  // answers true.
  virtual bool playDaily() { return false; }
  // The player challenges a friend to a match of that level, played with
  // `control` ("swipe" or "bars"): an account on a game server makes it
  // there, shares its link and takes the run over into playing it (a run
  // of its own), and answers true.
  virtual bool challengeFriend(std::string_view /*difficulty*/, int /*level*/, std::string_view /*control*/) {
    return false;
  }
  // Asks how many matches by link the player has; an account on a game
  // server hands the count to `shown` on the game's thread, at a later
  // frame's start. An offline account never calls it.
  virtual void askFriendMatches(const std::function<void(std::size_t)>& /*shown*/) {}
  // The player's matches by link, in the services' table; a tap on a
  // running one takes the run over into playing it.
  virtual void showFriendMatches() {}
  virtual void showLeaderboards() = 0;
  virtual void reportAchievementProgress(const std::string& achievementId, double percent) = 0;
  virtual void incrementAchievement(const std::string& achievementId, int steps) = 0;
  virtual void showAchievements() = 0;
};

}  // namespace engine
