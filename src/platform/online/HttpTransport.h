// One HTTP exchange with the game server, blocking until it ends: over
// cpp-httplib's client on the desktop, over the page's XMLHttpRequest in the
// browser. The server client above it is the same in both.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/online/ServerAddress.h"

namespace online {

struct HttpRequest {
  std::string method;
  std::string path;  // from the server's root, with its query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;
};

struct HttpReply {
  int status = 0;  // 0: no answer came, and `error` says why
  std::string body;
  std::string error;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpReply send(const HttpRequest& request) = 0;
};

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address);

}  // namespace online
