/*
 * Takes a player from the command line's options to a match that can be played. openFriendMatch
 * signs in first, since the later calls need the token, then settles which match is meant and
 * reads it whole. FriendMatchTable turns that view's level, names, controls and seed into a local
 * match. Each server call blocks through answerAtOnce, and an empty answer ends the opening with a
 * reason.
 */
#include "app/FriendMatchOpen.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "game/model/Enumerations.h"
#include "game/player/AutoPlayer.h"
#include "game/player/HumanPlayer.h"
#include "platform/online/OnlineAccount.h"

namespace app {
namespace {

using online::answerAtOnce;
using online::FriendMatchView;
using online::FriendRead;

// Without a control mode the stored value 1 is used; the server is given the name, not the number.
std::string controlOf(const Options& options) {
  return std::string(game::ControlArrowName(game::ControlArrowFromStored(options.controlMode.value_or(1))));
}

// The match's id: a new one whose link is printed, the link's, joined,
// or one this player is in already.
std::optional<std::string> startMatch(const Options& options, online::FriendMatchClient& matches,
                                      const std::string& token, const std::string& name, std::ostream& out) {
  // A known id wins over a challenge, and a challenge over a link. The last case reads
  // options.join unchecked, so one of the three must be set.
  if (options.friendMatch) return options.friendMatch;
  if (options.challenge) {
    const auto created = answerAtOnce(
        [&](online::FriendMatchClient::Done<online::FriendMatchClient::Created> done) {
          matches.create(token, std::string(game::DifficultyLevelName(options.challenge->difficulty)),
                         options.challenge->level, controlOf(options), name, std::move(done));
        },
        online::FriendMatchClient::Created());
    if (!created) return std::nullopt;
    // Flushed at once, so the link can be passed on while this side is already playing.
    out << "link " << *options.server << "/?join=" << created->second << std::endl;
    return created->first.id;
  }
  const auto link = online::parseFriendLink(*options.join);
  if (!link) return std::nullopt;
  // Joining again is answered alike; the creator's own join is a 409.
  const auto joined = answerAtOnce(
      [&](online::FriendMatchClient::Done<FriendRead> done) {
        matches.join(token, *link, name, controlOf(options), std::move(done));
      },
      FriendRead());
  // A 409 brings no view, but the id in the link still holds; the read that follows finds out
  // whether this player belongs to the match.
  if (!joined.view && joined.status != 409) return std::nullopt;
  return link->match;
}

// An unknown difficulty throws instead of falling back to another, which would play a different
// match from the server's.
PlayRequest requestOf(const FriendMatchView& view) {
  const auto difficulty = game::DifficultyLevelFromName(view.difficulty);
  if (!difficulty) throw std::runtime_error("the match's difficulty is unknown");
  return {*difficulty, view.level};
}

game::TwoPlayerSetup setupOf(const FriendMatchView& view) {
  game::TwoPlayerSetup made;
  for (std::size_t side = 0; side < made.kSides; ++side) {
    // An empty name leaves the setup's default in place, and an unknown control falls back to
    // Nomarl.
    if (!view.names[side].empty()) made.names[side] = view.names[side];
    const auto control = game::ControlArrowFromName(view.controls[side]).value_or(game::ControlArrow::Nomarl);
    made.controlModes[side] = game::ControlStoredValue(control);
  }
  return made;
}

// Works on its own copy of the config: the caller's folders stay as they were, and the match reads
// and writes only the scratch ones.
engine::RuntimeConfig scratchConfig(engine::RuntimeConfig config, const FriendMatchView& view,
                                    const ScratchFolder& scratch) {
  config.folders = {scratch.path() / "data", scratch.path() / "cache"};
  config.seed = static_cast<std::uint64_t>(view.seed);
  return config;
}

}  // namespace

std::optional<OpenedFriendMatch> openFriendMatch(const Options& options, const engine::RuntimeConfig& config,
                                                 std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& why) {
    err << "cuptoss: " << why << "\n";
    return std::nullopt;
  };
  // Expects a server address that parses; it is not checked again here.
  const online::ServerAddress address = *online::parseServerAddress(*options.server);
  online::ServerClient accounts(address);
  // The account lives in the player's own data folder, not in a match's scratch folder, so later
  // matches find the same one.
  const online::OnlineAccount account(config.folders.data / "online" / "account.json", *options.server);
  const std::string name = options.playerName.value_or("Player");
  const auto player = answerAtOnce(
      [&](online::OnlineAccount::SignedIn done) {
        // The option is passed beside the name, so signIn can tell a name that was asked for from
        // the default "Player".
        account.signIn(accounts, name, options.playerName, std::move(done));
      },
      std::optional<online::PlayerAccount>());
  if (!player) return fail("no player on the server " + *options.server);
  online::FriendMatchClient matches(online::makeHttpTransport(address));
  const auto match = startMatch(options, matches, player->token, player->name, out);
  if (!match) return fail("the server has no such match for this player");
  const FriendRead read = answerAtOnce(
      [&](online::FriendMatchClient::Done<FriendRead> done) {
        matches.read(player->token, *match, std::nullopt, std::move(done));
      },
      FriendRead());
  // The two known refusals come before the general case, which would hide their reasons.
  if (read.status == 403) return fail("match " + *match + " is between other players");
  if (read.status == 404) return fail("the server has no match " + *match);
  if (!read.view) return fail("the match cannot be read");
  return OpenedFriendMatch{address, player->token, *read.view};
}

// Uses the token from the opening, so no second sign-in is needed.
std::optional<FriendMatchView> readFriendMatch(const OpenedFriendMatch& opened) {
  online::FriendMatchClient matches(online::makeHttpTransport(opened.address));
  return answerAtOnce(
             [&](online::FriendMatchClient::Done<FriendRead> done) {
               matches.read(opened.token, opened.view.id, std::nullopt, std::move(done));
             },
             FriendRead())
      .view;
}

// A human profile, which must be a known one, goes before --autoplay. The model is shared, so
// copies of the feeder advance one and the same model. The empty feeder tells FriendMatchLive that
// a person throws.
engine::InputFeeder friendSideModel(const Options& options) {
  if (options.humanPlayer) {
    auto model = std::make_shared<game::HumanPlayer>(*game::humanProfile(*options.humanPlayer), options.seed);
    return [model](engine::Input& input) { model->feed(input); };
  }
  if (!options.autoplay) return {};
  auto model = std::make_shared<game::AutoPlayer>(*options.autoplay, options.seed);
  return [model](engine::Input& input) { model->feed(input); };
}

// scratch_ is declared before match_, so the folder exists when the config is made from it and
// outlasts the match that uses it.
FriendMatchTable::FriendMatchTable(const FriendMatchView& view, const engine::RuntimeConfig& config,
                                   engine::InputFeeder feeder)
    : match_(requestOf(view), setupOf(view), scratchConfig(config, view, scratch_), std::move(feeder)) {}

}  // namespace app
