#include "platform/online/OnlineAccount.h"

#include <nlohmann/json.hpp>

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"

namespace online {
namespace {

constexpr std::size_t kLargestAccountFile = 4096;

}  // namespace

std::optional<PlayerAccount> OnlineAccount::stored() const {
  std::string why;
  const auto text = engine::readOutsideFile(file_, kLargestAccountFile, why);
  if (!text) return std::nullopt;  // none yet, or none that can be read: a new player
  const nlohmann::json account = nlohmann::json::parse(*text, nullptr, false);
  const auto hasText = [&account](const char* key) {
    return account.is_object() && account.contains(key) && account[key].is_string();
  };
  if (!hasText("server") || !hasText("id") || !hasText("token") || !hasText("name") || account["server"] != serverUrl_)
    return std::nullopt;
  return PlayerAccount{account["id"], account["token"], account["name"]};
}

std::optional<PlayerAccount> OnlineAccount::signIn(ServerClient& server, const std::string& defaultName,
                                                   const std::optional<std::string>& chosen) const {
  auto account = stored();
  if (!account) {
    account = server.createPlayer(chosen.value_or(defaultName));
    if (!account && chosen) account = server.createPlayer(defaultName);  // a refused name, logged
    if (!account) return std::nullopt;
    store(*account);
    engine::Log::write("online: signed in as " + account->name);
  }
  if (chosen && *chosen != account->name) {
    const std::string refused = server.renamePlayer(account->token, *chosen);
    if (refused.empty()) {
      account->name = *chosen;
      store(*account);
      engine::Log::write("online: renamed " + account->name);
    } else {
      engine::Log::write("online: the name \"" + *chosen + "\" is not taken: " + refused);
    }
  }
  return account;
}

void OnlineAccount::store(const PlayerAccount& account) const {
  const nlohmann::json stored{
      {"server", serverUrl_}, {"id", account.id}, {"token", account.token}, {"name", account.name}};
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string why;
  if (!engine::replaceFileAtomically(file_, stored.dump(), why))
    engine::Log::write("online: the account cannot be kept: " + why);
}

}  // namespace online
