/*
 * Decides which server a run uses, first from the run's own options and then from a small text
 * file in the data folder. serverOfRun tests its cases in a fixed order, each returning at once:
 * watching, --server off, a named server, a replayed, recorded or simulated run, and last the kept
 * file. A file that cannot be written costs only a log line, and the run still uses the server it
 * named.
 */
#include "app/ServerSetting.h"

#include <system_error>

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "platform/online/ServerAddress.h"

namespace app {
namespace {

constexpr std::size_t kLargestSetting = 256;

std::filesystem::path settingFile(const std::filesystem::path& dataFolder) { return dataFolder / "online" / "server"; }

void keep(const std::filesystem::path& file, const std::string& server) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::string why;
  if (!engine::replaceFileAtomically(file, server + "\n", why))
    engine::Log::write("online: the server setting cannot be kept: " + why);
}

std::optional<std::string> kept(const std::filesystem::path& file) {
  std::string why;
  auto text = engine::readOutsideFile(file, kLargestSetting, why);
  if (!text) return std::nullopt;  // none kept
  if (text->ends_with('\n')) text->pop_back();
  // The text must parse as an address before it is used; only one trailing newline, the one keep()
  // adds, is dropped first.
  if (online::parseServerAddress(*text)) return text;
  engine::Log::write(engine::LogLevel::Warning, "online: the server setting " + file.string() +
                                                    " is not http://HOST:PORT or https://HOST[:PORT]: playing offline");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> serverOfRun(const Options& options, const std::filesystem::path& dataFolder) {
  // Watching a replay is no match of the player's, in a folder of its own.
  if (options.watch) return std::nullopt;
  const std::filesystem::path file = settingFile(dataFolder);
  if (options.server == kNoServer) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return std::nullopt;
  }
  if (options.server) {
    keep(file, *options.server);
    return options.server;
  }
  // Tested after --server, so a recording run that names a server still gets it.
  if (options.replay || options.record || options.autoplay || options.sim) return std::nullopt;
  return kept(file);
}

}  // namespace app
