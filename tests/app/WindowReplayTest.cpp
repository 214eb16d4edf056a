// A match played in a real window (on Xvfb, driven by xdotool) and its
// replay played back headless: real-time steps and real input events give
// the same trace line for line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

// Xvfb on a display it picks itself, for the test's lifetime.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(pipe[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    // The display's number, on a line of its own once the server is ready.
    std::string digits;
    char c = 0;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n') digits += c;
    ::close(pipe[0]);
    if (c == '\n' && !digits.empty()) name_ = ":" + digits;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }  // empty when Xvfb did not start

 private:
  pid_t pid_ = -1;
  std::string name_;
};

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The trace without the lines only a window logs: its first frame shown and
// its audio device.
std::string withoutWindowLines(const std::string& trace) {
  std::string kept;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" log first frame presented") == std::string::npos && line.find(" log no audio device") == std::string::npos)
      kept += line + "\n";
  return kept;
}

}  // namespace

TEST(WindowReplayTest, AMatchPlayedInAWindowReplaysHeadlessToTheSameTrace) {
  testing_support::TempFolder folder;
  const VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  const std::string path = folder.path().string();
  // The software renderer, as in the offscreen tests, and no sound; the X
  // client's D-Bus library keeps a buffer to its end, which the leak checker
  // would count.
  std::ofstream(path + "/leaks") << "leak:libdbus-1.so\n";
  const std::string environment = "DISPLAY=" + display.name() +
                                  " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
                                  " SDL_AUDIODRIVER=no-such-driver LSAN_OPTIONS=suppressions=" + path + "/leaks ";
  const std::string game = environment + quoted(CUPTOSS_PROGRAM) + " --data-dir " + quoted(path + "/window") +
                           " --cache-dir " + quoted(path + "/cache") +
                           " --play Easy:1 --autoplay 0.9 --seed 3 --frames 600 --record " +
                           quoted(path + "/replay") + " --trace " + quoted(path + "/window.txt");
  // While the player model plays: a pause and its close by key, a click, a
  // resize of the window.
  const std::string window = "$(DISPLAY=" + display.name() + " xdotool search --sync --name cuptoss | head -n 1)";
  const std::string xdotool = "DISPLAY=" + display.name() + " xdotool ";
  const std::string session = game + " 2>/dev/null & game=$!; w=" + window + "; sleep 2; " + xdotool +
                              "windowfocus --sync $w; " + xdotool + "key Escape; sleep 0.5; " + xdotool +
                              "key Escape; sleep 0.5; " + xdotool + "mousemove --window $w 270 700 click 1; sleep 0.5; " +
                              xdotool + "windowsize $w 600 900; wait $game";
  ASSERT_EQ(std::system(("sh -c " + quoted(session)).c_str()), 0);

  const std::string replay = readAll(path + "/replay");
  ASSERT_EQ(replay.rfind("cuptoss replay 2 game ", 0), 0u) << replay;
  EXPECT_NE(replay.find("\nflags --seed 3 --size 540x960 --play Easy:1 "), std::string::npos) << replay;
  for (const char* line : {" step ", " key escape", " down ", " up ", " resize "})
    EXPECT_NE(replay.find(line), std::string::npos) << line << " in\n" << replay;

  const std::string replayed = quoted(CUPTOSS_PROGRAM) + " --headless --data-dir " + quoted(path + "/headless") +
                               " --replay " + quoted(path + "/replay") + " --trace " + quoted(path + "/replayed.txt");
  ASSERT_EQ(std::system((replayed + " 2>/dev/null").c_str()), 0);
  const std::string trace = withoutWindowLines(readAll(path + "/window.txt"));
  EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
  EXPECT_NE(trace.find(" match throw Player"), std::string::npos);
  EXPECT_EQ(readAll(path + "/replayed.txt"), trace);
}
