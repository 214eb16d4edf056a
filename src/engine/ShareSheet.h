// What the platform does with a file or a link to share: the browser's share
// sheet or a download there; without one, a line in the log that says where
// it is.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const std::filesystem::path& file, const std::string& subject, const std::string& text) = 0;
  // By default the log's line alone: "share LINK (SUBJECT: TEXT)".
  virtual void shareLink(const std::string& link, const std::string& subject, const std::string& text);
};

class LoggedShareSheet : public ShareSheet {
 public:
  void share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override;
};

}  // namespace engine
