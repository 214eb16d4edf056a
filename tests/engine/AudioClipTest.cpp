/*
 * Builds tiny WAV and Ogg files byte by byte, writes them to a temporary folder and has
 * engine::AudioClip::fromFile read them back. The lengths expected follow from the header numbers
 * the helpers put in, since the sound data is only filler. Input without usable headers, a missing
 * file and a fifo must each end in engine::ResourceError.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace {

// Lowest byte first: 16000 is 0x3e80, so four bytes come out as 80 3e 00 00.
std::string littleEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// The size counts the body alone, without any padding byte.
std::string chunk(const std::string& id, const std::string& body) { return id + littleEndian(body.size(), 4) + body; }

// 16-bit mono at 8000 Hz: 16,000 bytes a second. An odd-sized chunk before
// the format checks the padding byte.
std::string wav(double seconds, bool listFirst) {
  const std::string format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(8000, 4) + littleEndian(16000, 4) +
                             littleEndian(2, 2) + littleEndian(16, 2);
  std::string body = "WAVE";
  // "INFOabc" is 7 bytes, so the chunk states 7 and the zero that pads it to an even size is added
  // outside.
  if (listFirst) body += chunk("LIST", "INFOabc") + '\0';
  // At 16,000 bytes a second, 0.5 s is 8,000 bytes of silence.
  body += chunk("fmt ", format) + chunk("data", std::string(static_cast<std::size_t>(seconds * 16000), '\0'));
  return "RIFF" + littleEndian(body.size(), 4) + body;
}

// The granule position sits 6 bytes into the page; the 13 zeros after it fill the serial number,
// sequence number, checksum and segment count.
std::string oggPage(std::uint64_t granule, const std::string& body) {
  return "OggS" + std::string(2, '\0') + littleEndian(granule, 8) + std::string(13, '\0') + body;
}

// 44,100 Hz; `padding` bytes of pages between the first and the last.
std::string ogg(std::uint64_t samples, std::size_t padding) {
  const std::string identification = "\x01vorbis" + littleEndian(0, 4) + littleEndian(2, 1) + littleEndian(44100, 4);
  // The last page's granule is the sample total: 3 * 44100 samples at 44,100 Hz make 3 s.
  return oggPage(0, identification) + std::string(padding, 'x') + oggPage(samples, "end");
}

TEST(AudioClipTest, TheLengthComesFromTheHeadersWhereverTheyLie) {
  testing_support::TempFolder temp;
  struct Case {
    const char* name;
    std::string bytes;
    float seconds;
  };
  const Case cases[] = {
      {"plain.wav", wav(0.5, false), 0.5f},
      {"listed.wav", wav(1.25, true), 1.25f},
      {"short.ogg", ogg(44100, 100), 1.0f},
      {"long.ogg", ogg(3 * 44100, 300000), 3.0f},  // the last page far past the first
  };
  for (const Case& c : cases) {
    const auto file = temp.path() / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    const auto clip = engine::AudioClip::fromFile(file);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_FLOAT_EQ(clip->length, c.seconds) << c.name;
  }
}

TEST(AudioClipTest, AFileWithoutUsableHeadersIsAResourceError) {
  testing_support::TempFolder temp;
  const std::string wavWithoutData = "RIFF" + littleEndian(4, 4) + "WAVE";
  const std::pair<const char*, std::string> cases[] = {
      {"text.wav", "not a sound"},
      {"nodata.wav", wavWithoutData},
      {"dataFirst.wav", "RIFF" + littleEndian(12, 4) + "WAVE" + chunk("data", "abcd")},
      {"text.ogg", "not a sound"},
      {"empty.ogg", ""},
  };
  for (const auto& [name, bytes] : cases) {
    const auto file = temp.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_THROW(engine::AudioClip::fromFile(file), engine::ResourceError) << name;
  }
  EXPECT_THROW(engine::AudioClip::fromFile(temp.path() / "missing.wav"), engine::ResourceError);
  // Nothing opens this fifo for writing, so an ordinary blocking open would hang the test.
  ASSERT_EQ(::mkfifo((temp.path() / "fifo.ogg").c_str(), 0600), 0);  // read at once, never waited on
  EXPECT_THROW(engine::AudioClip::fromFile(temp.path() / "fifo.ogg"), engine::ResourceError);
}

}  // namespace
