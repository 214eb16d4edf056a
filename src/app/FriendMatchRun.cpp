#include "app/FriendMatchRun.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>

#include "app/ScratchFolder.h"
#include "app/TwoPlayerReplay.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/player/AutoPlayer.h"
#include "game/player/HumanPlayer.h"
#include "platform/online/FriendMatchClient.h"
#include "platform/online/OnlineAccount.h"

namespace app {
namespace {

using online::FriendMatchView;
using online::FriendTurnInput;

constexpr int kTurnSendTries = 5;
constexpr int kReplaysAfterRefusal = 3;
constexpr auto kRetryAfter = std::chrono::seconds(1);

int thrower(int turn) { return (turn - 1) % 2; }

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

engine::InputFeeder playerModel(const Options& options) {
  if (options.humanPlayer) {
    auto model = std::make_shared<game::HumanPlayer>(*game::humanProfile(*options.humanPlayer), options.seed);
    return [model](engine::Input& input) { model->feed(input); };
  }
  auto model = std::make_shared<game::AutoPlayer>(options.autoplay.value_or(0.7f), options.seed);
  return [model](engine::Input& input) { model->feed(input); };
}

// The input a frame's feeding left, as script lines: the fingers that went
// down, moved and lifted, which fed again give the same state.
void writeFingers(const engine::Input& input, std::uint64_t frame, std::string& into) {
  for (int index = 0; index < input.touchCount(); ++index) {
    const engine::Touch& touch = input.touch(index);
    headless::ScriptedEvent event{frame, engine::InputEvent::Kind::FingerMove, touch.position, touch.fingerId};
    if (touch.phase == engine::TouchPhase::Began) event.kind = engine::InputEvent::Kind::FingerDown;
    if (touch.phase == engine::TouchPhase::Ended) {
      if (input.pointerPressed()) {
        event.kind = engine::InputEvent::Kind::FingerDown;
        into += headless::formatEvent(event) + "\n";
      }
      event.kind = engine::InputEvent::Kind::FingerUp;
    }
    if (touch.phase != engine::TouchPhase::Stationary) into += headless::formatEvent(event) + "\n";
  }
}

// The match played in this process from its first frame, in a fresh data
// folder as the server plays it.
class FriendGame {
 public:
  // `lastFrame`: the run stops there, wherever the match is.
  FriendGame(const FriendMatchView& view, const engine::RuntimeConfig& config, engine::InputFeeder model,
             std::uint64_t lastFrame)
      : you_(view.you),
        lastFrame_(lastFrame),
        match_(requestOf(view), setupOf(view), scratchConfig(config, view),
               [this, model = std::move(model)](engine::Input& input) {
                 const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
                 if (!throwing_ || turns == nullptr || turns->Thrower() != you_) return;
                 model(input);
                 writeFingers(input, match_.frame() + 1, thrown_);
               }) {}

  std::uint64_t frame() const { return match_.frame(); }
  bool outOfFrames() const { return frame() >= lastFrame_; }

  // Plays a turn's input (or the match's so far) up to its hand-over.
  void replay(const std::string& input, std::int64_t frames) {
    match_.play(headless::InputScript::parse(input, "the server's turns"),
                std::min(static_cast<std::uint64_t>(frames), lastFrame_));
  }

  // This side's turn `turn` by its model, to its hand-over; nothing when
  // the run's frames run out first.
  std::optional<FriendTurnInput> play(int turn) {
    thrown_.clear();
    throwing_ = true;
    const auto handOvers = [this] {
      return std::count_if(match_.lines().begin(), match_.lines().end(),
                           [](const MatchLine& line) { return handsOver(line.detail); });
    };
    match_.play({}, lastFrame_, [&] { return handOvers() > turn; });
    throwing_ = false;
    if (handOvers() <= turn) return std::nullopt;
    FriendTurnInput sent{turn, 0, thrown_, {}};
    // From the line after the turn's card, the turn-th hand-over line, to the next.
    int seen = 0;
    for (const MatchLine& line : match_.lines()) {
      if (seen == turn) sent.lines.push_back(line.detail);
      if (handsOver(line.detail) && ++seen > turn) {
        sent.frames = static_cast<std::int64_t>(line.frame);
        break;
      }
    }
    return sent;
  }

 private:
  static PlayRequest requestOf(const FriendMatchView& view) {
    const auto difficulty = game::DifficultyLevelFromName(view.difficulty);
    if (!difficulty) throw std::runtime_error("the match's difficulty is unknown");
    return {*difficulty, view.level};
  }
  static game::TwoPlayerSetup setupOf(const FriendMatchView& view) {
    game::TwoPlayerSetup made;
    for (std::size_t side = 0; side < made.kSides; ++side) {
      if (!view.names[side].empty()) made.names[side] = view.names[side];
      const auto control = game::ControlArrowFromName(view.controls[side]).value_or(game::ControlArrow::Nomarl);
      made.controlModes[side] = game::ControlStoredValue(control);
    }
    return made;
  }
  engine::RuntimeConfig scratchConfig(engine::RuntimeConfig config, const FriendMatchView& view) const {
    config.folders = {scratch_.path() / "data", scratch_.path() / "cache"};
    config.seed = static_cast<std::uint64_t>(view.seed);
    return config;
  }

  ScratchFolder scratch_;
  int you_;
  std::uint64_t lastFrame_;
  bool throwing_ = false;
  std::string thrown_;
  TwoPlayerMatch match_;  // last: its feeder reads the members above
};

class FriendMatchPlayer {
 public:
  FriendMatchPlayer(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err)
      : options_(options),
        config_(config),
        out_(out),
        err_(err),
        address_(*online::parseServerAddress(*options.server)),
        matches_(address_) {}

  int run() {
    online::ServerClient accounts(address_);
    const online::OnlineAccount account(config_.folders.data / "online" / "account.json", *options_.server);
    const std::string name = options_.playerName.value_or("Player");
    const auto player = online::answerAtOnce(
        [&](online::OnlineAccount::SignedIn done) {
          account.signIn(accounts, name, options_.playerName, std::move(done));
        },
        std::optional<online::PlayerAccount>());
    if (!player) return fail("no player on the server " + *options_.server);
    token_ = player->token;
    const auto match = start(player->name);
    if (!match) return fail("the server has no such match for this player");
    for (int refusals = 0; refusals <= kReplaysAfterRefusal; ++refusals) {
      const auto read = matches_.read(token_, *match, std::nullopt);
      if (read.status == 403) return fail("match " + *match + " is between other players");
      if (read.status == 404) return fail("the server has no match " + *match);
      if (!read.view) return fail("the match cannot be read");
      if (const auto ended = playFrom(*read.view)) return *ended;
    }
    return fail("the server refused this side's turns " + std::to_string(kReplaysAfterRefusal + 1) + " times");
  }

 private:
  int fail(const std::string& why) {
    err_ << "cuptoss: " << why << "\n";
    return 1;
  }

  std::string control() const {
    return std::string(game::ControlArrowName(game::ControlArrowFromStored(options_.controlMode.value_or(1))));
  }

  // The match's id: a new one whose link is printed, the link's, joined,
  // or one this player is in already, which its view is read by.
  std::optional<std::string> start(const std::string& name) {
    if (options_.friendMatch) return options_.friendMatch;
    if (options_.challenge) {
      const auto created = matches_.create(token_,
                                           std::string(game::DifficultyLevelName(options_.challenge->difficulty)),
                                           options_.challenge->level, control(), name);
      if (!created) return std::nullopt;
      out_ << "link " << *options_.server << "/?join=" << created->second << std::endl;
      return created->first.id;
    }
    const auto link = online::parseFriendLink(*options_.join);
    if (!link) return std::nullopt;
    // Joining again is answered alike; the creator's own join is a 409.
    const auto joined = matches_.join(token_, *link, name, control());
    if (!joined.view && joined.status != 409) return std::nullopt;
    return link->match;
  }

  // Plays on from the accepted state; the run's status once the match is
  // over, nothing when a turn was refused and the match is played again.
  std::optional<int> playFrom(FriendMatchView view) {
    FriendGame game(view, config_, playerModel(options_), options_.frames.value_or(kLongestFriendMatchFrames));
    playAccepted(game, view);
    while (!view.winner) {
      if (game.outOfFrames()) return stopped(game.frame(), view.turns + 1);
      const int due = view.turns + 1;
      if (thrower(due) != view.you) {
        const auto read = matches_.read(token_, view.id, view.turns);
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
      out_ << "turn " << due << " thrown: " << joined(turn->lines) << std::endl;
      const auto answer = send(view.id, *turn);
      if (!answer.answered) return fail("the server does not answer turn " + std::to_string(due));
      if (!answer.accepted) {
        out_ << "turn " << due << " refused: " << answer.reason << std::endl;
        return std::nullopt;
      }
      const auto read = matches_.read(token_, view.id, view.turns);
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
        out_ << "turn " << turn.turn << " by the other side: " << joined(turn.lines) << std::endl;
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
      answer = matches_.sendTurn(token_, match, turn);
    }
    return answer;
  }

  const Options& options_;
  const engine::RuntimeConfig& config_;
  std::ostream& out_;
  std::ostream& err_;
  online::ServerAddress address_;
  online::FriendMatchClient matches_;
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
