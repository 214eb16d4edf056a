/*
 * Runs the program with --snapshot and reads the PNG back, checking its size and that a scene was
 * drawn, that a link given as the target survives, and how a refused or failed snapshot ends. The
 * runs go through one helper, which keeps their data and cache inside the test's temporary folder
 * and their error text in the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/Program.h"
#include "platform/sdl/PngReader.h"
#include "support/TempFolder.h"

namespace {

class SnapshotCommandTest : public ::testing::Test {
 protected:
  // Leaves --headless to the caller, since one test must run without it.
  int run(std::vector<std::string> more) {
    std::vector<std::string> arguments{"--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                       (folder.path() / "cache").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out;
    // Emptied first, so that `err` holds the text of the latest run alone.
    err.str("");
    return app::runProgram(arguments, out, err);
  }

  testing_support::TempFolder folder;
  std::ostringstream err;
};

TEST_F(SnapshotCommandTest, AMatchIsDrawnAsAPngOfTheViewportSize) {
  const auto file = folder.path() / "match.png";
  ASSERT_EQ(
      run({"--headless", "--play", "Easy:1", "--frames", "120", "--size", "540x960", "--snapshot", file.string()}), 0)
      << err.str();
  const auto image = testing_support::readPng(file);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size, (engine::Size{540, 960}));
  // The room, the table, the racks and the overlay: many colours, not a cleared frame.
  std::set<int> colours;
  // Steps of 48 and 27 pixels sample a grid of 20 by 20 points, 400 in all.
  for (int y = 0; y < 960; y += 48)
    for (int x = 0; x < 540; x += 27) {
      const engine::RgbPixel pixel = image->at(x, y);
      // Packs the three channels into one number, so the set counts distinct colours.
      colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    }
  EXPECT_GE(colours.size(), 8u);
}

TEST_F(SnapshotCommandTest, ASnapshotThroughALinkIsWrittenWhereItLeadsAndTheLinkStays) {
  const auto link = folder.path() / "latest.png";
  std::filesystem::create_directories(folder.path() / "shots");
  // The target is relative to the link's own folder, not to the working directory.
  std::filesystem::create_symlink("shots/match.png", link);
  ASSERT_EQ(run({"--headless", "--frames", "2", "--size", "90x160", "--snapshot", link.string()}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  ASSERT_TRUE(testing_support::readPng(folder.path() / "shots" / "match.png").has_value());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "shots"), {}), 1);  // no temporary stays
}

TEST_F(SnapshotCommandTest, ASnapshotNeedsAHeadlessRun) {
  EXPECT_EQ(run({"--snapshot", (folder.path() / "x.png").string()}), 2);
  EXPECT_EQ(err.str().rfind("cuptoss: --snapshot needs --headless\n", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("usage: cuptoss"), std::string::npos);
}

TEST_F(SnapshotCommandTest, ASnapshotThatCannotBeWrittenFailsTheRunAndLeavesNothing) {
  const auto file = folder.path() / "no-such-folder" / "match.png";
  EXPECT_EQ(run({"--headless", "--frames", "2", "--snapshot", file.string()}), 1);
  EXPECT_NE(err.str().find("was not written"), std::string::npos) << err.str();
  // The missing folder must not have been created for the picture either.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
