// The command line of the cuptoss program.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Vec.h"
#include "game/model/Enumerations.h"

namespace app {

// --server's value that forgets the kept game server.
inline constexpr std::string_view kNoServer = "off";

// A match to start straight away: "--play Medium:3".
struct PlayRequest {
  game::DifficultyLevel difficulty = game::DifficultyLevel::Easy;
  int level = 1;
};

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // the game's diagnostic lines on standard error too
  std::optional<std::uint64_t> frames;
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> cacheDir;
  std::optional<std::filesystem::path> assetsDir;
  engine::Size size{1080, 1920};
  std::optional<engine::Size> window;   // a window's first size, over the window's own
  std::optional<engine::Size> drawCap;  // a window's largest drawn game area, over the window's own
  bool drawEveryFrame = false;          // a window draws even frames that look like the last
  std::optional<std::filesystem::path> inputScript;
  std::optional<std::filesystem::path> trace;
  std::optional<PlayRequest> play;
  std::optional<std::filesystem::path> snapshot;       // PNG of the last frame
  std::optional<int> controlMode;                      // stored as "ControlMode": 1 swipe arrow, 2 aim bars
  std::optional<engine::NetworkReachability> network;  // over what the system says
  std::optional<std::string> leaderboardId;            // over the content's deployment setting
  std::optional<float> autoplay;                       // skill of the player model, 0 to 1
  int players = 1;                                     // 2: two people share the device
  std::optional<float> autoplayOther;                  // with two players: skill of side two's model
  std::optional<int> controlOther;                     // with two players: side two's control mode, as controlMode
  std::optional<std::array<std::string, 2>> names;     // with two players: side one's and side two's names
  std::optional<std::string> humanPlayer;              // profile of the player model that errs as a person
  std::optional<std::uint64_t> sim;                    // the balancing table, with this many seeds per level and skill
  bool json = false;                                   // the table for programs
  std::optional<unsigned> jobs;                        // simulated matches played at once
  std::optional<std::filesystem::path> record;         // replay file written as the run goes
  std::optional<std::filesystem::path> replay;         // replay file whose run to play back
  std::optional<std::filesystem::path> watch;          // replay file to play back in the window, then the menu
  std::optional<std::uint64_t> monkey;                 // seed of the monkey's random input
  std::optional<std::string> server;                   // the game server's address, "http://HOST:PORT", or kNoServer
  std::optional<std::string> playerName;               // the name on the server's boards
  std::optional<PlayRequest> challenge;                // a match by link to create on the server
  std::optional<std::string> join;                     // the link of a match by link to play
  std::optional<std::string> friendMatch;              // the id of a match by link this player is in, to play on
  bool daily = false;                                  // today's challenge of the game server, ranked
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line message for an unknown flag or a bad value.
Options parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();
// Every flag the usage text lists, in its order.
std::vector<std::string> flagNames();

// A player model plays the player's side, whichever.
bool playedByModel(const Options& options);

}  // namespace app
