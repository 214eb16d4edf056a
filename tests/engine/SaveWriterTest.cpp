/*
 * Drives the background save writer against real folders on disk: a burst of overlapping saves, a
 * save that cannot succeed, and a runtime's shutdown. The first two tests share the writer of the
 * whole process, so they call wait() before they look at files or counters. The runtime test calls
 * no wait() itself and relies on shutDown() for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/SaveWriter.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using engine::SaveWriter;
using testing_support::readAll;

TEST(SaveWriterTest, ABurstOfSavesLeavesEachFilesLastOnDiskInFewerWrites) {
  testing_support::TempFolder folder;
  const std::vector<std::string> files = {"preferences", "leaderboards.json", "achievements.json"};
  constexpr int kVersions = 40;
  // Large enough that a write takes longer than handing over a save.
  std::vector<std::string> contents;
  contents.reserve(kVersions);
  for (int version = 0; version < kVersions; ++version)
    contents.push_back(std::string(1 << 18, 'x') + std::to_string(version));
  SaveWriter& writer = SaveWriter::process();
  // The writer and its counter belong to the process, so earlier tests may have raised it; the
  // checks below use the difference.
  const std::uint64_t before = writer.filesWritten();
  for (int version = 0; version < kVersions; ++version)
    for (const std::string& name : files) writer.save(folder.path() / name, contents[version], name);
  ASSERT_TRUE(writer.wait());
  for (const std::string& name : files) EXPECT_EQ(readAll(folder.path() / name), contents.back()) << name;
  const std::uint64_t writes = writer.filesWritten() - before;
  // 120 saves went in, 3 names times 40 versions. Each name needs at least one write, and fewer
  // than 120 shows that newer contents replaced some still waiting.
  EXPECT_GE(writes, files.size());
  EXPECT_LT(writes, files.size() * kVersions);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "no temporary left";
}

TEST(SaveWriterTest, AFailedSaveIsAnErrorLineToldOnTheThreadThatSaves) {
  testing_support::TempFolder folder;
  const auto nowhere = folder.path() / "missing" / "preferences";
  std::vector<std::string> lines;
  std::vector<std::thread::id> tellers;
  const engine::LogSubscription log([&](engine::LogLevel level, std::string_view line) {
    lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(line));
    tellers.push_back(std::this_thread::get_id());
  });
  SaveWriter::process().save(nowhere, "cuptoss preferences 1\n", "preferences");
  EXPECT_FALSE(SaveWriter::process().wait());
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 is a prefix test, as the reason after the colon depends on the system.
  EXPECT_EQ(lines[0].rfind("error: preferences " + nowhere.string() + " could not be saved: ", 0), 0u) << lines[0];
  EXPECT_EQ(tellers, std::vector{std::this_thread::get_id()});
  EXPECT_TRUE(SaveWriter::process().wait()) << "each failure is told once";
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST(SaveWriterTest, ARuntimeShutsDownWithItsSavesOnDisk) {
  testing_support::TempFolder folder;
  engine::RuntimeConfig config;
  config.folders = {folder.path() / "data", folder.path() / "cache"};
  engine::Runtime runtime(config);
  runtime.preferences().setInt("ControlMode", 2);
  runtime.preferences().save();
  runtime.shutDown();
  // The read follows shutDown() directly, so the file must be complete when that call returns.
  EXPECT_EQ(readAll(folder.path() / "data" / "preferences"), "cuptoss preferences 1\nint 2 ControlMode\n");
}

}  // namespace
