/*
 * Splits a URL into scheme, host and port, and joins them again into an origin that names the port
 * even when the URL left it out. Whatever does not fit makes the whole parse fail, so no
 * half-filled address gets out.
 */
#include "platform/online/ServerAddress.h"

#include <charconv>

namespace online {
namespace {

constexpr std::string_view kPlain = "http://";
constexpr std::string_view kSecure = "https://";
constexpr int kSecurePort = 443;
constexpr std::string_view kHostCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";

}  // namespace

std::optional<ServerAddress> parseServerAddress(std::string_view url) {
  ServerAddress address;
  address.secure = url.starts_with(kSecure);
  if (!address.secure && !url.starts_with(kPlain)) return std::nullopt;
  url.remove_prefix(address.secure ? kSecure.size() : kPlain.size());
  if (address.secure) address.port = kSecurePort;
  if (url.ends_with('/')) url.remove_suffix(1);
  const auto colon = url.rfind(':');
  address.host = std::string(url.substr(0, colon));
  if (colon != std::string_view::npos) {
    const std::string_view port = url.substr(colon + 1);
    const auto [at, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // from_chars stops at the first character that is no digit, so "80x" leaves `at` short of the
    // end and is refused.
    if (error != std::errc() || at != port.data() + port.size() || address.port < 1 || address.port > 65535)
      return std::nullopt;
  }
  // A slash is not among the host's characters, so a URL with a path and no port fails here.
  if (address.host.empty() || address.host.find_first_not_of(kHostCharacters) != std::string::npos) return std::nullopt;
  return address;
}

std::string ServerAddress::origin() const {
  return std::string(secure ? kSecure : kPlain) + host + ":" + std::to_string(port);
}

}  // namespace online
