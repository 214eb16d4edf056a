/*
 * Judges a submitted replay by playing it again. The text is checked and parsed, its options are
 * compared with the ticket's, and only then is the match simulated, so the cheap refusals come
 * before the costly step. The first failed test gives the verdict, and the accepted score is the
 * one the simulation reached.
 */
#include "server/ReplayCheck.h"

#include <algorithm>
#include <stdexcept>

#include "app/ReplayedRun.h"
#include "app/SimMatch.h"
#include "game/model/Enumerations.h"
#include "platform/headless/Replay.h"

namespace server {
namespace {

Verdict refused(std::string reason) { return {false, 0, std::move(reason)}; }

// A replay is text of printable ASCII lines: what the recorder writes, and
// all the database stores.
bool plainText(const std::string& replay) {
  // A byte of 0x80 or more fails whether char is signed or not: it is either negative or above
  // '~'.
  return std::all_of(replay.begin(), replay.end(),
                     [](char c) { return c == '\n' || c == '\r' || c == '\t' || (c >= ' ' && c <= '~'); });
}

std::string controlName(const app::Options& options) {
  // Options without a control mode count as mode 1.
  return std::string(game::ControlArrowName(game::ControlArrowFromStored(options.controlMode.value_or(1))));
}

}  // namespace

std::optional<Verdict> refusedAsBytes(const std::string& replay) {
  if (!plainText(replay)) return refused("the replay is not a replay file: it holds bytes that are not text");
  return std::nullopt;
}

Verdict checkReplay(const std::string& replay, const MatchClaim& claim, const std::filesystem::path& resources,
                    const std::filesystem::path& scratch) {
  if (auto bytes = refusedAsBytes(replay)) return *bytes;
  app::ReplayedRun run;
  try {
    run = app::replayedRun(headless::parseReplay(replay, "replay"), {}, "replay");
  } catch (const std::runtime_error& error) {
    // Only runtime errors become a refusal; other exceptions go on to the caller. The fixed words
    // stand before the colon because reasonKind in Metrics.cpp cuts there, which puts all
    // unreadable replays under one reason.
    return refused(std::string("the replay cannot be read: ") + error.what());
  }
  if (run.gameVersion != CUPTOSS_VERSION)
    return refused("the replay was recorded by another game version (" +
                   (run.gameVersion.empty() ? std::string("unnamed") : run.gameVersion) + "), not " + CUPTOSS_VERSION);
  const app::Options& options = run.options;
  if (app::playedByModel(options)) return refused("a player model played the match: a ranked match is played by hand");
  if (static_cast<std::int64_t>(options.seed) != claim.seed) return refused("the replay's seed is not the ticket's");
  // `play` is tested before it is read, and the simulation below relies on this refusal when it
  // dereferences it.
  if (!options.play || game::DifficultyLevelName(options.play->difficulty) != claim.difficulty ||
      options.play->level != claim.level)
    return refused("the replay's difficulty and level are not the ticket's");
  if (controlName(options) != claim.control) return refused("the replay's control mode is not the ticket's");
  // Counted before the simulation, which both pays for each event and takes the list over by move.
  if (run.events.events().size() > kLargestReplayEvents) return refused("the replay holds too many input events");

  engine::RuntimeConfig config;
  config.folders = {scratch / "data", scratch / "cache"};
  config.resourceRoot = resources;
  config.seed = options.seed;
  config.screenSize = options.size;
  const app::SimMatchResult result =
      app::playMatchToEnd(*options.play, options.controlMode, std::move(run.events), {}, config, options.frames);
  if (result.ending == app::SimEnding::CannotStart) return refused("the replay's level cannot be played");
  if (result.ending == app::SimEnding::Unfinished) return refused("the replay's match does not reach its end");
  const auto reached = static_cast<std::int64_t>(result.score);
  // The claim must match exactly; a score below the one reached is refused as well.
  if (reached != claim.score) return refused("the claimed score is not the score the replay reaches");
  return {true, reached, {}};
}

}  // namespace server
