/*
 * Checks how level records are found, parsed and refused. A record's path comes from the
 * difficulty and level in ModelControl; the text found there goes through DataLevel::fromJson, and
 * the result becomes ModelControl::dataLevel. Parsing alone throws a ResourceError for bad text,
 * whereas LoadDataLevel returns false and logs one line. Some tests use a temporary content folder
 * with a single record, others the shipped records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/Resources.h"
#include "game/model/DataLevel.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

using game::DataLevel;
using game::DifficultyLevel;
using game::ModelControl;

namespace {

// The values are pasted in as raw JSON text rather than as numbers, so a caller can also pass a
// quoted string, a fraction, an array or an object. The defaults make a valid record.
std::string record(const std::string& botRate = "75", const std::string& amountCup = "10",
                   const std::string& druckRate = "8") {
  return R"({"difficultyLevel": "Medium", "levelRun": 3, "ratio": 1.5, "rewardCup": 2, "botRate": )" + botRate +
         R"(, "druckRate": )" + druckRate + R"(, "amountCup": )" + amountCup + "}";
}

// Ordered from easiest to hardest; the check that accuracy rises between difficulties depends on
// this order.
constexpr DifficultyLevel kDifficulties[] = {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard};

}  // namespace

class DataLevelTest : public game_testing::GameTest {
 protected:
  // A content folder holding only "Easy/Level_1" with `text`, if any.
  void startWithRecord(const std::optional<std::string>& text) {
    const auto root = temp().path() / "content";
    // Clears the record of the previous case, so that a case without text really finds no file.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Easy");
    if (text) std::ofstream(root / "Easy" / "Level_1.json") << *text;
    engine::RuntimeConfig settings = config();
    settings.resourceRoot = root;
    start([](engine::World&) {}, settings);
  }

  // Declaring this name hides the start functions of the base classes, which is why tests that
  // need the shipped records write RuntimeTest::start in full.
  engine::Runtime& start(engine::SceneBuilder builder, engine::RuntimeConfig settings) {
    return RuntimeTest::start({{"Test", std::move(builder)}}, settings);
  }
};

// The division drops the remainder: 75 becomes 7, and 9 becomes 0.
TEST_F(DataLevelTest, TheOpponentPlaysWithATenthOfItsBotRate) {
  const struct {
    int botRate;
    int used;
  } cases[] = {{0, 0}, {9, 0}, {75, 7}, {100, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(DataLevel::fromJson(record(std::to_string(c.botRate)))->GetBotRate(), c.used) << c.botRate;
}

TEST_F(DataLevelTest, TheRecordPathIsTheDifficultysFolderAndTheLevelNumber) {
  EXPECT_EQ(DataLevel::ResourcePath(DifficultyLevel::Easy, 1), "Easy/Level_1");
  EXPECT_EQ(DataLevel::ResourcePath(DifficultyLevel::Medium, 3), "Medium/Level_3");
  EXPECT_EQ(DataLevel::ResourcePath(DifficultyLevel::Hard, 5), "Hard/Level_5");
  // A value outside the known difficulties has no folder, so there is no path at all.
  EXPECT_EQ(DataLevel::ResourcePath(static_cast<DifficultyLevel>(3), 1), std::nullopt);

  RuntimeTest::start([](engine::World&) {});
  ModelControl::difficultyLevel = DifficultyLevel::Hard;
  ModelControl::LevelRun = 5;
  ASSERT_TRUE(ModelControl::LoadDataLevel());
  EXPECT_EQ(ModelControl::dataLevel->GetDifficulty(), DifficultyLevel::Hard);
  EXPECT_EQ(ModelControl::dataLevel->GetLevelRun(), 5);

  // Without a path the load stops before it touches the current record. This differs from a record
  // that is found to be unusable, which leaves the pointer null.
  const auto kept = ModelControl::dataLevel;
  ModelControl::difficultyLevel = static_cast<DifficultyLevel>(3);
  EXPECT_FALSE(ModelControl::LoadDataLevel());
  EXPECT_EQ(ModelControl::dataLevel, kept) << "an unknown difficulty loads nothing";
}

TEST_F(DataLevelTest, AnUnusableRecordIsOneLogLineNamingThePathAndFieldAndIsNotUsed) {
  const struct {
    std::optional<std::string> text;
    std::string named;
  } cases[] = {
      {std::nullopt, "not found"},
      {"{\"botRate\": ", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"difficultyLevel": "Easy", "levelRun": 1, "ratio": 1, "rewardCup": 1, "druckRate": 3, "amountCup": 6})",
       "field \"botRate\" is missing"},
      {record("\"75\""), "field \"botRate\" must be a whole number"},
      {record("7.5"), "field \"botRate\" must be a whole number"},
      {record("75", "7"), "field \"amountCup\" must be 6, 10 or 15, got 7"},
      {record("75", "10", "0"), "field \"druckRate\" must be at least 1, got 0"},
      {R"({"difficultyLevel": "Expert", "levelRun": 1})", "field \"difficultyLevel\" must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    startWithRecord(c.text);
    // A valid record is put in place first, so the null pointer below shows that the failed load
    // cleared it.
    ModelControl::dataLevel = DataLevel::fromJson(record());
    const std::size_t linesBefore = logLines().size();
    // Neither difficulty nor level is set here, so the test relies on their being Easy and 1 when
    // it starts.
    EXPECT_FALSE(ModelControl::LoadDataLevel());
    EXPECT_EQ(ModelControl::dataLevel, nullptr);
    ASSERT_EQ(logLines().size(), linesBefore + 1);
    EXPECT_NE(logLines().back().find("\"Easy/Level_1\""), std::string::npos) << logLines().back();
    EXPECT_NE(logLines().back().find(c.named), std::string::npos) << logLines().back();
  }
}

TEST_F(DataLevelTest, ABadRecordIsAResourceErrorAndNothingElse) {
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  // 1e400 is too large for a double and fails in the parser, while 1e300 parses and is refused by
  // the check on ratio. The 70000 spaces are legal JSON and fail on size alone. A long value is
  // shortened in the message to its opening quote, 39 characters and three dots.
  const struct {
    std::string text;
    std::string named;
  } cases[] = {
      {record("1e400"), "not valid JSON"},
      {record("75", "10", "-1e400"), "not valid JSON"},
      {R"({"difficultyLevel": "Easy", "levelRun": 1, "ratio": 1e300})", "field \"ratio\" must be a number, got 1e+300"},
      {record(deep), "is nested deeper than 16 levels"},
      {record(std::string(70000, ' ') + "75"), "is larger than 65536 bytes"},
      {record("[1]"), "field \"botRate\" must be a whole number, got an array"},
      {record(R"({"a": 1})"), "field \"botRate\" must be a whole number, got an object"},
      {record("\"" + std::string(1000, '7') + "\""), "got \"" + std::string(39, '7') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    // An exception of another type is not caught here and fails the test, just as an accepted
    // record does.
    try {
      DataLevel::fromJson(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST_F(DataLevelTest, TheFifteenShippedRecordsAreValidWinnableAndGrowHarder) {
  RuntimeTest::start([](engine::World&) {});
  std::set<int> rackSizes;
  // Starting at -1 lets the very first rate be 0 and still count as a rise.
  int previousDifficultyRates[5] = {-1, -1, -1, -1, -1};
  for (DifficultyLevel difficulty : kDifficulties) {
    int previousLevelRate = -1;
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(*DataLevel::ResourcePath(difficulty, level));
      ModelControl::difficultyLevel = difficulty;
      ModelControl::LevelRun = level;
      ASSERT_TRUE(ModelControl::LoadDataLevel());
      const DataLevel& data = *ModelControl::dataLevel;
      EXPECT_EQ(data.GetDifficulty(), difficulty);
      EXPECT_EQ(data.GetLevelRun(), level);
      rackSizes.insert(data.GetAmountCup());
      // The opponent's threshold druckRate / amountCup takes druckRate^2 / amountCup drinks.
      EXPECT_GE(data.GetDruckRate(), 1);
      // This keeps druckRate^2 / amountCup within the number of cups: 8 with 10 cups needs 6.4, so
      // 7 drinks.
      EXPECT_LE(data.GetDruckRate(), data.GetAmountCup()) << "more drinks than cups to win";
      EXPECT_GT(data.GetBotRate(), previousLevelRate) << "accuracy rises within the difficulty";
      EXPECT_GT(data.GetBotRate(), previousDifficultyRates[level - 1]) << "and over the same level of the one before";
      // With strict rises over five levels and three difficulties, this limit leaves at most 5 for
      // the first Hard level and 3 for the first Easy one.
      EXPECT_LE(data.GetBotRate(), 9);
      previousLevelRate = data.GetBotRate();
      previousDifficultyRates[level - 1] = data.GetBotRate();
    }
  }
  // Each of the three permitted rack sizes must be used by at least one record.
  EXPECT_EQ(rackSizes, (std::set<int>{6, 10, 15}));
}
