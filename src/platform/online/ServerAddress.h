// A game server's address as the command line gives it: "http://HOST:PORT",
// or "https://HOST:PORT" for the TLS proxy in front of a deployment's server
// (the page's own origin when it was opened over https).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

struct ServerAddress {
  bool secure = false;  // https
  std::string host;
  int port = 80;

  // "SCHEME://HOST:PORT"
  std::string origin() const { return (secure ? "https://" : "http://") + host + ":" + std::to_string(port); }
};

std::optional<ServerAddress> parseServerAddress(std::string_view url);

}  // namespace online
