/*
 * Finds content files by resource path and reads them whole, up to a size limit. locate() turns a
 * path into an existing file or an empty path, and the file loaders read through readWholeFile,
 * which reports failure as ResourceError.
 */
#include "engine/Resources.h"

#include <string>

#include "engine/Log.h"
#include "engine/OutsideFile.h"

namespace engine {
namespace {

constexpr std::size_t kLargestResourceFile = std::size_t{32} << 20;  // bytes; far above any we ship

}  // namespace

std::string readWholeFile(const std::filesystem::path& file) {
  try {
    return readOutsideFile(file, kLargestResourceFile);
  } catch (const OutsideFileError& error) {
    throw ResourceError(error.what());
  }
}

std::span<const std::string_view> TextResource::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".txt", ".json"};
  return extensions;
}

std::shared_ptr<const TextResource> TextResource::fromFile(const std::filesystem::path& file) {
  return std::make_shared<const TextResource>(TextResource{readWholeFile(file)});
}

std::filesystem::path Resources::locate(std::string_view path, std::span<const std::string_view> extensions) const {
  // Resource paths are relative and stay inside the content folder.
  const std::filesystem::path relative(path);
  bool escapes = relative.empty() || relative.is_absolute();
  // Compares whole path parts: "a/../b" is refused even though it stays inside, while a name like
  // "a..b" passes.
  for (const auto& part : relative) escapes = escapes || part == "..";
  if (!escapes) {
    // The order of the extensions is their priority: with both a .txt and a .json present,
    // TextResource gets the .txt.
    for (std::string_view extension : extensions) {
      std::filesystem::path candidate = root_ / relative;
      // Appends to the name without replacing anything, so "Level.1" becomes "Level.1.txt".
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
