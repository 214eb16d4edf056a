// The player's account on a game server, kept in the data folder
// ("online/account.json": the server's address, the player's id, token and
// name), so that the player is made on first use and is the same player
// after. The token is a secret: it is never logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/online/ServerClient.h"

namespace online {

class OnlineAccount {
 public:
  OnlineAccount(std::filesystem::path file, std::string serverUrl)
      : file_(std::move(file)), serverUrl_(std::move(serverUrl)) {}

  // The stored player of this server, if any.
  std::optional<PlayerAccount> stored() const;
  using SignedIn = ServerClient::Done<std::optional<PlayerAccount>>;

  // The stored player, else a new one by `defaultName` (stored at once);
  // nothing when the server cannot make one. A `chosen` name other than the
  // stored one renames the player; a name the server refuses is logged
  // with its reason, and the player keeps the name it had.
  void signIn(ServerClient& server, const std::string& defaultName, const std::optional<std::string>& chosen,
              SignedIn done) const;

 private:
  void made(ServerClient& server, std::optional<PlayerAccount> account, const std::optional<std::string>& chosen,
            SignedIn done) const;
  void rename(ServerClient& server, PlayerAccount account, const std::optional<std::string>& chosen,
              SignedIn done) const;
  void store(const PlayerAccount& account) const;

  std::filesystem::path file_;
  std::string serverUrl_;
};

}  // namespace online
