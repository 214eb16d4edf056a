/*
 * Keeps the cup positions of the level and the record of which cups are down, and answers aiming,
 * landing and item questions from them. A cup is known by its index, which is both its place in
 * listNumberSet and its child number in the active group. The completed lists are named after the
 * side that scored, so listEnemyCompleted holds the player's lost cups. Check must run before
 * CheckItemInCup, which relies on the point it stored.
 */
#include "game/match/ListPointController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/match/ItemsControl.h"
#include "game/match/PagePlayController.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"

namespace game {
namespace {

// An item stays at its cup's depth, where the perspective camera draws it
// over the cup; its sorting order keeps it in front.
constexpr engine::Vec3 kItemOffset{0, 0, 0};

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void ListPointController::onStart() {
  listNumberSet.clear();
  listRandomPoint.clear();
  listEnemyCompleted.clear();
  listPlayerCompleted.clear();
  listPointItems.clear();
  if (!ModelControl::dataLevel) return;  // the match controller leaves for the menu
  numberPoint = ModelControl::dataLevel->GetAmountCup();
  SetUpData();
}

void ListPointController::SetUpData() {
  const std::string groupName = std::to_string(numberPoint);
  for (int i = 0; i < listPointPlayer->childCount(); ++i) {
    // Groups are named by their cup count, so a level with 6 cups uses the group called "6".
    // Positions are read once here, and later lookups expect the cups to stay put.
    engine::SceneObject& group = *listPointPlayer->child(i);
    const bool inUse = group.name() == groupName;
    group.setActive(inUse);
    if (!inUse) continue;
    ListItemsRandom = group;
    for (int j = 0; j < group.childCount(); ++j) listNumberSet.push_back(group.child(j)->position());
  }
  for (int i = 0; i < listRandomPointEnemy->childCount(); ++i)
    listRandomPoint.push_back(listRandomPointEnemy->child(i)->position());
  PagePlayController::Instance()->ResetItemsInGame(ModelControl::dataLevel->GetAmountCup(), 0);
}

// The first cup in child order wins where boxes overlap. A miss leaves tagetItems at the last cup
// found.
int ListPointController::Check(engine::Vec3 pos) {
  for (std::size_t i = 0; i < listNumberSet.size(); ++i) {
    if (CheckCollider(listNumberSet[i], pos)) {
      tagetItems = listNumberSet[i];
      return static_cast<int>(i);
    }
  }
  return kNoCup;
}

// Depth is ignored. An offset of 0.22 by 0.1 hits while LevelRun is below 3 but misses from 3 on,
// where the box is smaller.
bool ListPointController::CheckCollider(engine::Vec3 pos, engine::Vec3 posCheck) const {
  const float dx = std::abs(pos.x - posCheck.x);
  const float dy = std::abs(pos.y - posCheck.y);
  return (ModelControl::LevelRun < 3 && dx <= 0.23f && dy <= 0.2f) || (dx <= 0.21f && dy <= 0.15f);
}

bool ListPointController::CheckCupEnemyActive(int value) const { return !contains(listPlayerCompleted, value); }

bool ListPointController::CheckCupPlayerActive(int value) const { return !contains(listEnemyCompleted, value); }

engine::Vec3 ListPointController::getPointCupPlayerByIndex(int index) const {
  if (index >= 0 && index < static_cast<int>(listNumberSet.size()))
    return listNumberSet[static_cast<std::size_t>(index)];
  // An index outside the rack stands for a miss and gets a random point from the other list.
  const int drawn = runtime().random().range(0, static_cast<int>(listRandomPoint.size()));
  return listRandomPoint[static_cast<std::size_t>(drawn)];
}

int ListPointController::GetIndexTargetEnemy(int count) const {
  std::vector<int> standing;
  for (int i = 0; i < count; ++i)
    if (CheckCupPlayerActive(i)) standing.push_back(i);
  if (standing.empty()) return 0;
  // The draw leaves out the last standing cup while two or more stand.
  const int drawn = runtime().random().range(0, static_cast<int>(standing.size()) - 1);
  // With cups 0, 2 and 5 standing, the draw is 0 or 1 and gives cup 0 or 2.
  return standing[static_cast<std::size_t>(drawn)];
}

// Only the record changes here; showing the cup again is left to the caller, who gets its index,
// or kNoCup when none is down.
int ListPointController::ReplayActiveOneCupPlayer(int /*value*/) {
  if (listEnemyCompleted.empty()) return kNoCup;
  const int drawn = runtime().random().range(0, static_cast<int>(listEnemyCompleted.size()));
  const int cup = listEnemyCompleted[static_cast<std::size_t>(drawn)];
  std::erase(listEnemyCompleted, cup);
  return cup;
}

// Repeated draws add nothing and the loop tries again, so values must not exceed the number of
// cups or it would never end.
void ListPointController::CreatePointItems(int values) {
  while (true) {
    // Drawn before the count is checked, so the last draw goes unused.
    const int drawn = runtime().random().range(0, static_cast<int>(listNumberSet.size()));
    if (static_cast<int>(listPointItems.size()) >= values) return;
    AddPointItems(drawn, values);
  }
}

void ListPointController::AddPointItems(int ran, int values) {
  if (contains(listPointItems, ran)) return;
  listPointItems.push_back(ran);
  ItemsControl* item = CreateController::Instance()->createItem(kItemOffset, ListItemsRandom->child(ran));
  PagePlayController::Instance()->AddListItems(item, values);
  engine::Log::debug("created" + std::to_string(ran));
}

bool ListPointController::CheckItemInCup(int index) {
  engine::Log::debug("index item " + std::to_string(index));
  // The exact comparison works because tagetItems was copied from these same positions. If none
  // matches, the index passed in stands.
  for (int i = 0; i < ListItemsRandom->childCount(); ++i)
    if (ListItemsRandom->child(i)->position() == tagetItems) index = i;
  const auto hidden = std::find(listPointItems.begin(), listPointItems.end(), index);
  if (hidden == listPointItems.end()) return false;
  // The item has to be the cup's first child to be found here.
  auto* item = ListItemsRandom->child(index)->child(0)->getComponent<ItemsControl>();
  engine::Log::debug("ShowItem");
  item->ShowItemByType(item->GetTypeItem());
  // Removing the entry lets each hidden item be revealed only once.
  listPointItems.erase(hidden);
  return true;
}

}  // namespace game
