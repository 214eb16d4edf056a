#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "support/TempFolder.h"

using engine::Preferences;

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace

class PreferencesTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "preferences";
  std::vector<std::string> log;
  engine::LogSubscription capture{[this](std::string_view line) { log.emplace_back(line); }};
};

TEST_F(PreferencesTest, AbsentKeysAndKeysOfTheOtherTypeReadAsZero) {
  Preferences preferences(file);
  preferences.setInt("ControlMode", 2);
  EXPECT_EQ(preferences.getFloat("score"), 0);
  EXPECT_EQ(preferences.getFloat("ControlMode"), 0);
  EXPECT_EQ(preferences.getInt("ControlMode"), 2);
}

TEST_F(PreferencesTest, FloatsAndIntsSurviveARestartBitForBit) {
  const float floats[] = {0.0f, -0.0f, 0.1f, 1234.5f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 1.0f / 3.0f};
  {
    Preferences preferences(file);
    for (std::size_t i = 0; i < std::size(floats); ++i) preferences.setFloat("f" + std::to_string(i), floats[i]);
    preferences.setInt("with spaces in key", -42);
    ASSERT_TRUE(preferences.save());
  }
  Preferences reread(file);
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
  ASSERT_TRUE(preferences.save());
  preferences.setFloat("score", 200);
  ASSERT_TRUE(preferences.save());
  EXPECT_EQ(Preferences(file).getFloat("score"), 200);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndKeepsThePreviousFile) {
  {
    Preferences preferences(file);
    preferences.setInt("ControlMode", 1);
    ASSERT_TRUE(preferences.save());
  }
  const std::string before = readAll(file);
  // A folder in the temporary file's place makes the write fail, even as root.
  std::filesystem::create_directory(folder.path() / "preferences.tmp");
  std::filesystem::create_directory(folder.path() / "preferences.tmp" / "blocker");
  Preferences preferences(file);
  preferences.setInt("ControlMode", 2);
  EXPECT_FALSE(preferences.save());
  EXPECT_EQ(readAll(file), before);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("could not be saved"), std::string::npos);
}

TEST_F(PreferencesTest, ACorruptFileGivesDefaultsIsKeptAsideAndIsReportedOnce) {
  for (const char* corrupt : {"garbage", "cuptoss preferences 1\nfloat notanumber score\n"}) {
    std::ofstream(file) << corrupt;
    Preferences preferences(file);
    EXPECT_EQ(preferences.getFloat("score"), 0);
    preferences.setFloat("score", 5);
    ASSERT_TRUE(preferences.save());
  }
  EXPECT_EQ(readAll(folder.path() / "preferences.corrupt-1"), "garbage");
  EXPECT_EQ(readAll(folder.path() / "preferences.corrupt-2"), "cuptoss preferences 1\nfloat notanumber score\n");
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Preferences(file).getFloat("score"), 5);
}
