/*
 * Checks how the program refuses the flags for matches by link, --challenge, --join and
 * --friend-match. Combinations it can judge from the command line alone must give status 2. A
 * well-formed command whose server does not answer must give status 1, so the two kinds of failure
 * stay distinguishable.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/RefusedCommandLines.h"
#include "support/TempFolder.h"

TEST(FriendMatchCommandLineTest, AMisusedFlagIsAClearErrorAndExitTwo) {
  const std::string server = "http://127.0.0.1:9";
  // Each case breaks one rule and meets the others, so its message can only come from that rule.
  // The first, for example, has a player model but no server.
  const std::vector<testing_support::RefusedCommandLine> cases = {
      {{"--challenge", "Easy:1", "--autoplay"}, "cuptoss: --challenge, --join and --friend-match need --server URL"},
      {{"--challenge", "Easy:1", "--server", server, "--headless"},
       "cuptoss: --challenge, --join and --friend-match headless need a player model"},
      {{"--challenge", "Easy:9", "--server", server, "--autoplay"}, "cuptoss: --challenge expects DIFFICULTY:LEVEL"},
      {{"--join", "http://127.0.0.1:9/?join=9f", "--server", server, "--autoplay"},
       "cuptoss: --join expects a match's link, ending in ?join=ID.SECRET, got \"http://127.0.0.1:9/?join=9f\""},
      {{"--join", "9f.5c", "--challenge", "Easy:1", "--server", server, "--autoplay"},
       "cuptoss: --challenge, --join and --friend-match each play a match; give one"},
      {{"--friend-match", "9f", "--join", "9f.5c", "--server", server, "--autoplay"},
       "cuptoss: --challenge, --join and --friend-match each play a match; give one"},
      {{"--friend-match", "9f", "--server", server}, "cuptoss: --challenge, --join and --friend-match headless need"},
  };
  testing_support::expectRefused({"--headless", "--frames", "1"}, cases);
}

// The link's ID.SECRET part alone, without a URL around it, gets past the parser, so the run fails
// on the connection.
TEST(FriendMatchCommandLineTest, AServerThatCannotBeReachedIsAClearErrorAndExitOne) {
  std::ostringstream out, err;
  EXPECT_EQ(
      app::runProgram({"--headless", "--server", "http://127.0.0.1:9", "--join", "9f.5c", "--autoplay"}, out, err), 1);
  EXPECT_NE(err.str().find("cuptoss: no player on the server http://127.0.0.1:9\n"), std::string::npos) << err.str();
}
