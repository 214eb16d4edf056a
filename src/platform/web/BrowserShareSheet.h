// The browser's share sheet, where it has one (phones), for a file of the
// page's memory or a link; elsewhere the file is downloaded under its own
// name, and the link copied to the clipboard.
#pragma once

#include "engine/ShareSheet.h"

namespace web {

class BrowserShareSheet : public engine::ShareSheet {
 public:
  void share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override;
  void shareLink(const std::string& link, const std::string& subject, const std::string& text) override;
};

}  // namespace web
