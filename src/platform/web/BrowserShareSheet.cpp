#include "platform/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace web {

void BrowserShareSheet::share(const std::filesystem::path& file, const std::string& subject, const std::string& text) {
  EM_ASM({ Module['shareFile'](UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); }, file.c_str(), subject.c_str(),
         text.c_str());
}

}  // namespace web
