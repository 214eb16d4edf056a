#include "engine/Resources.h"

#include <fstream>
#include <string>

#include "engine/Log.h"

namespace engine {

std::string readWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (!stream || error) throw ResourceError("cannot be read");
  std::string contents(size, '\0');
  stream.read(contents.data(), static_cast<std::streamsize>(size));
  if (stream.gcount() != static_cast<std::streamsize>(size)) throw ResourceError("read failed");
  return contents;
}

std::span<const std::string_view> TextResource::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".txt", ".json"};
  return extensions;
}

std::shared_ptr<const TextResource> TextResource::fromFile(const std::filesystem::path& file) {
  return std::make_shared<const TextResource>(TextResource{readWholeFile(file)});
}

std::filesystem::path Resources::locate(std::string_view path,
                                        std::span<const std::string_view> extensions) const {
  // Resource paths are relative and stay inside the content folder.
  const std::filesystem::path relative(path);
  bool escapes = relative.empty() || relative.is_absolute();
  for (const auto& part : relative) escapes = escapes || part == "..";
  if (!escapes) {
    for (std::string_view extension : extensions) {
      std::filesystem::path candidate = root_ / relative;
      candidate += extension;
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  Log::warning("resource \"" + std::string(path) + "\" not found under " + root_.string());
  return {};
}

void Resources::reportBroken(std::string_view path, std::string_view why) const {
  Log::error("resource \"" + std::string(path) + "\" is unusable: " + std::string(why));
}

}  // namespace engine
