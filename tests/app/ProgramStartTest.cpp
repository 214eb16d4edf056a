#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

std::string outputOf(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, got);
  return output;
}

// The loader's own account of each file a run opens, dlopen included, with
// the run's exit status last.
std::string filesOpenedBy(const std::string& command) {
  return outputOf("LD_DEBUG=files " + command + " 2>&1 >/dev/null; echo exit $?");
}

// A library is named by its soname, a module by its path.
bool opens(const std::string& opened, const std::string& file) {
  return opened.find("file=" + file) != std::string::npos || opened.find("/" + file) != std::string::npos;
}

// SDL2, SDL_image and SDL_ttf come with the window or the first picture
// drawn; SDL2_mixer and its codecs when the audio device opens; the HTTP
// client, with its TLS and compression libraries, with the first transport
// to a game server. A run that does none of these maps none of them, and
// the server, whose checkers fork per batch and pay for each mapping, maps
// no drawing or sound.
TEST(ProgramStartTest, ARunThatDrawsNothingMapsNeitherSdlNorTheSoundOrOnlineLibraries) {
  const std::vector<std::string> drawingAndSound{"libSDL2-2.0",   "libSDL2_image", "libSDL2_ttf",
                                                 "libSDL2_mixer", "libfluidsynth", "libmodplug",
                                                 "libvorbisfile", "libopusfile",   "cuptoss-sdl"};
  std::vector<std::string> everyLate = drawingAndSound;
  everyLate.insert(everyLate.end(), {"libcpp-httplib", "libssl", "libbrotlienc"});
  const testing_support::TempFolder folder;
  const std::string game = CUPTOSS_PROGRAM;
  const std::string server = CUPTOSS_SERVER_PROGRAM;
  const struct {
    std::string command;
    const std::vector<std::string>& absent;
  } runs[] = {
      {game + " --version", everyLate},
      {game + " --headless --play Easy:1 --autoplay 0.9 --frames 300 --data-dir " + (folder.path() / "data").string() +
           " --cache-dir " + (folder.path() / "cache").string(),
       everyLate},
      {server + " --version", drawingAndSound},
  };
  for (const auto& run : runs) {
    const std::string opened = filesOpenedBy(run.command);
    ASSERT_NE(opened.find("file=libstdc++"), std::string::npos) << run.command << ":\n" << opened;
    EXPECT_TRUE(opened.ends_with("exit 0\n")) << run.command << ":\n" << opened;
    for (const auto& late : run.absent) EXPECT_FALSE(opens(opened, late)) << run.command << " maps " << late;
  }
}

// The first picture a headless run draws opens the module, and through it
// SDL, and the snapshot is written.
TEST(ProgramStartTest, ASnapshotLoadsTheSdlModuleAndDrawsThroughIt) {
  const testing_support::TempFolder folder;
  const auto snapshot = folder.path() / "last.png";
  const std::string opened = filesOpenedBy(std::string(CUPTOSS_PROGRAM) + " --headless --frames 30 --snapshot " +
                                           snapshot.string() + " --data-dir " + (folder.path() / "data").string() +
                                           " --cache-dir " + (folder.path() / "cache").string());
  EXPECT_TRUE(opened.ends_with("exit 0\n")) << opened;
  for (const char* drawing : {"cuptoss-sdl", "libSDL2-2.0", "libSDL2_image", "libSDL2_ttf"})
    EXPECT_TRUE(opens(opened, drawing)) << drawing << " is not mapped";
  EXPECT_GT(std::filesystem::file_size(snapshot), 0u);
}

// A program whose module is missing still plays what draws nothing, and says
// why it cannot draw instead of failing on a missing library.
TEST(ProgramStartTest, WithoutItsSdlModuleTheProgramSaysWhyItCannotDraw) {
  const testing_support::TempFolder folder;
  const auto program = folder.path() / "cuptoss";
  std::error_code linked;
  std::filesystem::create_hard_link(CUPTOSS_PROGRAM, program, linked);
  if (linked) std::filesystem::copy_file(CUPTOSS_PROGRAM, program);
  std::filesystem::create_directory_symlink(CUPTOSS_SOURCE_ASSETS, folder.path() / "assets");
  const std::string folders =
      " --data-dir " + (folder.path() / "data").string() + " --cache-dir " + (folder.path() / "cache").string();
  const struct {
    std::string arguments;
    std::string said;
  } runs[] = {
      {"--headless --frames 30 --snapshot " + (folder.path() / "last.png").string(),
       "offscreen drawing is not available: the window and drawing module cannot be loaded: "},
      {"--frames 1", "cuptoss: the window and drawing module cannot be loaded: "},
  };
  for (const auto& run : runs) {
    const std::string said = outputOf("SDL_VIDEODRIVER=offscreen " + program.string() + " " + run.arguments + folders +
                                      " 2>&1; echo exit $?");
    EXPECT_NE(said.find(run.said + (folder.path() / "cuptoss-sdl.so").string()), std::string::npos)
        << run.arguments << ":\n"
        << said;
    EXPECT_TRUE(said.ends_with("exit 1\n")) << run.arguments << ":\n" << said;
  }
}

}  // namespace
