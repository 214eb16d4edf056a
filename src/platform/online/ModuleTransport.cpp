#include <string>
#include <utility>

#include "engine/OperatingSystem.h"
#include "platform/online/HttpModule.h"
#include "platform/online/HttpTransport.h"

namespace online {
namespace {

struct Module {
  decltype(&cuptossOpenHttpTransport) open = nullptr;
  std::string failure;
};

const Module& module() {
  // A function's static is set up once, even with several threads calling, so a failed load is
  // remembered too and not tried again in this run.
  static const Module loaded = [] {
    Module found;
    std::string why;
    found.open = reinterpret_cast<decltype(found.open)>(
        engine::os::moduleEntry(kHttpModuleFile, "cuptossOpenHttpTransport", why));
    if (found.open == nullptr) found.failure = "the HTTP client cannot be loaded: " + why;
    return found;
  }();
  return loaded;
}

// Without the module no answer ever comes, and the game plays on offline.
class MissingTransport : public HttpTransport {
 public:
  explicit MissingTransport(std::string why) : why_(std::move(why)) {}
  void send(const HttpRequest&, Answered answered) override { answered({0, {}, why_}); }

 private:
  std::string why_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address) {
  const Module& loaded = module();
  if (loaded.open == nullptr) return std::make_unique<MissingTransport>(loaded.failure);
  // The pointer comes owned; deleting it runs the module's code through the virtual destructor, so
  // the module must still be loaded then.
  return std::unique_ptr<HttpTransport>(loaded.open(address.origin().c_str()));
}

}  // namespace online
