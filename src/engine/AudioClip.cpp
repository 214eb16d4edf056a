#include "engine/AudioClip.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace engine {
namespace {

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Up to `count` bytes from `offset`; fewer at the end of the file.
std::string_view bytesAt(std::string_view file, std::uint64_t offset, std::size_t count) {
  return offset < file.size() ? file.substr(static_cast<std::size_t>(offset), count) : std::string_view();
}

// Walks the chunk headers only, past the samples.
float wavLength(std::string_view file) {
  const std::string_view riff = bytesAt(file, 0, 12);
  if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0)
    throw ResourceError("not a WAV file");
  std::uint64_t byteRate = 0;
  for (std::uint64_t at = 12;;) {
    const std::string_view chunk = bytesAt(file, at, 20);  // header and the format up to its byte rate
    if (chunk.size() < 8) break;
    const std::string_view id = chunk.substr(0, 4);
    const std::uint64_t size = littleEndian(chunk, 4, 4);
    if (id == "fmt " && chunk.size() >= 20) byteRate = littleEndian(chunk, 16, 4);
    if (id == "data") {
      if (byteRate == 0) throw ResourceError("WAV data before its format");
      return static_cast<float>(static_cast<double>(size) / static_cast<double>(byteRate));
    }
    at += 8 + size + (size & 1);
  }
  throw ResourceError("WAV file without data");
}

// The sample rate is in the identification header, in the first page; the
// last page's granule position is the number of samples. A page is at most
// 65,307 bytes, so the last page starts within that distance of the end.
float oggLength(std::string_view file) {
  constexpr std::size_t kFirstPage = 4096;
  constexpr std::size_t kLastPage = 65536;
  const std::string_view first = bytesAt(file, 0, kFirstPage);
  const std::string_view tail = bytesAt(file, file.size() > kLastPage ? file.size() - kLastPage : 0, kLastPage);
  const auto header = first.find("\x01vorbis");
  const auto lastPage = tail.rfind("OggS");
  if (first.compare(0, 4, "OggS") != 0 || header == std::string::npos || header + 16 > first.size() ||
      lastPage == std::string::npos || lastPage + 14 > tail.size())
    throw ResourceError("not an OGG Vorbis file");
  const std::uint64_t rate = littleEndian(first, header + 12, 4);
  const std::uint64_t samples = littleEndian(tail, lastPage + 6, 8);
  if (rate == 0) throw ResourceError("OGG file without a sample rate");
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace

std::span<const std::string_view> AudioClip::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".ogg", ".wav"};
  return extensions;
}

std::shared_ptr<const AudioClip> AudioClip::fromFile(const std::filesystem::path& file) {
  const std::string contents = readWholeFile(file);
  const float length = file.extension() == ".wav" ? wavLength(contents) : oggLength(contents);
  return std::make_shared<const AudioClip>(AudioClip{file, file.stem().string(), length});
}

}  // namespace engine
