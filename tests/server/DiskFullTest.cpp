// The database's disk fills up under a server: writes fail with a 507 that
// says so, reads go on, and once there is room again writes succeed, with
// nothing written before lost. SQLite's data folder, or PostgreSQL's
// tablespace of the test's database, is a small tmpfs of its own (mounting
// it takes root; the test is skipped without).
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/LoadPlayers.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

class SmallDisk {
 public:
  SmallDisk(std::filesystem::path folder, int megabytes) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(megabytes) + "m,mode=0755";
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::filesystem::path& folder() const { return folder_; }
  // Takes every byte left.
  void fill() const {
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::vector<char> block(64 * 1024, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void makeRoom() const { std::filesystem::remove(folder_ / "filler"); }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

class DiskFullTest : public ::testing::TestWithParam<Engine> {};

TEST_P(DiskFullTest, WritesFailWith507ReadsGoOnAndWritesComeBackWithRoom) {
  testing_support::TempFolder folder;
  const bool postgres = GetParam() == Engine::Postgres;
  // A fresh PostgreSQL database takes about 8 MB of its tablespace.
  const SmallDisk disk(folder.path() / "disk", postgres ? 24 : 4);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::optional<testing_support::PostgresDatabase> database;
  if (postgres) {
    std::filesystem::create_directories(disk.folder() / "space");
    database.emplace(disk.folder() / "space");
  }
  testing_support::ServerProcess server(postgres ? folder.path() / "server" : disk.folder(),
                                        database ? std::optional(database->url()) : std::nullopt,
                                        testing_support::unlimitedRates());
  httplib::Client http = server.client();
  const auto newPlayer = [&http] {
    const auto answer = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
    return answer ? answer->status : 0;
  };
  const auto ann = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(ann);
  ASSERT_EQ(ann->status, 201);
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(ann->body).value("token", "")}};

  disk.fill();
  // A write that fits a page already there still succeeds; the first that needs room fails.
  int status = 201;
  for (int write = 0; write < 5000 && status == 201; ++write) status = newPlayer();
  ASSERT_EQ(status, 507);
  const auto refused = http.Post("/api/v1/players", json{{"name", "Bob"}}.dump(), "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 507);
  EXPECT_NE(refused->body.find("disk is full"), std::string::npos) << refused->body;
  for (const char* path : {"/healthz", "/api/v1/boards/cuptoss_leader_board", "/api/v1/players/me"}) {
    const auto read = http.Get(path, bearer);
    ASSERT_TRUE(read) << path;
    EXPECT_EQ(read->status, 200) << path << " " << read->body;
  }

  disk.makeRoom();
  EXPECT_EQ(newPlayer(), 201);
  const auto me = http.Get("/api/v1/players/me", bearer);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, DiskFullTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
