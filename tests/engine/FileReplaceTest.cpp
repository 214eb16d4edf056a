#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include "engine/FileReplace.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace {

// Big enough that a write takes a while, so kills land in its middle.
std::string contents(char fill) { return std::string(4 << 20, fill); }

}  // namespace

TEST(FileReplaceTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "board.json";
  const std::string before = contents('a');
  const std::string after = contents('b');
  int oldSeen = 0, newSeen = 0;
  for (int attempt = 0; attempt < 24; ++attempt) {
    std::string why;
    ASSERT_TRUE(engine::replaceFileAtomically(file, before, why)) << why;
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
      std::string ignored;
      engine::replaceFileAtomically(file, after, ignored);
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(attempt * 1500));  // from before the write starts to after it ends
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string found = engine::readWholeFile(file);
    ASSERT_TRUE(found == before || found == after) << "attempt " << attempt << ": " << found.size() << " bytes";
    (found == before ? oldSeen : newSeen)++;
  }
  // The kills fell both before and after the switch.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

TEST(FileReplaceTest, AWriteThatCannotHappenLeavesTheOldFileAndSaysWhy) {
  testing_support::TempFolder folder;
  // A name with no room left for a temporary file's: the temporary cannot be made, even as root.
  const auto file = folder.path() / std::string(250, 'b');
  std::ofstream(file) << "old";
  std::string why;
  EXPECT_FALSE(engine::replaceFileAtomically(file, "new", why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(engine::readWholeFile(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}
