/*
 * Hands files and links from C++ to the page's JavaScript for sharing. A file goes to the page's
 * shareFile hook; a link goes to navigator.share, else its URL alone to the clipboard, else
 * nowhere.
 */
#include "platform/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace web {

void BrowserShareSheet::share(const std::filesystem::path& file, const std::string& subject, const std::string& text) {
  EM_ASM({ Module['shareFile'](UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); }, file.c_str(), subject.c_str(),
         text.c_str());
}

void BrowserShareSheet::shareLink(const std::string& link, const std::string& subject, const std::string& text) {
  // UTF8ToString copies the strings before this call returns, so sharing may finish after the
  // arguments are gone.
  EM_ASM(
      {
        var shared = {url : UTF8ToString($0), title : UTF8ToString($1), text : UTF8ToString($2)};
        var failed = function(error) {
          if (error.name != = 'AbortError') console.warn('cuptoss: not shared: ' + error);
        };
        if (navigator.share)
          navigator.share(shared).catch(failed);
        else if (navigator.clipboard)
          navigator.clipboard.writeText(shared.url).catch(failed);
      },
      link.c_str(), subject.c_str(), text.c_str());
}

}  // namespace web
