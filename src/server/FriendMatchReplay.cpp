/*
 * Rebuilds a two-player run's options from a stored match, turns them into a replay header, and
 * appends the turns' inputs in the order given.
 */
#include "server/FriendMatchReplay.h"

#include "app/ReplayedRun.h"
#include "game/model/Enumerations.h"
#include "game/model/TwoPlayerSetup.h"
#include "platform/headless/Replay.h"

namespace server {

std::string friendMatchReplay(const FriendMatch& match, const std::vector<FriendTurn>& turns) {
  app::Options played;
  played.seed = static_cast<std::uint64_t>(match.seed);
  played.play = app::PlayRequest{game::DifficultyLevelFromName(match.difficulty).value_or(game::DifficultyLevel::Easy),
                                 match.level};
  played.players = 2;
  // A control name the game does not know becomes Nomarl, so a replay is still made.
  const auto control = [](const FriendSide& side) {
    return game::ControlStoredValue(game::ControlArrowFromName(side.control).value_or(game::ControlArrow::Nomarl));
  };
  played.controlMode = control(match.sides[0]);
  played.controlOther = control(match.sides[1]);
  // Side one may play, and resign, before anyone joins.
  played.names = game::TwoPlayerSetup{}.names;
  for (std::size_t side = 0; side < 2; ++side)
    if (!match.sides[side].name.empty()) (*played.names)[side] = match.sides[side].name;
  // `match.frames` is where the last accepted turn ended: 5000 there makes a run of 5120 frames.
  played.frames = static_cast<std::uint64_t>(match.frames + kReplayedResultFrames);
  std::string replay = headless::replayHeader(CUPTOSS_VERSION, app::replayedFlags(played));
  for (const FriendTurn& turn : turns) replay += turn.input;
  return replay;
}

}  // namespace server
