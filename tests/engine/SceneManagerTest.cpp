/*
 * Tests scene loading by stepping frames by hand and reading the active scene, a journal and the
 * log. Loader's sequence waits one second of game time, asks for a scene and then notes each frame
 * on which the load is still pending. The switch itself comes at the end of a frame and takes the
 * loader with it.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/Probe.h"
#include "support/RuntimeTest.h"

using engine::World;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class Loader : public engine::ComponentOf<Loader> {
 public:
  Loader(std::string target, Journal& journal) : target_(std::move(target)), journal_(&journal) {}

 protected:
  void onStart() override { startSequence(Load(target_, journal_)); }

 private:
  // Takes its arguments by value, so that they live in the coroutine's own frame across the waits.
  engine::Sequence Load(std::string target, Journal* journal) {
    co_await engine::Wait{1.0f};
    auto load = runtime().scenes().loadSceneAsync(target);
    while (!load->done()) {
      journal->push_back("polled at " + std::to_string(runtime().time().frame));
      co_await engine::NextFrame{};
    }
    journal->push_back("never: the loader goes with its scene");
  }
  std::string target_;
  Journal* journal_;
};

}  // namespace

class SceneManagerTest : public testing_support::RuntimeTest {};

TEST_F(SceneManagerTest, ABackgroundLoadReplacesTheLoadingSceneAtTheEndOfTheFrame) {
  start({{"Loading", [&](World& world) { world.createObject("loader").addComponent<Loader>("Menu", journal); }},
         {"Menu", [&](World& world) { world.createObject("menu").addComponent<Probe>(journal, "menu"); }}});
  EXPECT_EQ(runtime().scenes().activeSceneName(), "Loading");
  stepFrames(60);  // the wait starts at the first frame's start
  EXPECT_EQ(runtime().scenes().activeSceneName(), "Loading");
  stepFrames(1);
  EXPECT_EQ(runtime().scenes().activeSceneName(), "Menu");
  stepFrames(2);
  // At 60 frames a second the wait covers frames 1 to 60, so the one poll falls on 61. The switch
  // ends that frame, and the two further frames give menu one start and two updates.
  EXPECT_EQ(journal, (Journal{"polled at 61", "menu.create", "menu.start", "menu.update", "menu.update"}));
}

TEST_F(SceneManagerTest, AnUnknownSceneNameIsLoggedAndTheLoadNeverCompletes) {
  start({{"Loading", [&](World& world) { world.createObject("loader").addComponent<Loader>("Nowhere", journal); }}});
  stepFrames(65);
  EXPECT_EQ(runtime().scenes().activeSceneName(), "Loading");
  // Polled on frames 61 to 65, five entries, while the error is logged once and not per poll.
  EXPECT_EQ(journal.size(), 5u);
  EXPECT_EQ(std::count(logLines().begin(), logLines().end(), "scene \"Nowhere\" is not in the scene list"), 1);
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneBuildsItAfresh) {
  int builds = 0;
  start({{"Play", [&](World& world) {
            ++builds;
            world.createObject("fresh");
          }}});
  runtime().scenes().loadScene(0);
  stepFrames(1);
  runtime().scenes().loadScene(0);
  stepFrames(1);
  // One build by start() and one for each of the two loads.
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(runtime().world().objectCount(), 1u);
}
