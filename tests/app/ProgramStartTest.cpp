#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string outputOf(const std::string& command) {
  std::string output;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, got);
  return output;
}

// SDL2_mixer and the codecs it links are most of what the loader would map
// at the start; they come only when the audio device opens. The HTTP client,
// with the TLS and compression libraries it links, comes with the first
// transport to a game server.
TEST(ProgramStartTest, TheProgramStartsWithoutTheSoundOrOnlineLibraries) {
  const std::string libraries = outputOf(std::string("ldd ") + CUPTOSS_PROGRAM);
  ASSERT_NE(libraries.find("libSDL2-2.0.so"), std::string::npos) << libraries;
  for (const char* late : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libvorbisfile", "libopusfile",
                           "libcpp-httplib", "libssl", "libbrotlienc"})
    EXPECT_EQ(libraries.find(late), std::string::npos) << late << " is mapped at the start:\n" << libraries;
}

}  // namespace
