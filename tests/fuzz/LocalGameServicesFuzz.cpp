// The leaderboards and achievements files may be anything a crash or a
// person left (the input is both): reading them never crashes, and once a
// score and an unlock are added, what is saved reads back without being
// taken for a damaged file and holds the unlock. The board is never written larger
// than what was read plus the new row. A FIFO, a link to an endless device
// or a folder in the board's place is set aside without a wait.
#include <string>

#include "engine/LocalGameServices.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "fuzz/FuzzSupport.h"

namespace {

class TableScreens : public engine::ServiceScreens {
 public:
  void showTable(const engine::ServiceTable& shown) override { table = shown; }
  void showNotice(const std::string&) override {}
  engine::ServiceTable table;
};

TableScreens& screens() {
  static TableScreens only;
  return only;
}

engine::LocalGameServices account(const std::filesystem::path& folder) {
  engine::LocalGameServices made(folder, []() -> engine::ServiceScreens& { return screens(); });
  made.setPlayerName("fuzz");
  made.setAchievements({{"first_win", "First win", 0}, {"ten_hits", "Ten hits", 10}});
  return made;
}

void play(const std::filesystem::path& folder) {
  auto player = account(folder);
  player.activate();
  player.showLeaderboards();
  player.showAchievements();
  player.reportScore("board", 300);
  player.incrementAchievement("ten_hits", 3);
  player.reportAchievementProgress("first_win", 100);
  engine::SaveWriter::process().wait();  // on disk, as the next process finds it
}

// The board's size when the folder held nothing before: one row.
std::uintmax_t oneRowBoardSize() {
  static const std::uintmax_t size = [] {
    const testing_support::TempFolder folder;
    play(folder.path());
    return std::filesystem::file_size(folder.path() / "leaderboards.json");
  }();
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::LogSubscription everyLine([](std::string_view) {});
  const std::uintmax_t boardRow = oneRowBoardSize();
  const std::filesystem::path boards = fuzzing::inputFile(data, size, "leaderboards.json");
  fuzzing::inputFile(data, size, "achievements.json");
  const std::filesystem::path folder = boards.parent_path();
  play(folder);
  fuzzing::require(std::filesystem::file_size(boards) <= size + boardRow, "the board grows by one row at most");

  std::string complaint;
  {
    engine::LogSubscription listener([&complaint](std::string_view line) { complaint = line; });
    auto again = account(folder);
    again.showLeaderboards();
    again.showAchievements();
    fuzzing::require(screens().table.rows.front().cells[1] == "Unlocked", "the unlock is kept");
  }
  fuzzing::require(complaint.empty(), "the saved files read back: " + complaint);

  // What is no regular file where the board should be is set aside at once,
  // never waited on, and a fresh board is written in its place.
  const fuzzing::InputPaths paths = fuzzing::inputPaths(data, size, "leaderboards.json");
  for (const std::filesystem::path& other : paths.notRegular) {
    const std::filesystem::path holder = folder / ("holder-" + other.filename().string());
    std::error_code error;
    std::filesystem::remove_all(holder, error);
    std::filesystem::create_directory(holder);
    std::filesystem::rename(other, holder / "leaderboards.json");
    play(holder);
    fuzzing::require(std::filesystem::is_regular_file(holder / "leaderboards.json"), "a fresh board replaces it");
  }

  for (const char* aside : {"leaderboards.json.corrupt-1", "achievements.json.corrupt-1"}) {
    std::error_code ignored;
    std::filesystem::remove(folder / aside, ignored);
  }
  return 0;
}
