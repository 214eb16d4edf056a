#include <httplib.h>

#include "platform/online/HttpTransport.h"

namespace online {
namespace {

constexpr int kConnectSeconds = 3;
constexpr int kAnswerSeconds = 30;  // a replay's check may take the server a while

class HttplibTransport : public HttpTransport {
 public:
  // Over TLS for an https address, checked against the system's certificates.
  explicit HttplibTransport(const ServerAddress& address) : http_(address.origin()) {
    http_.set_connection_timeout(kConnectSeconds);
    http_.set_read_timeout(kAnswerSeconds);
    http_.set_write_timeout(kAnswerSeconds);
  }

  void send(const HttpRequest& request, Answered answered) override {
    httplib::Request sent;
    sent.method = request.method;
    sent.path = request.path;
    for (const auto& [name, value] : request.headers) sent.set_header(name, value);
    if (!request.contentType.empty()) sent.set_header("Content-Type", request.contentType);
    sent.body = request.body;
    const httplib::Result result = http_.send(sent);
    if (!result) {
      answered({0, {}, httplib::to_string(result.error())});
      return;
    }
    answered({result->status, result->body, {}});
  }

 private:
  httplib::Client http_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address) {
  return std::make_unique<HttplibTransport>(address);
}

}  // namespace online
