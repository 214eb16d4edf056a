#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/Resources.h"

namespace engine {
namespace {

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Up to `count` bytes from `offset`; fewer at the end of the file.
std::string readAt(std::ifstream& stream, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(offset));
  stream.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
  return bytes;
}

// Walks the chunk headers only: the samples are never read.
float wavLength(std::ifstream& stream) {
  const std::string riff = readAt(stream, 0, 12);
  if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0)
    throw ResourceError("not a WAV file");
  std::uint64_t byteRate = 0;
  for (std::uint64_t at = 12;;) {
    const std::string chunk = readAt(stream, at, 20);  // header and the format up to its byte rate
    if (chunk.size() < 8) break;
    const std::string_view id = std::string_view(chunk).substr(0, 4);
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
float oggLength(std::ifstream& stream, std::uint64_t fileSize) {
  constexpr std::size_t kFirstPage = 4096;
  constexpr std::size_t kLastPage = 65536;
  const std::string first = readAt(stream, 0, kFirstPage);
  const std::uint64_t tailStart = fileSize > kLastPage ? fileSize - kLastPage : 0;
  const std::string tail = readAt(stream, tailStart, kLastPage);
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
  std::ifstream stream(file, std::ios::binary);
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(file, error);
  if (!stream || error) throw ResourceError("cannot be read");
  const float length = file.extension() == ".wav" ? wavLength(stream) : oggLength(stream, size);
  return std::make_shared<const AudioClip>(AudioClip{file, file.stem().string(), length});
}

}  // namespace engine
