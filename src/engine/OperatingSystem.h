// What the runtime asks of the operating system. The platform layer answers
// (src/platform/system/), so no runtime or game file includes a system
// header and another platform needs only its own answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalNetwork };

namespace os {

// Reachable when some interface other than the loopback is up (in the
// browser: when the browser says it is online).
NetworkReachability networkReachability();

// Writes `contents` to a temporary file of this writer alone beside `file`,
// forces it to the disk and renames it over `file`, so `file` holds the old
// or the new contents, never a part, and of two writers the last rename
// wins. False when a step fails, with the reason in `why`; no temporary
// file is then left.
bool replaceFile(const std::filesystem::path& file, std::string_view contents, std::string& why);

// What tells one version of a regular file from another without opening it,
// from one look at the file.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t writtenNanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `file`; empty when it is not a regular file or cannot be seen.
std::optional<FileStamp> fileStamp(const std::filesystem::path& file);

// The folder of the running program's file.
std::filesystem::path programFolder();

// The function `entry` of the program's module `file`, found in lib/cuptoss
// beside the installed program's bin/, or beside the program in a build
// tree; null, with `why` set, when it cannot be loaded. The module stays
// loaded for the rest of the process.
void* moduleEntry(const char* file, const char* entry, std::string& why);

// The type's name as the source spells it ("game::BallController").
std::string typeName(const std::type_info& type);

// The login name of the user running the game; empty when there is none.
std::string userName();

}  // namespace os
}  // namespace engine
