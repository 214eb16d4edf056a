/*
 * Writes one log line per share: the link or the file's path first, then the subject and the text
 * in brackets.
 */
#include "engine/ShareSheet.h"

#include "engine/Log.h"

namespace engine {

void ShareSheet::shareLink(const std::string& link, const std::string& subject, const std::string& text) {
  Log::write("share " + link + " (" + subject + ": " + text + ")");
}

void LoggedShareSheet::share(const std::filesystem::path& file, const std::string& subject, const std::string& text) {
  Log::write("share " + file.string() + " (" + subject + ": " + text + ")");
}

}  // namespace engine
