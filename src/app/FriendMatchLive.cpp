/*
 * Runs a match between two devices by choosing, each frame, where the game's input comes from.
 * frame() polls both clients, closes this side's turn once it has handed over, starts the next
 * request, then replays an accepted turn, lets this side throw, or holds the game. Views of the
 * match reach accept() from the constructor, the long poll and the resign answer, and change the
 * state that frame() reads. Turns count from 1 and are told by the hand-overs in the match's own
 * lines. Once set, playAgain_ and endReported_ stay set.
 */
#include "app/FriendMatchLive.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "app/FriendTurn.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/ui/TurnCard.h"
#include "platform/online/FrameTransport.h"

namespace app {
namespace {

using online::FriendMatchView;
using online::FriendRead;
using online::FriendTurnAnswer;

constexpr auto kRetryAfter = std::chrono::seconds(1);

// What the server replays of a person's input: the pointer, fingers and
// keys. A resize or a lost focus is the window's own.
bool thrownByHand(const engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  return event.kind != Kind::Resize && event.kind != Kind::FocusLost;
}

}  // namespace

FriendMatchLive::FriendMatchLive(const OpenedFriendMatch& opened, TwoPlayerMatch& match, engine::InputFeeder model,
                                 std::ostream& out)
    : opened_(opened),
      match_(match),
      model_(std::move(model)),
      out_(out),
      matches_(online::makeFrameTransport(opened.address)),
      resigns_(online::makeFrameTransport(opened.address)) {
  // Takes in the turns of the view already read, so catchUp finds them before any request is made.
  accept(opened_.view);
}

void FriendMatchLive::catchUp() {
  const int last = acceptedTurns_;
  const bool showLast = last > 0 && thrower(last) != opened_.view.you;
  // With 4 accepted turns, the last by the other side, turns 1 to 3 are played here and frame()
  // shows turn 4; had this side thrown the last, all 4 are played here. A turn that accept() could
  // not take stops the loop.
  for (int turn = 1; turn <= (showLast ? last - 1 : last) && !playAgain_; ++turn) {
    const AcceptedTurn& accepted = accepted_.at(turn);
    match_.play(accepted.script, accepted.frames);
  }
}

std::optional<float> FriendMatchLive::frame(std::uint64_t frame, std::vector<engine::InputEvent>& events) {
  // Polled first, so an answer that has come is already counted when this frame's input is chosen.
  matches_.poll();
  resigns_.poll();
  throwing_ = false;
  const int turn = turnUnderWay();
  // A hand-over has raised the count past this side's turn, say from 3 to 4, so turn 3 is
  // complete. Its input is moved out of thrown_, which leaves that empty for the next turn.
  if (liveTurn_ && turn > *liveTurn_) {
    unsent_ = thrownTurn(match_.lines(), *liveTurn_, std::exchange(thrown_, {}));
    liveTurn_.reset();
    if (unsent_) out_ << "turn " << unsent_->turn << " thrown: " << joinedLines(unsent_->lines) << std::endl;
  }
  call();
  reportEnd();
  if (gameEnded() || playAgain_) return headless::kFixedStep;  // the result screen is the player's own
  // The script replaces whatever the window delivered, so a person's touches cannot disturb a
  // replayed turn.
  if (turn <= acceptedTurns_) {
    if (heldTurn_) heldTurnCame();
    const auto scripted = accepted_.at(turn).script.eventsAt(frame);
    events.assign(scripted.begin(), scripted.end());
    return headless::kFixedStep;
  }
  // Before the first card no side throws, so no input is due yet.
  if (handOvers(match_.lines()) == 0) {
    events.clear();
    return headless::kFixedStep;
  }
  if (thrower(turn) == opened_.view.you) {
    liveTurn_ = turn;
    throwing_ = true;
    // The model's input does not go through `events`; feed() gives it to the game and records it.
    if (model_) {
      events.clear();
      return headless::kFixedStep;
    }
    // Dropped before recording, so the game plays on the same events that the server will be sent.
    std::erase_if(events, [](const engine::InputEvent& event) { return !thrownByHand(event); });
    for (const engine::InputEvent& event : events) thrown_ += headless::formatEvent(event) + "\n";
    return headless::kFixedStep;
  }
  // Returning no step leaves `frame` unplayed, so the game stands at the frame before it.
  hold(turn, frame - 1);
  // Must read the events before they are cleared: a tap on the held card is the one input that
  // counts here.
  resignIfTapped(events);
  events.clear();
  return std::nullopt;
}

void FriendMatchLive::feed(engine::Input& input) {
  if (!throwing_ || !model_) return;
  model_(input);
  // The input belongs to the frame about to be played, one past the last that the match has
  // finished.
  writeFingers(input, match_.frame() + 1, thrown_);
}

bool FriendMatchLive::over() const { return endReported_; }

// Before the first hand-over the count is 0, which still means turn 1.
int FriendMatchLive::turnUnderWay() const { return std::max(1, handOvers(match_.lines())); }

bool FriendMatchLive::gameEnded() const {
  return std::any_of(match_.lines().begin(), match_.lines().end(),
                     [](const MatchLine& line) { return line.detail.starts_with("end "); });
}

void FriendMatchLive::accept(const FriendMatchView& view) {
  for (const online::FriendTurnInput& turn : view.inputs) {
    // The long poll and the resign answer can both bring the same turn; the first to come is kept.
    if (turn.turn <= acceptedTurns_) continue;
    try {
      accepted_[turn.turn] = {headless::InputScript::parse(turn.input, "the server's turns"),
                              static_cast<std::uint64_t>(turn.frames)};
    } catch (const std::runtime_error& error) {
      engine::Log::write(std::string("friend match: ") + error.what());
      playAgain_ = true;
      return;
    }
    const auto& events = accepted_[turn.turn].script.events();
    // The turn under way can only be played if its input still lies ahead. With the game at frame
    // 900, a first event at 901 can be given, one at 900 cannot, and the match has to be replayed.
    if (turn.turn == turnUnderWay() && !events.empty() && events.front().frame <= match_.frame()) {
      engine::Log::write("friend match: turn " + std::to_string(turn.turn) + " has input from before frame " +
                         std::to_string(match_.frame()) + ", where the game is");
      playAgain_ = true;
    }
    if (thrower(turn.turn) != view.you)
      out_ << "turn " << turn.turn << " by the other side: " << joinedLines(turn.lines) << std::endl;
  }
  // Never goes back, even when a view holds fewer turns than are already known.
  acceptedTurns_ = std::max(acceptedTurns_, view.turns);
  winner_ = view.winner;
  ending_ = view.ending;
}

// One request at a time: this side's turn until the server has it, then
// the long poll for the other side's, until the match is over.
void FriendMatchLive::call() {
  if (calling_ || playAgain_ || Clock::now() < nextCall_) return;
  // unsent_ is kept until the server accepts it, so a try without an answer sends the same turn
  // again a second later.
  if (unsent_) {
    calling_ = true;
    matches_.sendTurn(opened_.token, opened_.view.id, *unsent_, [this](const FriendTurnAnswer& answer) {
      calling_ = false;
      if (!answer.answered) {
        nextCall_ = Clock::now() + kRetryAfter;  // the server is busy or away: again
        return;
      }
      if (!answer.accepted) {
        out_ << "turn " << unsent_->turn << " refused: " << answer.reason << std::endl;
        engine::Log::write("friend match: turn " + std::to_string(unsent_->turn) + " refused: " + answer.reason);
        playAgain_ = true;
        return;
      }
      // Counting the turn as accepted makes the next one the other side's, which lets the
      // following call start the long poll.
      acceptedTurns_ = std::max(acceptedTurns_, unsent_->turn);
      unsent_.reset();
    });
    return;
  }
  // When the next turn is this side's there is nothing to wait for, so no read is sent.
  if (winner_ || thrower(acceptedTurns_ + 1) == opened_.view.you) return;
  calling_ = true;
  matches_.read(opened_.token, opened_.view.id, acceptedTurns_, [this](const FriendRead& read) {
    calling_ = false;
    const int before = acceptedTurns_;
    if (read.view) accept(*read.view);
    // No news within the server's wait, or a server too busy to hold the read.
    if (acceptedTurns_ == before && !winner_) nextCall_ = Clock::now() + kRetryAfter;
  });
}

void FriendMatchLive::hold(int turn, std::uint64_t frame) {
  // Only the first held frame logs and changes the card; later ones just count, so a turn that
  // comes on the next frame reports 1.
  if (!heldTurn_) {
    heldTurn_ = turn;
    heldFrames_ = 0;
    engine::Log::write("friend match: waiting for turn " + std::to_string(turn) + " at frame " + std::to_string(frame));
    setCardWaiting(true);
  }
  ++heldFrames_;
}

// Needs heldTurn_ set, which frame() checks.
void FriendMatchLive::heldTurnCame() {
  engine::Log::write("friend match: turn " + std::to_string(*heldTurn_) + " came after " + std::to_string(heldFrames_) +
                     " frames held");
  heldTurn_.reset();
  setCardWaiting(false);
}

void FriendMatchLive::resignIfTapped(const std::vector<engine::InputEvent>& events) {
  const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
  if (resigning_ || winner_ || turns == nullptr || !turns->Card) return;
  // Acts on the lift of a pointer or finger, not on the press.
  const bool tapped = std::any_of(events.begin(), events.end(), [&turns](const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    return (event.kind == Kind::Up || event.kind == Kind::FingerUp) && turns->Card->ResignAt(event.position);
  });
  if (!tapped) return;
  // Bars a second request until the answer; if that brings no result, another tap may try again.
  resigning_ = true;
  engine::Log::write("friend match: resigning");
  resigns_.resign(opened_.token, opened_.view.id, [this](const FriendRead& read) {
    resigning_ = false;
    if (read.view) accept(*read.view);
  });
}

void FriendMatchLive::setCardWaiting(bool waiting) {
  const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
  // Before the first card there is no name to wait for.
  if (turns != nullptr && turns->Card && turns->Card->Shown()) turns->Card->SetWaiting(waiting);
}

// Once the server has the result and the game has reached it, or the
// match ended off the table (resigned, forfeit).
void FriendMatchLive::reportEnd() {
  // A missing ending counts as "played". Such a result waits until the game's own lines reach the
  // end, while "resigned" is reported at once, even in the middle of the game.
  if (endReported_ || !winner_ || (!gameEnded() && ending_.value_or("played") == "played")) return;
  endReported_ = true;
  out_ << "end " << *winner_ << " (" << ending_.value_or("played") << "), this side "
       << game::TwoPlayerTurns::SideName(opened_.view.you) << std::endl;
  // The game never reaches a result screen of its own: the held card says it.
  if (gameEnded()) return;
  const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
  // Reached only with an ending other than "played", so endText() can rely on both winner_ and
  // ending_ being set.
  if (turns != nullptr && turns->Card && turns->Card->Shown()) turns->Card->SetEnded(endText());
}

// "Ann resigned: you win", "You forfeited: Ann wins".
std::string FriendMatchLive::endText() const {
  const int you = opened_.view.you;
  // The winner comes as a side's name. If this side is 0 and the name is side 1's, the loser is 0
  // and the text begins with "You".
  const int loser = *winner_ == game::TwoPlayerTurns::SideName(you) ? 1 - you : you;
  const std::string how = *ending_ == "resigned" ? " resigned: " : " forfeited: ";
  const std::string& other = opened_.view.names[static_cast<std::size_t>(1 - you)];
  return loser == you ? "You" + how + other + " wins" : other + how + "you win";
}

}  // namespace app
