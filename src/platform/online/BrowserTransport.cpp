#include <emscripten.h>

#include "platform/online/HttpTransport.h"

namespace online {
namespace {

// The page's Module.httpSend (web/pre.js) answers at once, as the desktop's
// client does: the page has no thread to wait on.
class BrowserTransport : public HttpTransport {
 public:
  explicit BrowserTransport(const ServerAddress& address) : origin_(address.origin()) {}

  HttpReply send(const HttpRequest& request) override {
    std::string headers;
    for (const auto& [name, value] : request.headers) headers += name + ": " + value + "\n";
    if (!request.contentType.empty()) headers += "Content-Type: " + request.contentType + "\n";
    const std::string url = origin_ + request.path;
    HttpReply reply;
    reply.status = EM_ASM_INT(
        { return Module['httpSend'](UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), UTF8ToString($3, $4)); },
        request.method.c_str(), url.c_str(), headers.c_str(), request.body.data(), request.body.size());
    // The answer's body, or why none came, waits in the page until read.
    std::string& text = reply.status == 0 ? reply.error : reply.body;
    text.resize(static_cast<std::size_t>(EM_ASM_INT({ return lengthBytesUTF8(Module['httpText']); })));
    EM_ASM({ stringToUTF8(Module['httpText'], $0, $1 + 1); }, text.data(), text.size());
    return reply;
  }

 private:
  std::string origin_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address) {
  return std::make_unique<BrowserTransport>(address);
}

}  // namespace online
