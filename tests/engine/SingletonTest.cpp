/*
 * Checks which component Instance() returns as objects are hidden, destroyed and replaced by a
 * scene change. Instance() searches for the first active instance and keeps what it finds; an
 * empty result is not kept. The kept one is dropped when any instance is destroyed, which happens
 * at the end of a frame, so the tests step a frame before they expect that change.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;

namespace {

class Registry : public engine::Singleton<Registry> {
 public:
  explicit Registry(int value) : id(value) {}
  int id;
};

}  // namespace

class SingletonTest : public testing_support::RuntimeTest {};

TEST_F(SingletonTest, WithNoActiveObjectInstanceIsEmptyAndSearchesAgainUntilOneExists) {
  SceneObject* holder = nullptr;
  start([&](World& world) {
    holder = &world.createObject("holder");
    holder->setActive(false);
    holder->addComponent<Registry>(1);
  });
  EXPECT_EQ(Registry::Instance(), nullptr);
  // This call follows a search that found nothing; neither empty result may stop a later call from
  // finding the holder.
  EXPECT_EQ(Registry::Instance(), nullptr);
  holder->setActive(true);
  ASSERT_NE(Registry::Instance(), nullptr);
  EXPECT_EQ(Registry::Instance()->id, 1);
}

TEST_F(SingletonTest, AfterASceneChangeInstanceIsTheNewScenesObject) {
  start({{"Old", [](World& world) { world.createObject("old").addComponent<Registry>(1); }},
         {"New", [](World& world) { world.createObject("new").addComponent<Registry>(2); }}});
  ASSERT_EQ(Registry::Instance()->id, 1);
  runtime().scenes().loadScene(1);
  EXPECT_EQ(Registry::Instance()->id, 1) << "the switch waits for the end of the frame";
  stepFrames(1);
  ASSERT_NE(Registry::Instance(), nullptr);
  EXPECT_EQ(Registry::Instance()->id, 2);
}

TEST_F(SingletonTest, DestroyingAnyInstanceEmptiesTheKeptOneSoTheNextAccessSearchesAgain) {
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  start([&](World& world) {
    first = &world.createObject("first");
    first->addComponent<Registry>(1);
    second = &world.createObject("second");
    second->addComponent<Registry>(2);
    world.createObject("third").addComponent<Registry>(3);
  });
  ASSERT_EQ(Registry::Instance()->id, 1);
  first->setActive(false);
  // Hiding the kept instance triggers no new search, so an inactive one is still returned.
  EXPECT_EQ(Registry::Instance()->id, 1) << "kept while no instance is destroyed";
  // Destroys an instance that is not the kept one. That alone forces the new search, which passes
  // over hidden 1 and destroyed 2 to reach 3.
  runtime().world().destroy(*second);
  stepFrames(1);
  ASSERT_NE(Registry::Instance(), nullptr);
  EXPECT_EQ(Registry::Instance()->id, 3) << "the search finds the first active one left";
}

TEST_F(SingletonTest, AKeptInstanceIsNeverReturnedOnceDestroyed) {
  SceneObject* only = nullptr;
  start([&](World& world) {
    only = &world.createObject("only");
    only->addComponent<Registry>(1);
  });
  ASSERT_NE(Registry::Instance(), nullptr);
  runtime().world().destroy(*only);
  stepFrames(1);
  EXPECT_EQ(Registry::Instance(), nullptr);
}
