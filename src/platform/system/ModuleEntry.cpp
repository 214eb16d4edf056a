/*
 * Loads a shared library from the installed folder or else the program's own, and looks up one
 * symbol in it; failure gives null and fills why.
 */
#include <dlfcn.h>

#include <string>
#include <system_error>

#include "engine/OperatingSystem.h"

namespace engine::os {
namespace {

std::filesystem::path moduleFile(const char* file) {
  const auto folder = programFolder();
  auto installed = folder.parent_path() / "lib" / "cuptoss" / file;
  std::error_code error;
  if (std::filesystem::exists(installed, error)) return installed;
  return folder / file;
}

}  // namespace

void* moduleEntry(const char* file, const char* entry, std::string& why) {
  void* library = dlopen(moduleFile(file).c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = library != nullptr ? dlsym(library, entry) : nullptr;
  // dlerror covers whichever call failed; the file name stands in when it reports nothing.
  if (found == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : file;
  }
  return found;
}

}  // namespace engine::os
