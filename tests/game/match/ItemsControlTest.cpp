/*
 * Throws real balls in a running match and checks what the items hidden under cups do to the turn,
 * the drinks, the lost cups and the screen cover. A typical test starts a match, retypes the item
 * under an occupied cup, throws at that cup and steps game time to the moment the effect is due.
 * The throw helpers return at the landing sound, so the waits after them count from the landing.
 * The item list, both sides' gauges and the static ModelControl state belong to the current match,
 * so a match must be started before the helpers are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/Sprite.h"
#include "engine/UiImage.h"
#include "game/flight/ThrowTest.h"
#include "game/match/ItemsControl.h"
#include "game/model/ModelControl.h"

using engine::SceneObject;
using game::DifficultyLevel;
using game::ItemsControl;
using game::ItemsType;
using game::ModelControl;
using game::TurnType;

// Real flights on the play scene; the item under a chosen cup is given the
// type a test needs.
class ItemsControlTest : public game_testing::ThrowTest {
 protected:
  ItemsControl* itemAt(int cup) {
    // Children of ListItemsRandom are indexed by cup, and an item sits as the first child of its
    // point. A point without a child gives null, so callers pass a cup taken from listPointItems
    // or check the result.
    SceneObject& point = *racks().ListItemsRandom->child(cup);
    return point.childCount() > 0 ? point.child(0)->getComponent<ItemsControl>() : nullptr;
  }
  // Needs a non-empty list. A revealed item's cup leaves the list, so a later call can name
  // another cup.
  int cupWithItem() { return racks().listPointItems.front(); }
  int cupWithoutItem() {
    int cup = 0;
    while (std::ranges::find(racks().listPointItems, cup) != racks().listPointItems.end()) ++cup;
    return cup;
  }
  // Hides an item of `type` under a cup that holds one.
  int cupHiding(ItemsType type) {
    const int cup = cupWithItem();
    itemAt(cup)->SetupData(static_cast<int>(type), type);
    return cup;
  }

  int landings() const { return countEvents("sound", "nem_bong"); }
  void playerThrowsAt(int cup) {
    // Counted before the throw, so that the sound of an earlier landing cannot end the wait. A
    // failed ASSERT here leaves only this helper; the calling test carries on.
    const int before = landings();
    player().ThrowBall(racks().listNumberSet[static_cast<std::size_t>(cup)]);
    ASSERT_TRUE(stepUntil([&] { return landings() > before; }, 3.0));
  }
  void playerMisses() {
    const int before = landings();
    player().ThrowBall(racks().listRandomPoint[0]);
    ASSERT_TRUE(stepUntil([&] { return landings() > before; }, 3.0));
  }
  // From a hit's landing past the zoom and the hand-over.
  void pastTheZoom() { stepSeconds(5.5); }
  // Until the player's next throw set-up, after whatever the opponent does.
  bool untilPlayersSetUp(double seconds) {
    // Remembers the ball in hand at the call, if there is one, so the wait ends at a different
    // ball and not at the one just thrown. With no ball at the start, the first one to appear ends
    // it.
    engine::ObjectRef thrown;
    if (SceneObject* ball = player().ballController.object()) thrown = *ball;
    return stepUntil([&] { return player().ballController && player().ballController.object() != thrown.get(); },
                     seconds);
  }
  // The player has lost these cups to the opponent and drunk for each.
  void playerLost(std::initializer_list<int> cups) {
    for (int cup : cups) {
      racks().AddListCompleted(cup);
      playerCup(cup).setActive(false);
      // One drink fills the gauge by one cup's share. On a 10-cup rack, losing two cups leaves the
      // gauge at 0.2 and the drink count at 2, with the image and the toxics value kept in step.
      const float step = 1.0f / static_cast<float>(ModelControl::dataLevel->GetAmountCup());
      ++player().numberBeerDrink;
      player().ImgToxic->fillAmount += step;
      player().toxics += step;
    }
  }
};

TEST_F(ItemsControlTest, EachRackSizeHidesItsCountOfItemsOfDistinctTypesOnDistinctCups) {
  const struct {
    int level;
    std::size_t items;
  } cases[] = {{1, 2}, {3, 3}, {5, 4}};  // 6, 10 and 15 cups at Easy
  // Indexed by the numeric value of the item type, so the order here must follow ItemsType.
  const char* sprites[] = {"Item_OneMoreShot", "Item_OneTurnHandicap", "Item_SoberUp", "Item_SpikedCup"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startMatch(DifficultyLevel::Easy, c.level);
    const std::set<int> cups(racks().listPointItems.begin(), racks().listPointItems.end());
    const std::set<ItemsType> types(match().ListItemsType.begin(), match().ListItemsType.end());
    // The sets drop duplicates, so their sizes match the count only if cups and types are
    // distinct. The list's own size is checked as well, since a repeated cup would vanish in the
    // set.
    EXPECT_EQ(cups.size(), c.items);
    EXPECT_EQ(types.size(), c.items);
    EXPECT_EQ(racks().listPointItems.size(), c.items);
    EXPECT_FALSE(types.contains(ItemsType::None));
    for (int cup : cups) {
      const ItemsControl* item = itemAt(cup);
      ASSERT_NE(item, nullptr);
      EXPECT_FALSE(item->object().activeSelf()) << "hidden until revealed";
      EXPECT_TRUE(types.contains(item->GetTypeItem()));
      ASSERT_TRUE(item->itemRenderer->sprite);
      EXPECT_EQ(item->itemRenderer->sprite->file.stem(), sprites[static_cast<int>(item->GetTypeItem())]);
    }
    EXPECT_EQ(ModelControl::BonusItem, ItemsType::None);
  }
}

TEST_F(ItemsControlTest, OnlyThePlayersHitOnItsCupRevealsAnItemWhichFadesInAndOutAndIsGone) {
  startMatch(DifficultyLevel::Easy, 3);
  const int cup = cupHiding(ItemsType::SpikedCup);
  ItemsControl& item = *itemAt(cup);
  // Held separately because the item is destroyed during the test: this reference can still be
  // asked afterwards, while `item` must not be touched once the fade-out is over.
  const engine::ObjectRef itemObject = item.object();

  playerThrowsAt(cupWithoutItem());
  stepSeconds(0.3);
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::None) << "a cup without an item reveals nothing";
  EXPECT_EQ(racks().listPointItems.size(), 3u);
  ASSERT_TRUE(untilPlayersSetUp(15.0));

  playerThrowsAt(cup);
  // The reveal falls between 0.2 and 0.3 seconds after the landing, so the two short steps check
  // just before it and just after it, while the alpha is still below 0.2.
  stepSeconds(0.2);
  EXPECT_FALSE(itemObject->activeSelf());
  stepSeconds(0.1);
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::SpikedCup);
  EXPECT_TRUE(itemObject->activeSelf());
  EXPECT_EQ(std::ranges::find(racks().listPointItems, cup), racks().listPointItems.end());
  EXPECT_GT(item.itemRenderer->color.a, 0.0f);
  EXPECT_LT(item.itemRenderer->color.a, 0.2f) << "fading in";
  stepSeconds(1.0);
  EXPECT_GE(item.itemRenderer->color.a, 0.9f) << "held";
  stepSeconds(1.5);
  EXPECT_FALSE(itemObject) << "gone after the fade-out";
}

TEST_F(ItemsControlTest, TheOpponentsHitOnAPlayerCupUnderAnItemsIndexRevealsNothing) {
  startMatch(DifficultyLevel::Easy, 3);
  const int cup = cupWithItem();
  playerMisses();
  stepSeconds(0.5);
  // Reports the hit directly, so the result does not depend on where the opponent aims. The index
  // is that of a cup with an item on the other rack, and must not be looked up there.
  match().Notification(game::EnemyThrowingState::Hit, cup);
  ASSERT_TRUE(untilPlayersSetUp(5.0));
  EXPECT_FALSE(itemAt(cup)->object().activeSelf());
  EXPECT_NE(std::ranges::find(racks().listPointItems, cup), racks().listPointItems.end());
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::None);
}

TEST_F(ItemsControlTest, OneMoreShotGivesThePlayerTheNextThrowAndNoMore) {
  startMatch(DifficultyLevel::Easy, 3);
  playerThrowsAt(cupHiding(ItemsType::OneMoreShot));
  pastTheZoom();
  EXPECT_EQ(match().GetTurn(), TurnType::Player);
  EXPECT_TRUE(player().ballController) << "a fresh ball for the second throw";
  // The extra throw misses, so nothing but the spent item decides who comes next.
  playerMisses();
  stepSeconds(1.0);
  EXPECT_EQ(match().GetTurn(), TurnType::Enemy) << "the third throw is the opponent's";
}

TEST_F(ItemsControlTest, SpikedCupMakesTheOpponentsDrinkCountDouble) {
  const struct {
    ItemsType item;
    float drinks;
  } cases[] = {{ItemsType::None, 1}, {ItemsType::SpikedCup, 2}};
  // The expected gauge is an absolute value counted from empty, so each row starts a new match.
  // The row without an item gives the single-drink baseline; with a rate of 10 the two rows would
  // expect 0.1 and 0.2.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.item));
    startMatch(DifficultyLevel::Easy, 3);
    playerThrowsAt(c.item == ItemsType::None ? cupWithoutItem() : cupHiding(c.item));
    pastTheZoom();
    EXPECT_FLOAT_EQ(enemy().toxics, c.drinks / static_cast<float>(ModelControl::dataLevel->GetDruckRate()));
  }
}

TEST_F(ItemsControlTest, SoberUpPutsOneOfThePlayersLostCupsBackAndLowersTheGaugeAStep) {
  startMatch(DifficultyLevel::Easy, 3);
  const float step = 1.0f / 10;
  playerLost({1, 3});
  playerThrowsAt(cupHiding(ItemsType::SoberUp));
  stepSeconds(0.3);
  EXPECT_EQ(racks().listEnemyCompleted.size(), 1u);
  // Either lost cup may come back, so the restored one is worked out from the entry that is left:
  // if 1 remains, 3 was restored. The gauge goes from 0.2 to 0.1 and the drinks from 2 to 1.
  const int back = racks().listEnemyCompleted.front() == 1 ? 3 : 1;
  EXPECT_TRUE(playerCup(back).activeSelf());
  EXPECT_FALSE(playerCup(racks().listEnemyCompleted.front()).activeSelf());
  EXPECT_NEAR(player().ImgToxic->fillAmount, step, 1e-6);
  EXPECT_EQ(player().numberBeerDrink, 1);
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::None);
}

TEST_F(ItemsControlTest, SoberUpOnAnEmptyGaugeWaitsAndTheOpponentsNextHitPutsTheLostCupBack) {
  startMatch(DifficultyLevel::Easy, 3);
  playerThrowsAt(cupHiding(ItemsType::SoberUp));
  stepSeconds(0.3);
  EXPECT_EQ(player().ImgToxic->fillAmount, 0.0f);
  EXPECT_EQ(player().numberBeerDrink, 0);
  // With nothing to sober up from, the item stays pending in BonusItem instead of being used up.
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::SoberUp);

  stepSeconds(1.0);  // before the zoom: the opponent's hit on cup 2 now
  match().Notification(game::EnemyThrowingState::Hit, 2);
  stepSeconds(2.5);  // past the drink's gauge step
  EXPECT_TRUE(playerCup(2).activeSelf()) << "the only lost cup comes back";
  EXPECT_TRUE(racks().listEnemyCompleted.empty());
  // The pending item gives back the cup but does not cancel the drink: the gauge ends one step up,
  // at 0.1, and not at 0.
  EXPECT_NEAR(player().ImgToxic->fillAmount, 1.0f / 10, 1e-6) << "the drink still counts";
  EXPECT_EQ(player().numberBeerDrink, 1);
  EXPECT_EQ(ModelControl::BonusItem, ItemsType::None);
}

TEST_F(ItemsControlTest, GlassesCoverThePlayersNextThrowOnlyUntilItLands) {
  startMatch(DifficultyLevel::Easy, 3);
  playerThrowsAt(cupHiding(ItemsType::Glasses));
  // Checked at the landing itself, before the item has been revealed.
  EXPECT_FALSE(match().Cover->activeSelf());
  pastTheZoom();
  EXPECT_EQ(match().GetTurn(), TurnType::Enemy);
  ASSERT_TRUE(untilPlayersSetUp(10.0));
  EXPECT_TRUE(match().Cover->activeSelf()) << "shown at the next throw set-up";
  playerMisses();
  EXPECT_FALSE(match().Cover->activeSelf()) << "gone at the landing";
  ASSERT_TRUE(untilPlayersSetUp(10.0));
  EXPECT_FALSE(match().Cover->activeSelf()) << "not at later throws";
}
