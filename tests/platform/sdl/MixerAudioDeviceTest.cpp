/*
 * Opens the audio device under different SDL drivers and checks what it logs and which voices it
 * plays. SDL_AUDIODRIVER is set before open() in each test, since the driver is chosen there. Log
 * lines are collected by a subscription, so the tests can count how often a problem is reported.
 * The sound that plays is a small WAV file written by the test itself.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/ScopedEnvironment.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

// Half a second of silence: 16-bit mono at 22050 Hz.
std::filesystem::path writeWav(const std::filesystem::path& file) {
  constexpr std::uint32_t kRate = 22050;
  constexpr std::uint32_t kBytes = kRate;  // 0.5 s at 2 bytes a sample
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are little-endian, so the lowest byte goes first: 22050, or 0x5622, is written as
  // 22 56 00 00 in four bytes.
  auto word = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out << "RIFF";
  // The size of what follows: 4 for WAVE, 24 for the format chunk, 8 for the data header, then the
  // samples.
  word(36 + kBytes, 4);
  out << "WAVEfmt ";
  word(16, 4);
  word(1, 2);  // PCM
  word(1, 2);  // mono
  word(kRate, 4);
  // Bytes a second, then bytes a sample frame, then bits a sample.
  word(kRate * 2, 4);
  word(2, 2);
  word(16, 2);
  out << "data";
  word(kBytes, 4);
  out << std::string(kBytes, '\0');
  return file;
}

class MixerAudioDeviceTest : public ::testing::Test {
 protected:
  int linesMentioning(const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  testing_support::TempFolder temp;
  std::vector<std::string> lines;
  // Declared after lines, so it is destroyed first and can't add to a list that is gone.
  engine::LogSubscription capture{[this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(MixerAudioDeviceTest, WithoutADeviceOpenSaysSoInOneLogLine) {
  testing_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(sdl::MixerAudioDevice::open(), nullptr);
  EXPECT_EQ(linesMentioning("no audio device"), 1);
  EXPECT_EQ(lines.size(), 1u);
}

// Without a sound card (as on a build machine) ALSA would write lines of
// its own; with one, the device opens and there is nothing to say either.
TEST_F(MixerAudioDeviceTest, AlsaWritesNothingToStandardErrorWhenOpenFails) {
  testing_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
  const std::filesystem::path captured = temp.path() / "stderr";
  // The ALSA library writes to standard error and not to the game's log, so the descriptor itself
  // is redirected and put back afterwards.
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  // A device that did open is closed here as well, while standard error is still captured.
  sdl::MixerAudioDevice::open().reset();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(testing_support::readAll(captured).find("ALSA lib"), std::string::npos)
      << testing_support::readAll(captured);
}

TEST_F(MixerAudioDeviceTest, VoicesPlayOnFreeChannelsUntilStopped) {
  testing_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  auto device = sdl::MixerAudioDevice::open();
  ASSERT_NE(device, nullptr);
  const engine::AudioClip clip{writeWav(temp.path() / "hum.wav"), "hum", 0.5f};
  // More voices at once than the mixer starts with channels.
  std::vector<engine::VoiceId> voices;
  voices.reserve(40);
  for (int i = 0; i < 40; ++i) voices.push_back(device->play(clip, 1, false));
  for (engine::VoiceId voice : voices) {
    // Zero is what play returns when nothing starts.
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device->isPlaying(voice));
  }
  device->stop(voices[3]);
  EXPECT_FALSE(device->isPlaying(voices[3]));
  EXPECT_TRUE(device->isPlaying(voices[4]));
}

TEST_F(MixerAudioDeviceTest, AClipThatCannotBeReadIsLoggedOnceAndPlaysNothing) {
  testing_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  auto device = sdl::MixerAudioDevice::open();
  ASSERT_NE(device, nullptr);
  std::ofstream(temp.path() / "broken.ogg") << "not a sound";
  ASSERT_EQ(::mkfifo((temp.path() / "fifo.ogg").c_str(), 0600), 0);  // that no one writes
  for (const char* name : {"broken.ogg", "fifo.ogg"}) {
    const engine::AudioClip unreadable{temp.path() / name, name, 1};
    EXPECT_EQ(device->play(unreadable, 1, false), 0u);
    EXPECT_EQ(device->play(unreadable, 1, true), 0u);
    // Two plays but one line: the second failure must stay quiet.
    EXPECT_EQ(linesMentioning(name), 1);
  }
}

}  // namespace
