/*
 * Signs the player in: takes the account kept on disk, else asks the server to make one, then
 * renames it where another name was chosen. Each step passes `done` on to the next, and the last
 * one calls it, with nothing if no player could be made. The callbacks hold `this` and the server
 * by pointer or reference, so both must outlive the answers.
 */
#include "platform/online/OnlineAccount.h"

#include <nlohmann/json.hpp>

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"

namespace online {
namespace {

constexpr std::size_t kLargestAccountFile = 4096;

}  // namespace

// A file that is missing, malformed, lacking a text or kept for another server counts as no
// account. signIn() then makes a new player, and store() writes it over the old file.
std::optional<PlayerAccount> OnlineAccount::stored() const {
  std::string why;
  const auto text = engine::readOutsideFile(file_, kLargestAccountFile, why);
  if (!text) return std::nullopt;  // none yet, or none that can be read: a new player
  const nlohmann::json account = nlohmann::json::parse(*text, nullptr, false);
  // The object test comes first, as broken JSON parses to a discarded value; the checks also keep
  // the conversions below from throwing.
  const auto hasText = [&account](const char* key) {
    return account.is_object() && account.contains(key) && account[key].is_string();
  };
  if (!hasText("server") || !hasText("id") || !hasText("token") || !hasText("name") || account["server"] != serverUrl_)
    return std::nullopt;
  return PlayerAccount{account["id"], account["token"], account["name"]};
}

void OnlineAccount::signIn(ServerClient& server, const std::string& defaultName,
                           const std::optional<std::string>& chosen, SignedIn done) const {
  if (auto account = stored()) {
    rename(server, std::move(*account), chosen, std::move(done));
    return;
  }
  server.createPlayer(chosen.value_or(defaultName), [this, &server, defaultName, chosen, done = std::move(done)](
                                                        std::optional<PlayerAccount> account) mutable {
    // Without a chosen name the first try already used the default one, so a second would ask the
    // same again.
    if (account || !chosen) {
      made(server, std::move(account), chosen, std::move(done));
      return;
    }
    // A refused name, logged: the player is made by the default one.
    server.createPlayer(defaultName, [this, &server, chosen,
                                      done = std::move(done)](std::optional<PlayerAccount> byDefault) mutable {
      made(server, std::move(byDefault), chosen, std::move(done));
    });
  });
}

void OnlineAccount::made(ServerClient& server, std::optional<PlayerAccount> account,
                         const std::optional<std::string>& chosen, SignedIn done) const {
  if (!account) {
    done(std::nullopt);
    return;
  }
  // Kept before any renaming, so that the new player is not lost if the rename fails.
  store(*account);
  engine::Log::write("online: signed in as " + account->name);
  rename(server, std::move(*account), chosen, std::move(done));
}

void OnlineAccount::rename(ServerClient& server, PlayerAccount account, const std::optional<std::string>& chosen,
                           SignedIn done) const {
  // Nothing to change, so no request is made.
  if (!chosen || *chosen == account.name) {
    done(std::move(account));
    return;
  }
  // Copied out first because `account` is moved into the callback within the same call that passes
  // the token.
  const std::string token = account.token;
  server.renamePlayer(token, *chosen,
                      [this, account = std::move(account), name = *chosen,
                       done = std::move(done)](const std::string& refused) mutable {
                        // An empty text means the server took the name; only then do the account
                        // and its file change. Either way the player is signed in.
                        if (refused.empty()) {
                          account.name = name;
                          store(account);
                          engine::Log::write("online: renamed " + account.name);
                        } else {
                          engine::Log::write("online: the name \"" + name + "\" is not taken: " + refused);
                        }
                        done(std::move(account));
                      });
}

void OnlineAccount::store(const PlayerAccount& account) const {
  const nlohmann::json stored{
      {"server", serverUrl_}, {"id", account.id}, {"token", account.token}, {"name", account.name}};
  // A folder that cannot be made shows up in the write below, which logs its reason. The account
  // still serves this run.
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string why;
  if (!engine::replaceFileAtomically(file_, stored.dump(), why))
    engine::Log::write("online: the account cannot be kept: " + why);
}

}  // namespace online
