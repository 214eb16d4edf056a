// A game server's address as the command line gives it: "http://HOST:PORT",
// or "https://HOST[:PORT]" for one behind a TLS proxy (a page served over
// HTTPS speaks to its own origin so).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

struct ServerAddress {
  bool secure = false;  // https
  std::string host;
  int port = 80;

  // "http://HOST:PORT" or "https://HOST:PORT".
  std::string origin() const;
};

std::optional<ServerAddress> parseServerAddress(std::string_view url);

}  // namespace online
