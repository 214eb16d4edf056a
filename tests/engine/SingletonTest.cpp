#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;

namespace {

class Registry : public engine::Singleton<Registry> {
 public:
  explicit Registry(int id) : id(id) {}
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

TEST_F(SingletonTest, DestroyingASecondObjectEmptiesTheKeptOneAndTheNextAccessFindsTheFirstAgain) {
  SceneObject* second = nullptr;
  start([&](World& world) {
    world.createObject("first").addComponent<Registry>(1);
    second = &world.createObject("second");
    second->addComponent<Registry>(2);
  });
  Registry* kept = Registry::Instance();
  ASSERT_EQ(kept->id, 1);
  runtime().world().destroy(*second);
  stepFrames(1);
  EXPECT_EQ(Registry::Instance(), kept);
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
