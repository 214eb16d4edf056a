/*
 * Points XDG_RUNTIME_DIR at a good, an empty, a missing and a relative path in turn, and checks
 * where the scratch folder is made and that it is gone once its scope ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScratchFolder.h"
#include "platform/sdl/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

// The fallback the test expects, worked out on the machine it runs on, which may have no /dev/shm.
std::filesystem::path memoryOrTemporary() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

TEST(ScratchFolderTest, TheFolderLiesInTheUsersRuntimeFolderElseInSharedMemoryAndGoesWithItsFiles) {
  testing_support::TempFolder runtimeFolder;
  struct Case {
    std::string variable;
    std::filesystem::path parent;
  };
  const Case cases[] = {
      {runtimeFolder.path(), runtimeFolder.path()},
      {"", memoryOrTemporary()},
      {runtimeFolder.path() / "missing", memoryOrTemporary()},
      {std::filesystem::relative(runtimeFolder.path()), memoryOrTemporary()},  // not a place the variable may name
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.variable);
    const testing_support::ScopedEnvironment variable("XDG_RUNTIME_DIR", one.variable);
    std::filesystem::path made;
    {
      app::ScratchFolder folder;
      made = folder.path();
      EXPECT_EQ(made.parent_path(), one.parent);
      std::filesystem::create_directories(made / "0" / "data");
    }
    // The nested folders made above show that a whole tree is removed, not just an empty folder.
    EXPECT_FALSE(std::filesystem::exists(made));
  }
}

}  // namespace
