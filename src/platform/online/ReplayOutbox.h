// The replays of ranked matches waiting for the server's answer, in a
// folder of the data folder, so they survive a closed game and a lost
// network. A ticket's replay is recorded into MATCH.replay as the run goes;
// MATCH.score ("SCORE FRAME"), written whole at the match's end, makes it
// ready to send, cut at that frame, so every resend is the same file. Both
// go once the server has answered. What can never be sent goes too, so the
// folder cannot grow without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace online {

class ReplayOutbox {
 public:
  struct Entry {
    std::string match;
    std::int64_t score = 0;
    std::uint64_t endFrame = 0;  // the frame the match ended in
  };

  static constexpr std::size_t kKeptEntries = 32;

  explicit ReplayOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Creates the folder; false when it cannot be made.
  bool prepare() const;
  // Before a run's match starts: drops the replays of matches that never
  // ended (the game closed in the middle), which no server would rank.
  // The lines for the log, one for each.
  std::vector<std::string> dropUnended() const;
  std::filesystem::path replayFile(const std::string& match) const { return folder_ / (match + ".replay"); }
  // False (with the reason logged) when the mark cannot be written.
  bool markEnded(const std::string& match, std::int64_t score, std::uint64_t endFrame) const;
  // The ended matches, oldest ticket first: the newest `kKeptEntries`,
  // the older ones dropped (a server that never answers them must not
  // fill the disk), with a line for the log in `dropped` for each.
  std::vector<Entry> ready(std::vector<std::string>& dropped) const;
  // The replay through the match's end frame; empty when it cannot be read.
  std::string replayText(const Entry& entry) const;
  void remove(const std::string& match) const;

 private:
  std::filesystem::path scoreFile(const std::string& match) const { return folder_ / (match + ".score"); }

  std::filesystem::path folder_;
};

}  // namespace online
