/*
 * Runs each exchange to its end on the calling thread over one httplib client and hands the
 * outcome to the callback before send() returns. The exported function at the end is how the
 * program, which finds it by name, gets such a transport.
 */
#include <httplib.h>

#include "platform/online/HttpModule.h"
#include "platform/online/HttpTransport.h"

namespace online {
namespace {

constexpr int kConnectSeconds = 3;
constexpr int kAnswerSeconds = 30;  // a replay's check may take the server a while

class HttplibTransport : public HttpTransport {
 public:
  // Over TLS for an https origin, checked against the system's certificates.
  explicit HttplibTransport(const char* origin) : http_(origin) {
    http_.set_connection_timeout(kConnectSeconds);
    http_.set_read_timeout(kAnswerSeconds);
    http_.set_write_timeout(kAnswerSeconds);
  }

  void send(const HttpRequest& request, Answered answered) override {
    // Filled by hand so that one path serves any method the caller names.
    httplib::Request sent;
    sent.method = request.method;
    sent.path = request.path;
    for (const auto& [name, value] : request.headers) sent.set_header(name, value);
    if (!request.contentType.empty()) sent.set_header("Content-Type", request.contentType);
    sent.body = request.body;
    const httplib::Result result = http_.send(sent);
    // Fails when no reply came at all; a 404 or 500 is a result and goes on with its status.
    if (!result) {
      answered({0, {}, httplib::to_string(result.error())});
      return;
    }
    answered({result->status, result->body, {}});
  }

  void stop() override { http_.stop(); }

 private:
  httplib::Client http_;
};

}  // namespace
}  // namespace online

// C linkage keeps the name unmangled, and default visibility keeps it exported; the loader's
// lookup needs both.
extern "C" __attribute__((visibility("default"))) online::HttpTransport* cuptossOpenHttpTransport(const char* origin) {
  return new online::HttplibTransport(origin);
}
