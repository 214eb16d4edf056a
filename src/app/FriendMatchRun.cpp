#include "app/FriendMatchRun.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>

#include "app/FriendMatchOpen.h"
#include "app/FriendTurn.h"
#include "game/match/TwoPlayerTurns.h"

namespace app {
namespace {

using online::answerAtOnce;
using online::FriendMatchView;
using online::FriendRead;
using online::FriendTurnInput;

constexpr int kTurnSendTries = 5;
constexpr int kReplaysAfterRefusal = 3;
constexpr auto kRetryAfter = std::chrono::seconds(1);

// The match played in this process from its first frame, headless.
class FriendGame {
 public:
  // `lastFrame`: the run stops there, wherever the match is.
  FriendGame(const FriendMatchView& view, const engine::RuntimeConfig& config, engine::InputFeeder model,
             std::uint64_t lastFrame)
      : you_(view.you),
        lastFrame_(lastFrame),
        table_(view, config, [this, model = std::move(model)](engine::Input& input) {
          const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
          // Nobody throws before the first card.
          if (!throwing_ || turns == nullptr || turns->Thrower() != you_ || handOvers(match().lines()) == 0) return;
          model(input);
          writeFingers(input, match().frame() + 1, thrown_);
        }) {}

  std::uint64_t frame() const { return table_.match().frame(); }
  bool outOfFrames() const { return frame() >= lastFrame_; }

  // Plays a turn's input (or the match's so far) up to its hand-over.
  void replay(const std::string& input, std::int64_t frames) {
    match().play(headless::InputScript::parse(input, "the server's turns"),
                 std::min(static_cast<std::uint64_t>(frames), lastFrame_));
  }

  // This side's turn `turn` by its model, to its hand-over; nothing when
  // the run's frames run out first.
  std::optional<FriendTurnInput> play(int turn) {
    thrown_.clear();
    throwing_ = true;
    match().play({}, lastFrame_, [&] { return handOvers(match().lines()) > turn; });
    throwing_ = false;
    return thrownTurn(match().lines(), turn, thrown_);
  }

 private:
  TwoPlayerMatch& match() { return table_.match(); }

  int you_;
  std::uint64_t lastFrame_;
  bool throwing_ = false;
  std::string thrown_;
  FriendMatchTable table_;  // last: its feeder reads the members above
};

class FriendMatchPlayer {
 public:
  FriendMatchPlayer(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err)
      : options_(options), config_(config), out_(out), err_(err) {}

  int run() {
    const auto opened = openFriendMatch(options_, config_, out_, err_);
    if (!opened) return 1;
    matches_.emplace(online::makeHttpTransport(opened->address));
    token_ = opened->token;
    FriendMatchView view = opened->view;
    for (int refusals = 0; refusals <= kReplaysAfterRefusal; ++refusals) {
      if (refusals > 0) {
        const auto read = readFriendMatch(*opened);
        if (!read) return fail("the match cannot be read");
        view = *read;
      }
      if (const auto ended = playFrom(view)) return *ended;
    }
    return fail("the server refused this side's turns " + std::to_string(kReplaysAfterRefusal + 1) + " times");
  }

 private:
  int fail(const std::string& why) {
    err_ << "cuptoss: " << why << "\n";
    return 1;
  }

  FriendRead readMatch(const std::string& match, std::optional<int> after) {
    return answerAtOnce(
        [&](online::FriendMatchClient::Done<FriendRead> done) {
          matches_->read(token_, match, after, std::move(done));
        },
        FriendRead());
  }

  // Plays on from the accepted state; the run's status once the match is
  // over, nothing when a turn was refused and the match is played again.
  std::optional<int> playFrom(FriendMatchView view) {
    FriendGame game(view, config_, friendSideModel(options_), options_.frames.value_or(kLongestFriendMatchFrames));
    playAccepted(game, view);
    while (!view.winner) {
      if (game.outOfFrames()) return stopped(game.frame(), view.turns + 1);
      const int due = view.turns + 1;
      if (thrower(due) != view.you) {
        const auto read = readMatch(view.id, view.turns);
        if (!read.view) {
          std::this_thread::sleep_for(kRetryAfter);
          continue;
        }
        playAccepted(game, *read.view);
        // A server too busy to hold the read answers at once.
        if (read.view->turns == view.turns && !read.view->winner) std::this_thread::sleep_for(kRetryAfter);
        view = *read.view;
        continue;
      }
      const auto turn = game.play(due);
      if (!turn) return stopped(game.frame(), due);
      out_ << "turn " << due << " thrown: " << joinedLines(turn->lines) << std::endl;
      const auto answer = send(view.id, *turn);
      if (!answer.answered) return fail("the server does not answer turn " + std::to_string(due));
      if (!answer.accepted) {
        out_ << "turn " << due << " refused: " << answer.reason << std::endl;
        return std::nullopt;
      }
      const auto read = readMatch(view.id, view.turns);
      if (!read.view) return fail("the match cannot be read");
      view = *read.view;
    }
    out_ << "end " << *view.winner << " (" << view.ending.value_or("played") << "), this side "
         << game::TwoPlayerTurns::SideName(view.you) << std::endl;
    return 0;
  }

  // Plays the view's turns as they were thrown, naming the other side's.
  void playAccepted(FriendGame& game, const FriendMatchView& view) {
    for (const FriendTurnInput& turn : view.inputs) {
      game.replay(turn.input, turn.frames);
      if (thrower(turn.turn) != view.you)
        out_ << "turn " << turn.turn << " by the other side: " << joinedLines(turn.lines) << std::endl;
    }
  }

  // The run's --frames end it; the match's longest is a failure.
  int stopped(std::uint64_t frame, int turn) {
    if (!options_.frames) return fail("turn " + std::to_string(turn) + " does not end before the match can last");
    out_ << "stopped at frame " << frame << " in turn " << turn << std::endl;
    return 0;
  }

  online::FriendTurnAnswer send(const std::string& match, const FriendTurnInput& turn) {
    online::FriendTurnAnswer answer;
    for (int tries = 0; tries < kTurnSendTries && !answer.answered; ++tries) {
      if (tries > 0) std::this_thread::sleep_for(kRetryAfter);
      answer = answerAtOnce(
          [&](online::FriendMatchClient::Done<online::FriendTurnAnswer> done) {
            matches_->sendTurn(token_, match, turn, std::move(done));
          },
          online::FriendTurnAnswer());
    }
    return answer;
  }

  const Options& options_;
  const engine::RuntimeConfig& config_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<online::FriendMatchClient> matches_;
  std::string token_;
};

}  // namespace

int runFriendMatch(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err) {
  try {
    return FriendMatchPlayer(options, config, out, err).run();
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace app
