// What the fuzz programs share: the input as text or as a file, and a check
// that stops the run with a message when a reader breaks its promise.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

namespace fuzzing {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// For readers that take a path: the input written to `name` in a folder
// of this process's own, rewritten for every input.
inline std::filesystem::path inputFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
  static const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

// The input file, and the other ways a reader of a path may be handed it:
// through a symbolic link, which it reads as the file, and among what is no
// regular file, which it must refuse at once.
struct InputPaths {
  std::filesystem::path file;
  std::filesystem::path link;
  // A FIFO with no writer, a link to an endless device, a folder; made
  // again for every input, as a reader may set one aside. Each keeps the
  // name's extension.
  std::array<std::filesystem::path, 3> notRegular;
};

inline InputPaths inputPaths(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::filesystem::path file = inputFile(data, size, name);
  const std::filesystem::path folder = file.parent_path();
  const InputPaths paths{file,
                         folder / ("link-" + name),
                         {folder / ("fifo-" + name), folder / ("device-" + name), folder / ("folder-" + name)}};
  std::error_code error;
  for (const std::filesystem::path& made : {paths.link, paths.notRegular[0], paths.notRegular[1], paths.notRegular[2]})
    std::filesystem::remove_all(made, error);
  std::filesystem::create_symlink(name, paths.link, error);
  ::mkfifo(paths.notRegular[0].c_str(), 0600);
  std::filesystem::create_symlink("/dev/zero", paths.notRegular[1], error);
  std::filesystem::create_directory(paths.notRegular[2], error);
  return paths;
}

// What a reader may set aside of the paths above ("FILE.corrupt-N"), gone.
inline void removeSetAside(const InputPaths& paths) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(paths.file.parent_path(), error))
    if (entry.path().string().find(".corrupt-") != std::string::npos) std::filesystem::remove_all(entry.path(), error);
}

// Aborting is how a fuzz program reports: libFuzzer keeps the input.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzzing
