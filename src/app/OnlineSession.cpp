/*
 * Keeps a runtime on a server's game services for one run, and makes that run a ranked match by
 * rewriting its options from a ticket. The same services tell after the run what the player asked
 * for next. In both directions an empty difficulty stands for today's challenge.
 */
#include "app/OnlineSession.h"

#include "engine/Log.h"
#include "game/model/ModelControl.h"

namespace app {

OnlineSession::OnlineSession(engine::Runtime& runtime, const std::string& serverUrl)
    : runtime_(runtime),
      services_(
          runtime.localGameServices(), [&runtime]() -> engine::ServiceScreens& { return runtime.serviceScreens(); },
          serverUrl, *online::parseServerAddress(serverUrl), runtime.application().dataFolder()) {
  runtime_.setGameServices(&services_);
}

online::OnlineGameServices::Names OnlineSession::names(const Options& options) {
  return {engine::LocalGameServices::desktopUserName(), options.playerName};
}

void OnlineSession::signIn(const Options& options) { services_.signIn(names(options)); }

void OnlineSession::rankMatch(Options& options) {
  if (playedByModel(options)) {
    engine::Log::write("online: a match of the player model is not ranked");
    return;
  }
  // The stored mode, or the swipe arrow on a first run, as the first-run set-up stores it.
  const game::ControlArrow control =
      game::ControlArrowFromStored(options.controlMode.value_or(game::ModelControl::GetControlMode()));
  online::TicketRequest request{{}, 0, std::string(game::ControlArrowName(control))};
  if (options.play) {
    request.difficulty = game::DifficultyLevelName(options.play->difficulty);
    request.level = options.play->level;
  }
  const auto ticket = services_.takeTicket(request, names(options));
  if (!ticket) return;
  // Today's challenge is the level its ticket names.
  const auto difficulty = game::DifficultyLevelFromName(ticket->difficulty);
  if (!difficulty) return;
  // Nothing in `options` has changed before this point, so each early return leaves the run as it
  // was asked for.
  options.play = PlayRequest{*difficulty, ticket->level};
  options.seed = ticket->seed;
  // The runtime was built before the ticket came, so its generator is seeded again here;
  // `options.seed` alone would not reach it.
  runtime_.random().seed(ticket->seed);
  // Set even when the mode came from the store, so the run names the same control as the ticket
  // request.
  options.controlMode = game::ControlStoredValue(control);
  options.record = services_.replayFile(*ticket);
}

bool OnlineSession::dailyRequested() const {
  const auto& asked = services_.rankedRequest();
  return asked && asked->difficulty.empty();
}

std::optional<PlayRequest> OnlineSession::rankedRequest() const {
  const auto& asked = services_.rankedRequest();
  if (!asked || asked->difficulty.empty()) return std::nullopt;
  // A difficulty name that is not known counts as no request.
  const auto difficulty = game::DifficultyLevelFromName(asked->difficulty);
  if (!difficulty) return std::nullopt;
  return PlayRequest{*difficulty, asked->level};
}

}  // namespace app
