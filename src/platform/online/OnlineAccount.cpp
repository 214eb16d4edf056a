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
  std::string text;
  try {
    text = engine::readOutsideFile(file_, kLargestAccountFile);
  } catch (const engine::OutsideFileError&) {
    return std::nullopt;  // none yet, or none that can be read: a new player
  }
  const nlohmann::json account = nlohmann::json::parse(text, nullptr, false);
  const auto hasText = [&account](const char* key) {
    return account.is_object() && account.contains(key) && account[key].is_string();
  };
  if (!hasText("server") || !hasText("id") || !hasText("token") || !hasText("name") ||
      account["server"] != serverUrl_)
    return std::nullopt;
  return PlayerAccount{account["id"], account["token"], account["name"]};
}

std::optional<PlayerAccount> OnlineAccount::signIn(ServerClient& server, const std::string& defaultName) const {
  if (auto account = stored()) return account;
  auto made = server.createPlayer(defaultName);
  if (!made) return std::nullopt;
  const nlohmann::json account{{"server", serverUrl_}, {"id", made->id}, {"token", made->token}, {"name", made->name}};
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string why;
  if (!engine::replaceFileAtomically(file_, account.dump(), why))
    engine::Log::write("online: the account cannot be kept: " + why);
  engine::Log::write("online: signed in as " + made->name);
  return made;
}

}  // namespace online
