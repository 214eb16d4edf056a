#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/ScratchFolder.h"
#include "support/TempFolder.h"

namespace {

// Sets XDG_RUNTIME_DIR for one test, or takes it away.
class RuntimeFolderVariable {
 public:
  explicit RuntimeFolderVariable(const std::optional<std::filesystem::path>& value) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (value)
      setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  ~RuntimeFolderVariable() {
    if (old_)
      setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  RuntimeFolderVariable(const RuntimeFolderVariable&) = delete;
  RuntimeFolderVariable& operator=(const RuntimeFolderVariable&) = delete;

 private:
  std::optional<std::string> old_;
};

std::filesystem::path memoryOrTemporary() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

TEST(ScratchFolderTest, TheFolderLiesInTheUsersRuntimeFolderElseInSharedMemoryAndGoesWithItsFiles) {
  testing_support::TempFolder runtimeFolder;
  struct Case {
    std::optional<std::filesystem::path> variable;
    std::filesystem::path parent;
  };
  const Case cases[] = {
      {runtimeFolder.path(), runtimeFolder.path()},
      {std::nullopt, memoryOrTemporary()},
      {runtimeFolder.path() / "missing", memoryOrTemporary()},
      {std::filesystem::relative(runtimeFolder.path()), memoryOrTemporary()},  // not a place the variable may name
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.variable.value_or("unset"));
    const RuntimeFolderVariable variable(one.variable);
    std::filesystem::path made;
    {
      app::ScratchFolder folder;
      made = folder.path();
      EXPECT_EQ(made.parent_path(), one.parent);
      std::filesystem::create_directories(made / "0" / "data");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
  }
}

}  // namespace
