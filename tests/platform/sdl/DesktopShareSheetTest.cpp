/*
 * Shares a file through the desktop's opener program and checks what that program receives and
 * what notice the player sees. A small shell script named xdg-open plays the opener: it is put on
 * PATH, found there, started by the share sheet, and leaves its arguments in a file that the test
 * waits for. The notices go to a recording object registered with the runtime.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Resources.h"
#include "engine/ServiceScreens.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/sdl/ScopedEnvironment.h"
#include "support/RuntimeTest.h"

namespace {

class RecordingNotices : public engine::ServiceScreens {
 public:
  void showTable(const engine::ServiceTable&) override {}
  void showNotice(const std::string& text) override { notices.push_back(text); }
  std::vector<std::string> notices;
};

class DesktopShareSheetTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    start([](engine::World&) {});
    runtime().setServiceScreens(&notices_);
  }
  void TearDown() override {
    // The runtime was given a pointer to notices_, so it is cleared before the base class takes
    // the runtime down.
    runtime().setServiceScreens(nullptr);
    RuntimeTest::TearDown();
  }
  // An opener that writes each argument it was given on a line of its own.
  std::filesystem::path fakeOpener() {
    auto folder = temp().path() / "bin";
    std::filesystem::create_directories(folder);
    const auto opener = folder / "xdg-open";
    // The script writes to a .part file and then renames it, so waitForOpener never sees half the
    // text. It calls /bin/mv by full path because the test's PATH holds only its own folders.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << heard().string()
                          << ".part\"\n/bin/mv \"" << heard().string() << ".part\" \"" << heard().string() << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return folder;
  }
  std::filesystem::path heard() const { return temp().path() / "heard.txt"; }
  std::string waitForOpener() const {
    // Waits at most 500 x 10 ms, or about 5 seconds.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(heard()); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(heard()) ? engine::readWholeFile(heard()) : "(the opener never ran)";
  }

  RecordingNotices notices_;
};

}  // namespace

TEST_F(DesktopShareSheetTest, TheOpenerGetsThePathAsItsOneArgumentWithoutAShellAndTheGameSaysWhere) {
  const testing_support::ScopedEnvironment path("PATH", "relative/bin:" + fakeOpener().string());
  const auto opener = sdl::DesktopShareSheet::findDefaultOpener();
  ASSERT_TRUE(opener);
  EXPECT_EQ(*opener, temp().path() / "bin" / "xdg-open");

  // Words a shell would split, and a command it would run.
  const auto file = temp().path() / "a shot; touch pwned $(touch pwned).png";
  sdl::DesktopShareSheet sheet(runtime(), opener);
  sheet.share(file, "Subject goes here", "Hello world!");
  // One line means one argument: spaces did not split the path, and neither the subject nor the
  // message was passed.
  EXPECT_EQ(waitForOpener(), file.string() + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(temp().path() / "pwned"));
  ASSERT_EQ(notices_.notices.size(), 1u);
  EXPECT_NE(notices_.notices[0].find(file.string()), std::string::npos);
}

TEST_F(DesktopShareSheetTest, WithoutAnOpenerTheNoticeAlone) {
  const testing_support::ScopedEnvironment path("PATH", (temp().path() / "nothing-here").string());
  EXPECT_FALSE(sdl::DesktopShareSheet::findDefaultOpener());
  const auto file = temp().path() / "sharedImg.png";
  sdl::DesktopShareSheet sheet(runtime(), std::nullopt);
  sheet.share(file, "Subject goes here", "Hello world!");
  EXPECT_EQ(notices_.notices, (std::vector<std::string>{"Screenshot saved: " + file.string()}));
}
