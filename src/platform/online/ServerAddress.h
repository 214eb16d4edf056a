// A game server's address as the command line gives it: "http://HOST:PORT"
// (TLS is the proxy's in front of the server, so a desktop reaches a local
// address or a tunnel).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

struct ServerAddress {
  std::string host;
  int port = 80;
};

std::optional<ServerAddress> parseServerAddress(std::string_view url);

}  // namespace online
