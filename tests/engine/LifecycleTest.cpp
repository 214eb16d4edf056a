/*
 * Follows components through create, start, update, quit and destroy by comparing the journal that
 * Probes write with the exact expected sequence. Creation waits for the scene builder to return,
 * and start waits for a step and for the object to be shown. Objects made, hidden or destroyed in
 * the middle of a pass are the hard cases, and the tests pin down in which frame each call falls.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/Probe.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;
using testing_support::Journal;
using testing_support::Probe;

class LifecycleTest : public testing_support::RuntimeTest {};

TEST_F(LifecycleTest, BuildDefersCreationUntilTheBuilderIsDoneThenStartsBeforeTheFirstUpdate) {
  start([&](World& world) {
    world.createObject("a").addComponent<Probe>(journal, "a");
    // This entry comes before both creates, so a builder can finish wiring its objects before any
    // onCreate runs.
    journal.push_back("builder wired");
    world.createObject("b").addComponent<Probe>(journal, "b");
  });
  EXPECT_EQ(journal, (Journal{"builder wired", "a.create", "b.create"}));
  journal.clear();
  stepFrames(2);
  EXPECT_EQ(journal, (Journal{"a.start", "b.start", "a.update", "b.update", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, AComponentOnAHiddenObjectIsCreatedAndStartedOnlyOnceShown) {
  SceneObject* hidden = nullptr;
  start([&](World& world) {
    hidden = &world.createObject("hidden");
    hidden->setActive(false);
  });
  hidden->addComponent<Probe>(journal, "p");
  stepFrames(3);
  EXPECT_TRUE(journal.empty());
  // Showing the object creates the component inside this call; its start still waits for the next
  // step.
  hidden->setActive(true);
  EXPECT_EQ(journal, (Journal{"p.create"}));
  stepFrames(1);
  EXPECT_EQ(journal, (Journal{"p.create", "p.start", "p.update"}));
}

TEST_F(LifecycleTest, AParentHiddenHidesItsSubtreeAndShowingItAgainDoesNotRestartAnything) {
  SceneObject* parent = nullptr;
  start([&](World& world) {
    parent = &world.createObject("parent");
    world.createObject("child", parent).addComponent<Probe>(journal, "child");
  });
  stepFrames(1);
  parent->setActive(false);
  EXPECT_FALSE(parent->child(0)->activeInHierarchy());
  // Hiding the parent leaves the child's own flag alone. Only activeInHierarchy takes the parent
  // into account, which is how showing the parent brings the child back.
  EXPECT_TRUE(parent->child(0)->activeSelf());
  journal.clear();
  stepFrames(2);
  EXPECT_TRUE(journal.empty());
  parent->setActive(true);
  stepFrames(1);
  // Create and start happen once per component, so being shown again resumes with plain updates.
  EXPECT_EQ(journal, (Journal{"child.update"}));
}

TEST_F(LifecycleTest, ObjectsCreatedOrDestroyedDuringTheWalkNeitherSkipNorDoubleACall) {
  SceneObject* victim = nullptr;
  start([&](World& world) {
    auto& spawner = world.createObject("spawner").addComponent<Probe>(journal, "spawner");
    spawner.onUpdateHook = [&](Probe& self) {
      // Limits the hook to the first step; otherwise the second step would spawn again and destroy
      // an object that is already gone.
      if (self.runtime().time().frame != 1) return;
      world.createObject("spawned").addComponent<Probe>(journal, "spawned");
      world.destroy(*victim);
    };
    // Comes after the spawner, so the update walk has yet to reach it when the spawner asks for
    // its destruction.
    victim = &world.createObject("victim");
    victim->addComponent<Probe>(journal, "victim");
  });
  journal.clear();
  stepFrames(2);
  // The victim still updates in the frame it is destroyed in; the spawned
  // component is created at once and starts the next frame.
  EXPECT_EQ(journal, (Journal{"spawner.start", "victim.start", "spawner.update", "spawned.create", "victim.update",
                              "victim.destroy", "spawned.start", "spawner.update", "spawned.update"}));
}

TEST_F(LifecycleTest, ComponentsStartedByAnotherStartStartInTheSameFrame) {
  start([&](World& world) {
    auto& first = world.createObject("first").addComponent<Probe>(journal, "first");
    // Unlike a component added during updates, one added during the start pass joins that same
    // pass and also updates in this frame.
    first.onStartHook = [&](Probe&) { world.createObject("late").addComponent<Probe>(journal, "late"); };
  });
  journal.clear();
  stepFrames(1);
  EXPECT_EQ(journal, (Journal{"first.start", "late.create", "late.start", "first.update", "late.update"}));
}

// Starts go in creation order: a component shown by a later one's start has
// been passed over and waits a frame; one hidden before its start keeps
// waiting until shown.
TEST_F(LifecycleTest, AStartWaitsWhileItsObjectIsHiddenAndKeepsCreationOrder) {
  SceneObject* early = nullptr;
  SceneObject* hiddenBeforeStart = nullptr;
  start([&](World& world) {
    early = &world.createObject("early");
    early->addComponent<Probe>(journal, "early");
    // Hidden while the builder still runs, so it is not even created at the end of the build. Its
    // create appears only when the shower's start shows it.
    early->setActive(false);
    auto& shower = world.createObject("shower").addComponent<Probe>(journal, "shower");
    shower.onStartHook = [&](Probe&) { early->setActive(true); };
    hiddenBeforeStart = &world.createObject("hidden");
    hiddenBeforeStart->addComponent<Probe>(journal, "hidden");
  });
  // Hidden after the build, so this one has been created already and only its start is held back.
  hiddenBeforeStart->setActive(false);
  journal.clear();
  stepFrames(2);
  EXPECT_EQ(journal,
            (Journal{"shower.start", "early.create", "shower.update", "early.start", "early.update", "shower.update"}));
  journal.clear();
  hiddenBeforeStart->setActive(true);
  stepFrames(1);
  // Updates follow the order in which components were added: "early" precedes "shower" although
  // its onCreate ran later.
  EXPECT_EQ(journal, (Journal{"hidden.start", "early.update", "shower.update", "hidden.update"}));
}

TEST_F(LifecycleTest, QuitCallsEveryCreatedComponentThenDestroysEverything) {
  start([&](World& world) {
    world.createObject("a").addComponent<Probe>(journal, "a");
    auto& hidden = world.createObject("hidden");
    hidden.setActive(false);
    // Its object is hidden and so it is not created, which means it gets neither a quit nor a
    // destroy.
    hidden.addComponent<Probe>(journal, "never");
  });
  journal.clear();
  runtime().shutDown();
  EXPECT_EQ(journal, (Journal{"a.quit", "a.destroy"}));
}

TEST_F(LifecycleTest, AnExceptionInACallbackIsReportedWithWhereItCameFromAndTheFrameGoesOn) {
  std::vector<std::string> reports;
  engine::setFailureHandler([&](std::string_view where, std::string_view what) {
    reports.push_back(std::string(where) + ": " + std::string(what));
  });
  start([&](World& world) {
    auto& thrower = world.createObject("thrower").addComponent<Probe>(journal, "thrower");
    thrower.onUpdateHook = [](Probe&) { throw std::runtime_error("boom"); };
    world.createObject("after").addComponent<Probe>(journal, "after");
  });
  stepFrames(1);
  ASSERT_EQ(reports.size(), 1u);
  // The location is made of the component's type, the callback and the object's name in quotes;
  // the exception's text follows.
  EXPECT_EQ(reports[0], "testing_support::Probe.onUpdate on \"thrower\": boom");
  // "after" updates later than the thrower, so its entry shows that the walk went on.
  EXPECT_EQ(journal.back(), "after.update");
}
