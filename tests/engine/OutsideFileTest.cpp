/*
 * Checks that readOutsideFile returns a regular file's exact bytes up to a given limit and
 * otherwise throws OutsideFileError with the reason. A FIFO or an endless device has to be refused
 * without waiting on it or reading it to its end, or the test would hang.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/OutsideFile.h"
#include "support/TempFolder.h"

using engine::readOutsideFile;

class OutsideFileTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "file";
};

TEST_F(OutsideFileTest, AFileUpToItsLimitIsReadWhole) {
  // The length is given because the text holds a NUL: 4 letters, a newline, the NUL and 6 letters
  // make 12.
  const std::string contents("line\n\0binary", 12);
  std::ofstream(file, std::ios::binary) << contents;
  EXPECT_EQ(readOutsideFile(file, contents.size()), contents);
  // Empties the file, so that even a limit of 0 is enough.
  std::ofstream(file, std::ios::trunc);
  EXPECT_EQ(readOutsideFile(file, 0), "");
}

TEST_F(OutsideFileTest, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnceSayingWhy) {
  const struct {
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
  } cases[] = {
      {[](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is not a regular file"},
      {[](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); }, "is not a regular file"},
      {[](const auto& at) { std::filesystem::create_directory(at); }, "is not a regular file"},
      {[](const auto& at) { std::ofstream(at) << std::string(101, 'x'); }, "is larger than 100 bytes"},
      {[](const auto&) {}, "cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove_all(file);
    c.make(file);
    try {
      // The limit is inclusive: the oversized case holds 101 bytes, one past it.
      readOutsideFile(file, 100);
      ADD_FAILURE() << "read";
    } catch (const engine::OutsideFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.why);
    }
  }
}
