// kill -9 at random moments while files are being saved: each must read
// back as its old or its new content, whole. A child process saves the two
// versions of a file by turns, as fast as the background writer takes them,
// until it is killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/JsonStore.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SaveWriter.h"
#include "stress/StressForm.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

// A file the game saves, and how to save one of its two versions. Many keys
// make the file span several writes, so a save that is not atomic shows.
struct SavedFile {
  const char* name;
  std::function<void(const std::filesystem::path& file, int version)> save;
};

void savePreferences(const std::filesystem::path& file, int version) {
  engine::Preferences preferences(file);
  preferences.setFloat("score", version == 0 ? 100.0f : 2500.5f);
  preferences.setInt("ControlMode", version == 0 ? 1 : 2);
  for (int key = 0; key < 300; ++key) preferences.setInt("filler " + std::to_string(key), key * (version + 1));
  preferences.save();
}

void saveLeaderboard(const std::filesystem::path& file, int version) {
  engine::JsonStore board(file, "leaderboard", [](const nlohmann::json& read) { return std::optional(read); });
  nlohmann::json rows = nlohmann::json::array();
  for (int row = 0; row < 300; ++row)
    rows.push_back({{"name", "player " + std::to_string(row)}, {"score", row * (version + 1)}, {"date", "2026-12-25"}});
  board.document() = {{"cuptoss_leader_board", rows}};
  board.save();
}

const SavedFile kSavedFiles[] = {
    {"preferences", savePreferences},
    {"leaderboards.json", saveLeaderboard},
};

// The parent's own saves are on disk before it reads them back or forks;
// the child's go through the background writer as they come.
void saveToDisk(const SavedFile& saved, const std::filesystem::path& file, int version) {
  saved.save(file, version);
  engine::SaveWriter::process().wait();
}

struct Tally {
  int old = 0;
  int fresh = 0;
  int torn = 0;
};

Tally killWhileSaving(const SavedFile& saved, int trials, std::uint64_t seed) {
  testing_support::TempFolder folder;
  std::string versions[2];
  for (int version : {0, 1}) {
    const auto scratch = folder.path() / ("version" + std::to_string(version));
    saveToDisk(saved, scratch, version);
    versions[version] = readAll(scratch);
  }
  const auto file = folder.path() / saved.name;
  // The kill falls within the child's first few saves, each of which reads
  // the file there before it writes.
  saveToDisk(saved, file, 0);
  const auto started = std::chrono::steady_clock::now();
  saveToDisk(saved, file, 0);
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const int span = static_cast<int>(std::max<std::int64_t>(3 * oneSave.count(), 100));
  engine::Random random(seed);
  Tally tally;
  for (int trial = 0; trial < trials; ++trial) {
    const int last = random.range(0, 2);
    saveToDisk(saved, file, last);
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(1);
      // Until killed; a parent that is gone (a run stopped on a timeout)
      // kills no one, and then the child stops by itself.
      for (int version = 1 - last; getppid() == parent; version = 1 - version) saved.save(file, version);
      _exit(0);
    }
    EXPECT_GT(child, 0);
    if (child <= 0) break;
    char go = 0;
    EXPECT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, span)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string content = readAll(file);
    if (content == versions[last])
      ++tally.old;
    else if (content == versions[1 - last])
      ++tally.fresh;
    else
      ++tally.torn;
  }
  return tally;
}

}  // namespace

TEST(KillDuringSaveTest, EverySavedFileReadsBackOldOrNewAfterAKill) {
  const int trials = stress::longForm() ? 10000 : 200;
  for (const SavedFile& saved : kSavedFiles) {
    const Tally tally = killWhileSaving(saved, trials, 1);
    EXPECT_EQ(tally.torn, 0) << saved.name;
    // Kills that fell before the first save ends and after it both happen.
    EXPECT_GT(tally.old, 0) << saved.name;
    EXPECT_GT(tally.fresh, 0) << saved.name;
    std::printf("%s: %d kills, %d read back old, %d new, %d torn\n", saved.name, trials, tally.old, tally.fresh,
                tally.torn);
  }
}
