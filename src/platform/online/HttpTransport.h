// HTTP exchanges with the game server: over cpp-httplib's client on the
// desktop, over the page's XMLHttpRequest in the browser. The server client
// above it is the same in both.
#pragma once

#include <functional>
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

using Answered = std::function<void(HttpReply)>;

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts one exchange; `answered` runs once, with its answer. The desktop
  // answers before send returns, on the calling thread, which is never the
  // frame's. The page answers at a later frame's poll, so that no frame
  // waits for the network, but at once until its first poll: before the
  // first frame nothing is drawn, and a ranked match needs its ticket then.
  virtual void send(const HttpRequest& request, Answered answered) = 0;
  // Once a frame: hands the exchanges that ended their answers.
  virtual void poll() {}
  // From another thread: the exchange under way ends now, unanswered.
  virtual void stop() {}
};

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address);

// A call's answer as a value, for the desktop's headless runs, whose
// transport answers before `send` returns; `unanswered` otherwise. `call`
// starts the call with the callback it is given.
template <class Result, class Call>
Result answerAtOnce(Call call, Result unanswered) {
  // Shared, so that an answer coming later still lands somewhere alive.
  auto answer = std::make_shared<Result>(std::move(unanswered));
  call([answer](Result given) { *answer = std::move(given); });
  return std::move(*answer);
}

}  // namespace online
