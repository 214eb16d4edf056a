// A sound by resource path ("Sounds/drink"): an OGG Vorbis or WAV file and
// its length. The samples belong to the audio backend.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
  std::filesystem::path file;
  std::string name;  // the file's stem: "drink" for "Sounds/drink"
  float length = 0;  // seconds

  static std::span<const std::string_view> resourceExtensions();
  static std::shared_ptr<const AudioClip> fromFile(const std::filesystem::path& file);
};

}  // namespace engine
