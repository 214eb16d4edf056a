// Whether a submitted replay earns its claimed score: it is played headless
// with the game's own code, in this process, from a fresh data folder, and
// only what that run reaches counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace server {

// What the ticket fixed and the player claims.
struct MatchClaim {
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  int level = 1;
  std::string control;  // "swipe" or "bars"
  std::int64_t seed = 1;
  std::int64_t score = 0;  // what the player saw
};

struct Verdict {
  bool accepted = false;
  std::int64_t score = 0;  // reached, when accepted
  std::string reason;      // why not, when refused
};

inline constexpr std::size_t kLargestReplayEvents = 50000;

// The verdict on bytes that are no replay file at all, which are refused
// before they are stored or checked.
std::optional<Verdict> refusedAsBytes(const std::string& replay);

// Uses the game's process-wide state: one check at a time in a process, in
// a child forked for it (see VerifierPool). `resources` is the content's
// Resources folder; `scratch` an empty folder the run may write in.
Verdict checkReplay(const std::string& replay, const MatchClaim& claim, const std::filesystem::path& resources,
                    const std::filesystem::path& scratch);

}  // namespace server
