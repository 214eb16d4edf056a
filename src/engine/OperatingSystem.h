// What the runtime asks of the operating system. The platform layer answers
// (src/platform/system/), so no runtime or game file includes a system
// header and another platform needs only its own answers.
#pragma once

#include <filesystem>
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

// The folder of the running program's file.
std::filesystem::path programFolder();

// The type's name as the source spells it ("game::BallController").
std::string typeName(const std::type_info& type);

// The login name of the user running the game; empty when there is none.
std::string userName();

}  // namespace os
}  // namespace engine
