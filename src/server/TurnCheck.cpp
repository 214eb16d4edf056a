/*
 * Replays a friend match from its first frame and compares the newest turn with what its sender
 * claimed. turnShapeProblem refuses malformed claims without playing anything, and checkTurn runs
 * it first. The earlier and new input are then joined into one script and played up to the claimed
 * frame. The match lines this yields are walked to the turn's card, then on to the hand-over, and
 * thrower, frame and lines must all agree with the claim. Each mismatch ends in a refusal with its
 * own reason.
 */
#include "server/TurnCheck.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "game/model/Enumerations.h"
#include "server/ReplayCheck.h"

namespace server {
namespace {

TurnVerdict refused(std::string reason) { return {false, std::move(reason), {}}; }

std::string sideName(int side) { return side == 0 ? "One" : "Two"; }

// Every line's frame, the number it starts with, lies in (after, until].
bool framesWithin(const std::string& input, std::uint64_t after, std::uint64_t until) {
  std::istringstream lines(input);
  std::string line;
  while (std::getline(lines, line)) {
    const auto start = line.find_first_not_of(" \t\r");
    // Blank lines and # comments carry no frame, so they cannot put the input out of range.
    if (start == std::string::npos || line[start] == '#') continue;
    std::uint64_t frame = 0;
    // Takes no sign and reports overflow as an error, so a negative or oversized frame is refused,
    // not wrapped.
    const auto [at, error] = std::from_chars(line.data() + start, line.data() + line.size(), frame);
    if (error != std::errc() || frame <= after || frame > until) return false;
  }
  return true;
}

int storedControl(const std::string& name) {
  return game::ControlStoredValue(game::ControlArrowFromName(name).value_or(game::ControlArrow::Nomarl));
}

}  // namespace

std::string turnShapeProblem(const TurnClaim& claim) {
  if (refusedAsBytes(claim.input)) return "the turn's input holds bytes that are not text";
  if (claim.frames <= claim.earlierFrames) return "the turn ends before the match so far does";
  if (claim.frames > app::kLongestFriendMatchFrames) return "the turn ends later than a match can last";
  if (!framesWithin(claim.input, claim.earlierFrames, claim.frames))
    return "the turn's input lies outside the turn's frames";
  if (claim.lines.empty() || !app::handsOver(claim.lines.back())) return "the turn's lines end without a hand-over";
  return {};
}

TurnVerdict checkTurn(const TurnClaim& claim, const std::filesystem::path& resources,
                      const std::filesystem::path& scratch) {
  if (const std::string problem = turnShapeProblem(claim); !problem.empty()) return refused(problem);
  headless::InputScript events;
  try {
    // Nothing is put between the two parts, so the earlier input must end its own last line.
    events = headless::InputScript::parse(claim.earlierInput + claim.input, "turn");
  } catch (const std::runtime_error& error) {
    return refused(std::string("the turn's input cannot be read: ") + error.what());
  }
  // Counts the whole match's events, the earlier turns' included.
  if (events.events().size() > kLargestReplayEvents) return refused("the match holds too many input events");
  const auto difficulty = game::DifficultyLevelFromName(claim.difficulty);
  if (!difficulty) return refused("the match's difficulty is unknown");
  game::TwoPlayerSetup setup;
  setup.controlModes = {storedControl(claim.controls[0]), storedControl(claim.controls[1])};

  engine::RuntimeConfig config;
  config.folders = {scratch / "data", scratch / "cache"};
  config.resourceRoot = resources;
  config.seed = static_cast<std::uint64_t>(claim.seed);
  std::vector<app::MatchLine> played;
  try {
    app::TwoPlayerMatch match({*difficulty, claim.level}, setup, config);
    match.play(std::move(events), claim.frames);
    played = match.lines();
  } catch (const std::runtime_error& error) {
    return refused(error.what());
  }

  // The turn opens with its thrower's card, the claim-th card of the match.
  int opened = 0;
  // For turn 3 this stops just past the third "turn " line, so played[at - 1] is that card and
  // must read "turn One".
  std::size_t at = 0;
  while (at < played.size() && opened < claim.turn) {
    if (played[at].detail.starts_with("end ")) return refused("the match ended before this turn");
    if (played[at].detail.starts_with("turn ")) ++opened;
    ++at;
  }
  if (opened < claim.turn) return refused("the turn's input does not reach the turn's card");
  if (played[at - 1].detail != "turn " + sideName(throwerOf(claim.turn)))
    return refused("the turn is the other side's");
  TurnVerdict verdict{true, {}, {}};
  for (; at < played.size(); ++at) {
    verdict.lines.push_back(played[at].detail);
    if (app::handsOver(played[at].detail)) break;
  }
  // The loop breaks on the hand-over line, so reaching the end means none was found.
  if (at == played.size()) return refused("the turn does not hand over where its input ends");
  // Input left over after the hand-over would belong to no turn, hence the exact match.
  if (played[at].frame != claim.frames) return refused("the turn hands over before its input ends");
  if (verdict.lines != claim.lines) return refused("the turn's lines are not the lines its input reaches");
  return verdict;
}

}  // namespace server
