/*
 * Exercises the object tree: deferred destruction, handles, cloning, searches and world positions.
 * Handles read empty once their object is gone, whereas the raw pointers that the tests take out
 * of the start callback are good just until then. Destruction takes effect at the end of a frame,
 * so the tests that destroy something step one frame before they check the result.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/Probe.h"
#include "support/RuntimeTest.h"

using engine::ObjectRef;
using engine::Ref;
using engine::SceneObject;
using engine::World;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// A template component that refers to its own child and to an outside object.
class Linked : public engine::ComponentOf<Linked> {
 public:
  // Cloning must redirect this one and `childProbe` to the clone's own child, but leave `outside`
  // pointing at the same object.
  ObjectRef ownChild;
  ObjectRef outside;
  Ref<Probe> childProbe;
  int value = 0;
};

}  // namespace

class WorldTest : public testing_support::RuntimeTest {};

TEST_F(WorldTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
  SceneObject* parent = nullptr;
  start([&](World& world) {
    parent = &world.createObject("parent");
    world.createObject("child", parent).addComponent<Probe>(journal, "child");
  });
  ObjectRef parentRef = *parent;
  ObjectRef childRef = *parent->child(0);
  Ref<Probe> probe = parent->child(0)->getComponent<Probe>();
  runtime().world().destroy(*parent);
  runtime().world().destroy(*parent);  // twice is once
  // Within the frame everything is still alive, so `parent` may be used on the next line; after
  // the step it may not.
  EXPECT_TRUE(parentRef && childRef && probe);
  EXPECT_TRUE(parent->markedForDestruction());
  stepFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(probe.get(), nullptr);
  // The child was not passed to destroy() itself; it goes with its parent, and once despite the
  // two calls.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.destroy"), 1);
  EXPECT_EQ(runtime().world().objectCount(), 0u);
}

TEST_F(WorldTest, AStaleHandleNeverFindsTheObjectThatReusesItsSlot) {
  SceneObject* first = nullptr;
  start([&](World& world) { first = &world.createObject("first"); });
  ObjectRef stale = *first;
  runtime().world().destroy(*first);
  stepFrames(1);
  SceneObject& second = runtime().world().createObject("second");
  // Confirms that the slot is reused; otherwise the stale handle could be empty for the simpler
  // reason that its slot is vacant.
  EXPECT_EQ(second.id().index, stale.id().index);
  EXPECT_FALSE(stale);
}

TEST_F(WorldTest, CloningCopiesComponentsAndChildrenAndRedirectsReferencesIntoTheClone) {
  SceneObject* templ = nullptr;
  SceneObject* outside = nullptr;
  SceneObject* parent = nullptr;
  start([&](World& world) {
    SceneObject& templates = world.createObject("templates");
    // Hidden before anything is added below it, so the probe under it gets no create call; the
    // clone's probe, under an active parent, does.
    templates.setActive(false);
    templ = &world.createObject("ball", &templates);
    templ->setLocalRotation(30);
    SceneObject& child = world.createObject("shadow", templ);
    child.setLocalPosition({0, -1, 0});
    Probe& childProbe = child.addComponent<Probe>(journal, "shadow");
    outside = &world.createObject("center");
    parent = &world.createObject("parent");
    parent->setLocalPosition({10, 0, 0});
    auto& linked = templ->addComponent<Linked>();
    linked.ownChild = child;
    linked.outside = *outside;
    linked.childProbe = childProbe;
    linked.value = 7;
  });
  EXPECT_TRUE(journal.empty()) << "an inactive template's components are never created";

  SceneObject& clone = runtime().world().instantiate(*templ, parent);
  clone.setLocalPosition({1, 2, 3});
  EXPECT_EQ(journal, (Journal{"shadow.create"}));
  EXPECT_EQ(clone.parent(), parent);
  EXPECT_EQ(clone.localRotation(), 30);
  // The parent is at (10, 0, 0) without rotation or scale, so (1, 2, 3) becomes (11, 2, 3).
  EXPECT_EQ(clone.position(), (engine::Vec3{11, 2, 3}));
  ASSERT_EQ(clone.childCount(), 1);
  const Linked* copied = clone.getComponent<Linked>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copied->ownChild.get(), clone.child(0));
  EXPECT_EQ(copied->childProbe.get(), clone.child(0)->getComponent<Probe>());
  EXPECT_EQ(copied->outside.get(), outside);
  EXPECT_EQ(templ->getComponent<Linked>()->ownChild.get(), templ->child(0));
}

TEST_F(WorldTest, FindFirstActiveSkipsHiddenObjectsAndFollowsCreationOrder) {
  SceneObject* hidden = nullptr;
  Probe* second = nullptr;
  start([&](World& world) {
    hidden = &world.createObject("hidden");
    hidden->addComponent<Probe>(journal, "first");
    hidden->setActive(false);
    second = &world.createObject("shown").addComponent<Probe>(journal, "second");
  });
  // The hidden probe was created first, so creation order alone would have returned it.
  EXPECT_EQ(runtime().world().findFirstActive<Probe>(), second);
  hidden->setActive(true);
  EXPECT_EQ(runtime().world().findFirstActive<Probe>()->label(), "first");
  EXPECT_EQ(runtime().world().findFirstActive<Linked>(), nullptr);
}

TEST_F(WorldTest, WorldPositionComposesParentScaleAndRollAndSetsBack) {
  SceneObject* child = nullptr;
  start([&](World& world) {
    SceneObject& parent = world.createObject("parent");
    parent.setLocalPosition({1, 1, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setLocalRotation(90);
    child = &world.createObject("child", &parent);
  });
  child->setLocalPosition({1, 0, 5});
  // (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by (1, 1) to (1,
  // 3). The z scale is 1, so 5 stays 5.
  EXPECT_NEAR(child->position().x, 1, 1e-5);
  EXPECT_NEAR(child->position().y, 3, 1e-5);
  EXPECT_NEAR(child->position().z, 5, 1e-5);
  child->setPosition({-1, 1, 2});
  // The way back undoes the steps in reverse: (-1, 1) minus (1, 1) is (-2, 0), turned by -90
  // degrees (0, 2), halved (0, 1).
  EXPECT_NEAR(child->localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child->localPosition().y, 1, 1e-5);
  EXPECT_NEAR(child->localPosition().z, 2, 1e-5);
}
