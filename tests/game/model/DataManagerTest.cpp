/*
 * Checks the set-up that DataManager does once per data folder, with an empty marker file
 * recording that it was done. Each case stores a high score and a control mode, arranges the
 * marker folder, then runs one frame. If the marker could be created, both values are reset; if it
 * exists or cannot be made, they stay.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/SceneObject.h"
#include "game/model/DataManager.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

using game::ModelControl;

namespace {

// What a case does to the folder before the set-up runs, followed by what must be true after it.
struct FirstRunCase {
  const char* name;
  std::function<void(const std::filesystem::path& markerFolder)> prepare;
  bool markerAfter;
  float highScoreAfter;
  int controlModeAfter;
  bool logsStop;
};

}  // namespace

class DataManagerTest : public game_testing::GameTest {};

TEST_F(DataManagerTest, TheFirstRunSetUpRunsOncePerDataFolderAndStopsCleanlyWhenTheMarkerCannotBeMade) {
  const FirstRunCase cases[] = {
      {"fresh data folder", [](const std::filesystem::path&) {}, true, 0.0f, 1, false},
      {"marker already there",
       [](const std::filesystem::path& folder) { std::ofstream(folder / "playerData.dat").flush(); }, true, 42.5f, 2,
       false},
      {"marker a link leading out of the data folder to nothing",
       [](const std::filesystem::path& folder) {
         // Three levels up from data/Resources/PlayerData is the temporary folder itself, so the
         // target lies beside the data folder.
         const auto outside = folder.parent_path().parent_path().parent_path() / "outside";
         std::filesystem::create_directories(outside);
         std::filesystem::create_symlink(outside / "planted", folder / "playerData.dat");
       },
       false, 42.5f, 2, false},
      {"marker folder unwritable",
       [](const std::filesystem::path& folder) {
         std::filesystem::remove_all(folder);
         std::ofstream(folder).flush();  // a file where the folder should be
       },
       false, 42.5f, 2, true},
  };
  for (const FirstRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path markerFolder;
    start([&](engine::World& world) {
      // Both values differ from the 0 and 1 that the set-up writes, so a reset can be told from no
      // reset.
      ModelControl::SetHighScore(42.5f);
      ModelControl::SetControlMode(2);
      auto& manager = world.createObject("DataManager").addComponent<game::DataManager>();
      markerFolder = manager.markerFolder();
      // Removes the marker an earlier case may have left, before the case arranges its own.
      std::filesystem::remove_all(markerFolder / "playerData.dat");
      c.prepare(markerFolder);
    });
    const std::size_t linesBefore = logLines().size();
    stepFrames(1);

    const auto marker = markerFolder / "playerData.dat";
    // This test follows links, so it would also be true if the set-up had created the file the
    // link points to.
    EXPECT_EQ(std::filesystem::is_regular_file(marker), c.markerAfter);
    if (c.markerAfter) {
      EXPECT_EQ(std::filesystem::file_size(marker), 0u);
    }
    EXPECT_EQ(ModelControl::GetHighScore(), c.highScoreAfter);
    EXPECT_EQ(ModelControl::GetControlMode(), c.controlModeAfter);
    // Exactly one new line is allowed, and it must begin with this message.
    const bool logged = logLines().size() == linesBefore + 1 &&
                        logLines().back().find("first-run set-up stopped: cannot create " + marker.string()) == 0;
    EXPECT_EQ(logged, c.logsStop) << (logLines().empty() ? "" : logLines().back());
    // Works for the plain file left by the last case as well as for a folder.
    std::filesystem::remove_all(markerFolder);
  }
}

// The scene is empty, so starting the runtime is enough to make the folder, without a DataManager.
TEST_F(DataManagerTest, ThePlatformMakesTheMarkerFolderInTheDataFolder) {
  start([](engine::World&) {});
  EXPECT_TRUE(std::filesystem::is_directory(temp().path() / "data" / "Resources" / "PlayerData"));
}
