// A virtual display for tests that open real windows: Xvfb on a display
// it picks itself, and the environment a game's window runs in there.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace testing_support {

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

// The software renderer, as in the offscreen tests, and no sound; the X
// client's D-Bus library keeps a buffer to its end, which the leak checker
// would count.
inline std::string windowEnvironment(const VirtualDisplay& display, const std::string& folder) {
  std::ofstream(folder + "/leaks") << "leak:libdbus-1.so\n";
  return "DISPLAY=" + display.name() +
         " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
         " SDL_AUDIODRIVER=no-such-driver LSAN_OPTIONS=suppressions=" +
         folder + "/leaks ";
}

}  // namespace testing_support
