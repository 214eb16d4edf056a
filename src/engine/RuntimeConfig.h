// What a runtime is started with, apart from the runtime itself: the app,
// the simulations and the tools fill one in without pulling in every
// subsystem's header.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Vec.h"

namespace engine {

struct RuntimeConfig {
  ApplicationFolders folders = Application::defaultFolders();
  std::filesystem::path resourceRoot;  // the folder holding "Easy/Level_1.json", ...
  std::uint64_t seed = 1;
  Size screenSize{1080, 1920};
};

}  // namespace engine
