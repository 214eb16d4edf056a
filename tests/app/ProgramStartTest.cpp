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
// at the start; they come only when the audio device opens.
TEST(ProgramStartTest, TheProgramStartsWithoutTheSoundLibraries) {
  const std::string libraries = outputOf(std::string("ldd ") + CUPTOSS_PROGRAM);
  ASSERT_NE(libraries.find("libSDL2-2.0.so"), std::string::npos) << libraries;
  for (const char* sound : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libvorbisfile", "libopusfile"})
    EXPECT_EQ(libraries.find(sound), std::string::npos) << sound << " is mapped at the start:\n" << libraries;
}

}  // namespace
