/*
 * Checks where output to a path ends up and which paths are refused. The tests build a file, link
 * or special file at one path in a temporary folder, then try both outputTarget, which resolves
 * the path, and OutputFile, which opens it. Accepted paths must lead through links to a regular
 * file holding just the new line; refused ones must throw OutputFileError with the exact reason.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "engine/OutputFile.h"
#include "support/TempFolder.h"

using engine::outputTarget;

namespace {

void makeSocket(const std::filesystem::path& at) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because strcpy also writes the terminating NUL into sun_path.
  ASSERT_LT(at.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, at.c_str());
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(descriptor, 0);
  // Binding is what creates the socket's entry in the file system, and the entry stays after the
  // descriptor is closed.
  EXPECT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(descriptor);
}

}  // namespace

class OutputFileTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  // Initialised from folder, so it must stay declared after it.
  std::filesystem::path file = folder.path() / "out";
};

TEST_F(OutputFileTest, ANewOrRegularFileIsWrittenWhereItsLinksLead) {
  const std::filesystem::path shots = folder.path() / "shots";
  std::filesystem::create_directories(shots);
  std::ofstream(shots / "old.png") << "old";
  const struct {
    const char* name;
    std::function<void()> make;
    std::filesystem::path target;
  } cases[] = {
      {"new file", [] {}, file},
      {"regular file", [&] { std::ofstream(file) << "x"; }, file},
      {"relative link", [&] { std::filesystem::create_symlink("shots/old.png", file); }, shots / "old.png"},
      {"absolute link to a new file", [&] { std::filesystem::create_symlink(shots / "new.png", file); },
       shots / "new.png"},
      {"link to a link",
       [&] {
         // A relative link is resolved from the folder that holds it, so "old.png" here means
         // shots/old.png. The chain is out, shots/latest, shots/old.png.
         std::filesystem::create_symlink("old.png", shots / "latest");
         std::filesystem::create_symlink("shots/latest", file);
       },
       shots / "old.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a link leaves its target, so old.png survives from case to case while the path
    // itself starts out empty.
    std::filesystem::remove(file);
    std::filesystem::remove(shots / "latest");
    c.make();
    EXPECT_EQ(outputTarget(file).lexically_normal(), c.target.lexically_normal());
    engine::OutputFile output(file);
    EXPECT_TRUE(output.append("line\n"));
    EXPECT_TRUE(std::filesystem::is_regular_file(c.target));
    // "line\n" is 5 bytes. A file that held "old" or an earlier case's line still ends at 5, so
    // old contents are replaced and not added to. The size is read while output is still open.
    EXPECT_EQ(std::filesystem::file_size(c.target), 5u);
  }
}

TEST_F(OutputFileTest, WhatWouldBlockSwallowOrLoseTheOutputIsRefusedSayingWhy) {
  const struct {
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
  } cases[] = {
      {[](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is a FIFO"},
      {[](const auto& at) { std::filesystem::create_symlink("/dev/null", at); }, "is a device"},
      {[](const auto& at) { std::filesystem::create_directory(at); }, "is a folder"},
      {makeSocket, "is a socket"},
      {[](const auto& at) { std::filesystem::create_symlink(at.filename(), at); }, "is a loop of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // remove_all, because one case leaves a folder here; on a symbolic link it removes the link
    // and not what it points to.
    std::filesystem::remove_all(file);
    c.make(file);
    // Resolving and opening must refuse alike, so both run against the same obstacle.
    for (const auto& use : {std::function<void()>([&] { outputTarget(file); }),
                            std::function<void()>([&] { engine::OutputFile output(file); })}) {
      try {
        use();
        ADD_FAILURE() << "taken";
      } catch (const engine::OutputFileError& error) {
        EXPECT_EQ(std::string(error.what()), c.why);
      }
    }
  }
}
