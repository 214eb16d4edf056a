#include "engine/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/Resources.h"

namespace engine {
namespace {

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

float wavLength(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    throw ResourceError("not a WAV file");
  std::uint64_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint64_t size = littleEndian(bytes, at + 4, 4);
    if (id == "fmt " && at + 20 <= bytes.size()) byteRate = littleEndian(bytes, at + 16, 4);
    if (id == "data") {
      if (byteRate == 0) throw ResourceError("WAV data before its format");
      return static_cast<float>(static_cast<double>(size) / static_cast<double>(byteRate));
    }
    at += 8 + size + (size & 1);
  }
  throw ResourceError("WAV file without data");
}

// The sample rate is in the identification header; the last page's granule
// position is the number of samples.
float oggLength(const std::string& bytes) {
  const auto header = bytes.find("\x01vorbis");
  const auto lastPage = bytes.rfind("OggS");
  if (bytes.compare(0, 4, "OggS") != 0 || header == std::string::npos || header + 16 > bytes.size() ||
      lastPage == std::string::npos || lastPage + 14 > bytes.size())
    throw ResourceError("not an OGG Vorbis file");
  const std::uint64_t rate = littleEndian(bytes, header + 12, 4);
  const std::uint64_t samples = littleEndian(bytes, lastPage + 6, 8);
  if (rate == 0) throw ResourceError("OGG file without a sample rate");
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace

std::span<const std::string_view> AudioClip::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".ogg", ".wav"};
  return extensions;
}

std::shared_ptr<const AudioClip> AudioClip::fromFile(const std::filesystem::path& file) {
  const std::string bytes = readWholeFile(file);
  const float length = file.extension() == ".wav" ? wavLength(bytes) : oggLength(bytes);
  return std::make_shared<const AudioClip>(AudioClip{file, file.stem().string(), length});
}

}  // namespace engine
