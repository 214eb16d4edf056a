#include <gtest/gtest.h>

#include <sstream>

#include "app/Program.h"
#include "platform/sdl/PngReader.h"
#include "support/TempFolder.h"

namespace {

class SnapshotCommandTest : public ::testing::Test {
 protected:
  int run(std::vector<std::string> more) {
    std::vector<std::string> arguments{"--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                       (folder.path() / "cache").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out;
    err.str("");
    return app::runProgram(arguments, out, err);
  }

  testing_support::TempFolder folder;
  std::ostringstream err;
};

TEST_F(SnapshotCommandTest, TheDemoIsDrawnAsAPngOfTheViewportSize) {
  const auto file = folder.path() / "demo.png";
  ASSERT_EQ(run({"--headless", "--demo", "--frames", "120", "--size", "540x960", "--snapshot", file.string()}), 0)
      << err.str();
  const auto image = testing_support::readPng(file);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size, (engine::Size{540, 960}));
  EXPECT_EQ(image->at(5, 5), (engine::RgbPixel{18, 61, 38}));  // the table-green backdrop
}

TEST_F(SnapshotCommandTest, ASnapshotNeedsAHeadlessRun) {
  EXPECT_EQ(run({"--demo", "--snapshot", (folder.path() / "x.png").string()}), 2);
  EXPECT_EQ(err.str().rfind("cuptoss: --snapshot needs --headless\n", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("usage: cuptoss"), std::string::npos);
}

TEST_F(SnapshotCommandTest, ASnapshotThatCannotBeWrittenFailsTheRunAndLeavesNothing) {
  const auto file = folder.path() / "no-such-folder" / "demo.png";
  EXPECT_EQ(run({"--headless", "--demo", "--frames", "2", "--snapshot", file.string()}), 1);
  EXPECT_NE(err.str().find("was not written"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
