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

// Writes `contents` to `temporary`, forces it to the disk and renames it over
// `file`, so `file` holds the old or the new contents, never a part. False
// when a step fails, with errno saying why; `temporary` may then be left.
bool replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string_view contents);

// The type's name as the source spells it ("game::BallController").
std::string typeName(const std::type_info& type);

}  // namespace os
}  // namespace engine
