/*
 * Checks that preferences survive a restart and that a bad file or a failed save does no harm to
 * what is already on disk. A Preferences object holds the values in memory, save hands them to a
 * process-wide writer, and a second object on the same path stands in for the restart. Since
 * saving happens in the background, the tests wait for the writer before they look at the folder.
 * The fixture records log lines as "level: text", and several tests count the folder's entries to
 * find files left behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveWriter.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using engine::Preferences;

using testing_support::readAll;

// A save handed to the background writer, and the wait for the disk.
bool savedToDisk(const Preferences& preferences) {
  preferences.save();
  // The outcome is known only after the wait, so a failed write shows up here as false and not at
  // save.
  return engine::SaveWriter::process().wait();
}

class PreferencesTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "preferences";
  std::vector<std::string> log;
  // Declared after log, which it writes into. Members are destroyed in reverse order, so the
  // subscription ends before log is gone.
  engine::LogSubscription capture{[this](engine::LogLevel level, std::string_view line) {
    log.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(line));
  }};
};

TEST_F(PreferencesTest, AbsentKeysAndKeysOfTheOtherTypeReadAsZero) {
  Preferences preferences(file);
  preferences.setInt("ControlMode", 2);
  EXPECT_EQ(preferences.getFloat("score"), 0);
  EXPECT_EQ(preferences.getFloat("ControlMode"), 0);
  EXPECT_EQ(preferences.getInt("ControlMode"), 2);
}

TEST_F(PreferencesTest, FloatsAndIntsSurviveARestartBitForBit) {
  // The hard cases for a text format: negative zero, the largest float, the smallest normal one,
  // the smallest subnormal one, and fractions with no exact binary form.
  const float floats[] = {0.0f, -0.0f, 0.1f, 1234.5f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 1.0f / 3.0f};
  {
    Preferences preferences(file);
    for (std::size_t i = 0; i < std::size(floats); ++i) preferences.setFloat("f" + std::to_string(i), floats[i]);
    preferences.setInt("with spaces in key", -42);
    ASSERT_TRUE(savedToDisk(preferences));
  }
  Preferences reread(file);
  // Bits are compared because 0.0f == -0.0f holds, so a lost sign would otherwise pass.
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reread.getFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  EXPECT_EQ(reread.getInt("with spaces in key"), -42);
  EXPECT_TRUE(log.empty());
}

TEST_F(PreferencesTest, SavingReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
  Preferences preferences(file);
  preferences.setFloat("score", 100);
  ASSERT_TRUE(savedToDisk(preferences));
  preferences.setFloat("score", 200);
  ASSERT_TRUE(savedToDisk(preferences));
  EXPECT_EQ(Preferences(file).getFloat("score"), 200);
  // One entry means that the saved file is there and nothing else.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PreferencesTest, AFailedSaveIsAnErrorLineAndKeepsThePreviousFile) {
  // A name with no room left for a temporary file's makes the write fail, even as root.
  const std::filesystem::path longFile = folder.path() / std::string(250, 'p');
  // The format is a header line, then type, value and key on a line. With the key last, it can
  // contain spaces.
  const std::string before = "cuptoss preferences 1\nint 1 ControlMode\n";
  std::ofstream(longFile) << before;
  Preferences preferences(longFile);
  ASSERT_EQ(preferences.getInt("ControlMode"), 1);
  preferences.setInt("ControlMode", 2);
  std::vector<engine::LogLevel> levels;
  // A second listener beside the fixture's, to check the level itself as well as its name in the
  // text.
  const engine::LogSubscription levelled(
      [&levels](engine::LogLevel level, std::string_view) { levels.push_back(level); });
  EXPECT_FALSE(savedToDisk(preferences));
  EXPECT_EQ(readAll(longFile), before);
  ASSERT_EQ(log.size(), 1u);
  // rfind from position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(log[0].rfind("error: preferences ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("could not be saved"), std::string::npos);
  EXPECT_EQ(levels, std::vector{engine::LogLevel::Error});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PreferencesTest, ASaveNeverWritesIntoAnotherWritersTemporaryFile) {
  const std::filesystem::path othersTemporary = folder.path() / "preferences.tmp";
  std::ofstream(othersTemporary) << "half written";
  Preferences first(file);
  // Both objects are made before either saves, so the second does not know the first one's 100 and
  // replaces the file with its own values.
  Preferences second(file);
  first.setFloat("score", 100);
  second.setFloat("score", 200);
  ASSERT_TRUE(savedToDisk(first));
  ASSERT_TRUE(savedToDisk(second));
  EXPECT_EQ(Preferences(file).getFloat("score"), 200) << "the last writer wins";
  EXPECT_EQ(readAll(othersTemporary), "half written");
  // The saved file and the other writer's temporary, with no third file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(PreferencesTest, ANonFiniteFloatReadsAsAbsentAndTheRestIsKept) {
  for (const float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    {
      Preferences preferences(file);
      preferences.setInt("ControlMode", 2);
      // A finite score comes first, so reading 0 afterwards shows that the bad value displaced it
      // and was not just ignored.
      preferences.setFloat("score", 10);
      preferences.setFloat("score", bad);
      EXPECT_EQ(preferences.getFloat("score"), 0);
      ASSERT_TRUE(savedToDisk(preferences));
    }
    Preferences reread(file);
    EXPECT_EQ(reread.getFloat("score"), 0);
    EXPECT_EQ(reread.getInt("ControlMode"), 2);
    // No file set aside means that what was saved reads back as well formed, even after a
    // non-finite value was set.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.corrupt-1"));
  }
}

TEST_F(PreferencesTest, AnythingButARegularFileInItsPlaceGivesTheDefaultsAtOnce) {
  const auto fifo = [this] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };
  const auto endlessDevice = [this] { std::filesystem::create_symlink("/dev/zero", file); };
  const auto folderInstead = [this] { std::filesystem::create_directory(file); };
  // 2 << 20 is 2,097,152 newlines after a valid header, so it is the size and not the first line
  // that is wrong.
  const auto oversized = [this] { std::ofstream(file) << "cuptoss preferences 1\n" << std::string(2 << 20, '\n'); };
  const std::function<void()> makers[] = {fifo, endlessDevice, folderInstead, oversized};
  for (std::size_t i = 0; i < std::size(makers); ++i) {
    SCOPED_TRACE(i);
    // Clears the whole folder, so that the file set aside in the previous round is gone and this
    // round's is number 1 again.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    log.clear();
    makers[i]();
    Preferences preferences(file);
    EXPECT_EQ(preferences.getInt("ControlMode"), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "preferences.corrupt-1")) << log[0];
    preferences.setInt("ControlMode", 2);
    // The obstacle was moved out of the way, so the path is free for an ordinary save.
    EXPECT_TRUE(savedToDisk(preferences));
  }
}

TEST_F(PreferencesTest, ACorruptFileGivesDefaultsIsKeptAsideAndIsReportedOnce) {
  for (const char* corrupt : {"garbage", "cuptoss preferences 1\nfloat notanumber score\n"}) {
    // In the second round this overwrites the good file saved in the first, so a fresh object
    // meets a second kind of damage: a valid header with an unreadable value.
    std::ofstream(file) << corrupt;
    Preferences preferences(file);
    EXPECT_EQ(preferences.getFloat("score"), 0);
    preferences.setFloat("score", 5);
    ASSERT_TRUE(savedToDisk(preferences));
  }
  // The second damaged file takes the next number and leaves the first one as it was.
  EXPECT_EQ(readAll(folder.path() / "preferences.corrupt-1"), "garbage");
  EXPECT_EQ(readAll(folder.path() / "preferences.corrupt-2"), "cuptoss preferences 1\nfloat notanumber score\n");
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Preferences(file).getFloat("score"), 5);
}
