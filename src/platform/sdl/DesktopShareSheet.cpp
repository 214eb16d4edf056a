/*
 * Shows the player where a shared file lies and, when there is an opener, starts it on that file.
 * Sharing first collects the openers that have ended, then spawns a new one without waiting for
 * it, and the notice's wording follows from whether that start succeeded. The ids of started
 * children stay in one list, which the destructor goes through once more.
 */
#include "platform/sdl/DesktopShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"

extern char** environ;

namespace sdl {

DesktopShareSheet::DesktopShareSheet(engine::Runtime& runtime, std::optional<std::filesystem::path> opener)
    : runtime_(runtime), opener_(std::move(opener)) {}

DesktopShareSheet::~DesktopShareSheet() { reapFinished(); }

std::optional<std::filesystem::path> DesktopShareSheet::findDefaultOpener() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view folders = path;
  while (!folders.empty()) {
    const auto colon = folders.find(':');
    // With no colon left, find gives npos and substr takes the whole rest:
    // "/usr/local/bin:/usr/bin" yields "/usr/local/bin", then "/usr/bin", then the loop ends.
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty() || folder.front() != '/') continue;  // only absolute folders: no lookup in the working folder
    const std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void DesktopShareSheet::share(const std::filesystem::path& file, const std::string& subject, const std::string& text) {
  engine::Log::write("share " + file.string() + " (" + subject + ": " + text + ")");
  reapFinished();
  // True means only that the opener was started; how it ends is not looked at.
  const bool opened = opener_ && open(file);
  const std::string what = opened ? "Screenshot opened: " : "Screenshot saved: ";
  runtime_.serviceScreens().showNotice(what + file.string());
}

void DesktopShareSheet::shareLink(const std::string& link, const std::string& subject, const std::string& text) {
  engine::ShareSheet::shareLink(link, subject, text);
  runtime_.serviceScreens().showNotice("Send this link: " + link);
}

bool DesktopShareSheet::open(const std::filesystem::path& file) {
  // The argument array needs writable characters, so both paths are copied into strings that
  // outlive the spawn call.
  std::string program = opener_->string();
  std::string argument = file.string();
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawn returns its error number, so the log line is made from that value and not from
  // errno.
  const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
  if (failed != 0) {
    engine::Log::write("share: " + program + " could not be started: " + std::strerror(failed));
    return false;
  }
  running_.push_back(child);
  return true;
}

// The opener hands the file on and ends; collecting it keeps no finished
// child behind, without ever waiting on one that still runs.
void DesktopShareSheet::reapFinished() {
  // With WNOHANG, 0 means still running and keeps the entry; the child's id (collected now) or -1
  // (nothing to wait for) drops it.
  std::erase_if(running_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace sdl
