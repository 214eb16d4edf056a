/*
 * Keeps the queue of finished matches on disk alone: no list is held in memory, and a listing
 * reads the folder afresh. A replay without a score file beside it is an unended match; once
 * markEnded() has written that second file, ready() lists the match and dropUnended() leaves it
 * alone. replayText() then gives what is to be sent for a listed entry.
 */
#include "platform/online/ReplayOutbox.h"

#include <algorithm>
#include <sstream>

#include "engine/DataFolderSync.h"
#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "platform/online/ServerClient.h"

namespace online {
namespace {

constexpr std::size_t kLargestScoreFile = 32;
constexpr std::size_t kLargestReplay = std::size_t{2} << 20;  // the server's cap on a replay

}  // namespace

bool ReplayOutbox::prepare() const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) engine::Log::write("online: the outbox " + folder_.string() + " cannot be made: " + error.message());
  return !error;
}

std::vector<std::string> ReplayOutbox::dropUnended() const {
  std::vector<std::string> dropped;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    const std::string match = file.path().stem().string();
    std::error_code none;
    if (file.path().extension() != ".replay" || std::filesystem::exists(scoreFile(match), none)) continue;
    std::filesystem::remove(file.path(), none);
    dropped.push_back("online: match " + match + " never ended: its replay is dropped");
  }
  return dropped;
}

bool ReplayOutbox::markEnded(const std::string& match, std::int64_t score, std::uint64_t endFrame) const {
  std::string why;
  if (engine::replaceFileAtomically(scoreFile(match), std::to_string(score) + " " + std::to_string(endFrame), why))
    return true;
  engine::Log::write("online: the match's end cannot be kept: " + why);
  return false;
}

std::vector<ReplayOutbox::Entry> ReplayOutbox::ready(std::vector<std::string>& dropped) const {
  std::vector<std::pair<std::filesystem::file_time_type, Entry>> found;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    const std::string match = file.path().stem().string();
    // The id becomes part of a request path in ServerClient::sendReplay(), so a file whose name is
    // not a server id is passed over.
    if (file.path().extension() != ".score" || !isServerId(match)) continue;
    std::string why;
    const auto text = engine::readOutsideFile(file.path(), kLargestScoreFile, why);
    if (!text) continue;
    Entry entry{match};
    std::istringstream words(*text);
    // The second number must end the text: "1200 3599" is taken, while "1200 3599x" or a trailing
    // newline is refused, because eof is then not reached.
    if (!(words >> entry.score >> entry.endFrame) || !words.eof()) continue;
    // A missing replay gets the smallest time, so its entry sorts first and is the first to be
    // dropped.
    found.emplace_back(std::filesystem::last_write_time(replayFile(match), error), entry);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // With 35 found, the first 3 go and 32 stay; with 5 found, end minus 5 is the beginning and
  // nothing is dropped.
  const std::size_t kept = std::min(found.size(), kKeptEntries);
  for (auto at = found.begin(); at != found.end() - static_cast<std::ptrdiff_t>(kept); ++at) {
    remove(at->second.match);
    dropped.push_back("online: match " + at->second.match + " waited too long for the server: its replay is dropped");
  }
  std::vector<Entry> entries;
  entries.reserve(kept);
  for (auto at = found.end() - static_cast<std::ptrdiff_t>(kept); at != found.end(); ++at)
    entries.push_back(std::move(at->second));
  return entries;
}

std::string ReplayOutbox::replayText(const Entry& entry) const {
  std::string why;
  const auto text = engine::readOutsideFile(replayFile(entry.match), kLargestReplay, why);
  if (!text) return {};
  // The version and flags lines, then the lines of each frame up to the end's.
  std::istringstream lines(*text);
  std::string kept, line;
  // A last line without its newline sets eof and is left out, as it may be half written. With
  // endFrame 120, a line starting with 120 is kept and one starting with 121 stops the loop.
  for (int number = 1; std::getline(lines, line) && !lines.eof(); ++number) {
    std::uint64_t frame = 0;
    if (number > 2 && (!(std::istringstream(line) >> frame) || frame > entry.endFrame)) break;
    kept += line + "\n";
  }
  return kept;
}

void ReplayOutbox::remove(const std::string& match) const {
  std::error_code ignored;
  // The score file goes first: if only that succeeds, ready() no longer lists the match and
  // dropUnended() can clear the replay left behind.
  std::filesystem::remove(scoreFile(match), ignored);
  std::filesystem::remove(replayFile(match), ignored);
  engine::syncDataFolder();  // so that a reloaded page does not send it again
}

}  // namespace online
