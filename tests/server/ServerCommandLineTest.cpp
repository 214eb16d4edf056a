// The server's command line: --help and --version as the game's, and a bad
// flag or value a one-line error with the usage and exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the server program through the shell and compares its exit status and printed text with
// fixed strings, so a reworded message fails here. The helper returns only once the output is
// closed and the command has ended, so a server that accepted a bad flag and kept listening would
// hang the test.
struct ServerRun {
  int status = -1;
  std::string output;  // standard output and error
};

// The shell splits the arguments at spaces: "--pool 0" arrives as two.
ServerRun runServer(const std::string& arguments) {
  const std::string command = std::string(CUPTOSS_SERVER_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ServerRun run;
  std::array<char, 4096> buffer{};
  // A read of 0 bytes ends the loop. Draining the pipe before pclose keeps a long output from
  // blocking the child.
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), got);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux, exit 2 arrives as 512.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerCommandLineTest, HelpVersionAndBadFlags) {
  const ServerRun version = runServer("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("cuptoss-server ", 0), 0u) << version.output;
  // The first newline is also the last character, so the version is exactly one line.
  EXPECT_EQ(version.output.find('\n'), version.output.size() - 1) << version.output;
  const ServerRun help = runServer("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("usage: cuptoss-server", 0), 0u) << help.output;

  const struct {
    const char* arguments;
    const char* error;
  } bad[] = {
      {"--bogus", "cuptoss-server: unknown flag \"--bogus\"\n"},
      {"--listen nowhere", "cuptoss-server: --listen expects ADDRESS:PORT, got \"nowhere\"\n"},
      {"--listen 127.0.0.1:99999", "cuptoss-server: --listen expects a whole number from 0 to 65535, got \"99999\"\n"},
      {"--database mysql://x", "cuptoss-server: --database expects a postgresql:// address, got \"mysql://x\"\n"},
      {"--read-database mysql://x",
       "cuptoss-server: --read-database expects a postgresql:// address, got \"mysql://x\"\n"},
      {"--read-database postgresql:///standby",
       "cuptoss-server: --read-database needs --database: a standby follows a PostgreSQL primary\n"},
      {"--verifiers", "cuptoss-server: --verifiers expects a value\n"},
      {"--verdict-wait 31000",
       "cuptoss-server: --verdict-wait expects a whole number from 0 to 30000, got \"31000\"\n"},
      {"--pool 0", "cuptoss-server: --pool expects a whole number from 1 to 4096, got \"0\"\n"},
      {"--board-cache -1", "cuptoss-server: --board-cache expects a whole number from 0 to 60000, got \"-1\"\n"},
  };
  for (const auto& c : bad) {
    const ServerRun run = runServer(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    // Searching back from position 0 can match only at the start, so nothing may precede the error
    // or separate it from the usage.
    EXPECT_EQ(run.output.rfind(std::string(c.error) + "usage: cuptoss-server", 0), 0u) << run.output;
  }
}

}  // namespace
