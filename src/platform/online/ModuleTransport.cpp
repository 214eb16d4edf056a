#include <dlfcn.h>

#include <filesystem>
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

std::filesystem::path moduleFile() {
  const auto programFolder = engine::os::programFolder();
  auto installed = programFolder.parent_path() / "lib" / "cuptoss" / kHttpModuleFile;
  std::error_code error;
  if (std::filesystem::exists(installed, error)) return installed;
  return programFolder / kHttpModuleFile;
}

const Module& module() {
  static const Module loaded = [] {
    Module found;
    void* library = dlopen(moduleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr)
      found.open = reinterpret_cast<decltype(found.open)>(dlsym(library, "cuptossOpenHttpTransport"));
    if (found.open == nullptr) {
      const char* why = dlerror();
      found.failure = std::string("the HTTP client cannot be loaded: ") + (why != nullptr ? why : kHttpModuleFile);
    }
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
  return std::unique_ptr<HttpTransport>(loaded.open(address.origin().c_str()));
}

}  // namespace online
