/*
 * Encodes an RGB image as a PNG in memory, then puts the whole result in place of the target file
 * in one step. SDL_image writes through a stream whose callbacks act on a MemoryFile, reached by
 * the pointer kept in the stream's user data. A reason string passes through the steps, so
 * whichever one fails leaves its text for a single log line.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/OperatingSystem.h"
#include "engine/OutputFile.h"

namespace sdl {
namespace {

// The bytes of a stream SDL writes into, growing as it writes.
struct MemoryFile {
  std::string bytes;
  std::size_t at = 0;
};

MemoryFile& memoryOf(SDL_RWops* stream) { return *static_cast<MemoryFile*>(stream->hidden.unknown.data1); }

Sint64 memorySize(SDL_RWops* stream) { return static_cast<Sint64>(memoryOf(stream).bytes.size()); }

// A position past the end is accepted: the next write grows the buffer and fills the gap with zero
// bytes. One before the start is refused and leaves `at` as it was.
Sint64 memorySeek(SDL_RWops* stream, Sint64 offset, int whence) {
  MemoryFile& memory = memoryOf(stream);
  const Sint64 from = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(memory.at)
                                              : static_cast<Sint64>(memory.bytes.size());
  if (from + offset < 0) return -1;
  memory.at = static_cast<std::size_t>(from + offset);
  return from + offset;
}

std::size_t memoryRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

std::size_t memoryWrite(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  MemoryFile& memory = memoryOf(stream);
  const std::size_t length = size * count;
  // Grows only when the write passes the end, so going back keeps what follows: with 100 bytes
  // held, 4 written at 8 leave 100.
  if (memory.bytes.size() < memory.at + length) memory.bytes.resize(memory.at + length);
  std::copy_n(static_cast<const char*>(data), length, memory.bytes.begin() + static_cast<std::ptrdiff_t>(memory.at));
  memory.at += length;
  return count;
}

// Frees the stream alone; the MemoryFile is a local of encodePng, which still needs its bytes.
int memoryClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

// The image encoded as a PNG; empty, with SDL's reason in `why`, when it cannot be.
std::optional<std::string> encodePng(const engine::RgbImage& image, std::string& why) {
  // SDL only reads the pixels; its API takes them as writable.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes.data()),
                                                            image.size.width, image.size.height, 24,
                                                            image.size.width * 3, SDL_PIXELFORMAT_RGB24);
  SDL_RWops* stream = surface != nullptr ? SDL_AllocRW() : nullptr;
  MemoryFile memory;
  bool encoded = false;
  if (stream != nullptr) {
    stream->size = memorySize;
    stream->seek = memorySeek;
    stream->read = memoryRead;
    stream->write = memoryWrite;
    stream->close = memoryClose;
    stream->hidden.unknown.data1 = &memory;
    // The 1 has SDL_image close the stream, through memoryClose, so it is not freed here.
    encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
  }
  if (!encoded) why = SDL_GetError();
  SDL_FreeSurface(surface);
  if (!encoded) return std::nullopt;
  // Without the move the bytes would be copied, as a member of a local is not moved on return by
  // itself.
  return std::move(memory.bytes);
}

}  // namespace

bool writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  const auto width = static_cast<std::size_t>(image.size.width);
  const auto height = static_cast<std::size_t>(image.size.height);
  std::string why = "the image is empty or malformed";
  // SDL gets a bare pointer and a pitch of width * 3, so a short buffer would be read past its
  // end; 2 x 2 pixels need exactly 12 bytes.
  const bool wellFormed = width != 0 && height != 0 && image.bytes.size() == width * height * 3;
  const auto png = wellFormed ? encodePng(image, why) : std::nullopt;
  try {
    // Through a link, as a shell writes, so the link stays.
    if (png && engine::os::replaceFile(engine::outputTarget(file), *png, why)) return true;
  } catch (const engine::OutputFileError& error) {
    why = error.what();
  }
  engine::Log::error("cannot write " + file.string() + ": " + why);
  return false;
}

}  // namespace sdl
