// The rack controller: the target points of the opponent's cups, the miss
// points, the landing test, the lists of cups taken on each side, the
// opponent's choice among the player's standing cups, the restore of a lost
// player cup, and the items hidden under the opponent's cups.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Vec.h"
#include "game/model/CupIndex.h"

namespace game {

class ListPointController : public engine::Singleton<ListPointController> {
 public:
  engine::ObjectRef listPointPlayer;          // point groups "6", "10", "15"
  engine::ObjectRef listRandomPointEnemy;     // the miss points
  int numberPoint = 0;                        // the level's cup count; names the point group in use
  engine::ObjectRef ListItemsRandom;          // the point group in use
  std::vector<engine::Vec3> listNumberSet;    // target points; index = cup index
  std::vector<engine::Vec3> listRandomPoint;  // miss points
  std::vector<int> listEnemyCompleted;        // the player's cups hit by the opponent, in hit order
  std::vector<int> listPlayerCompleted;       // the opponent's cups hit by the player, in hit order
  std::vector<int> listPointItems;            // target points still hiding an item
  engine::Vec3 tagetItems;                    // target point matched by the last landing test

  void SetUpData();

  // The first cup whose hit box holds `pos`, or kNoCup; standing or not.
  int Check(engine::Vec3 pos);
  // Half-widths 0.23 x 0.2 at levels 1 and 2, 0.21 x 0.15 from level 3;
  // inclusive, depth ignored.
  bool CheckCollider(engine::Vec3 pos, engine::Vec3 posCheck) const;

  void AddListPlayerCompleted(int value) { listPlayerCompleted.push_back(value); }
  bool CheckCupEnemyActive(int value) const;
  void AddListCompleted(int value) { listEnemyCompleted.push_back(value); }
  bool CheckCupPlayerActive(int value) const;

  // The target point of a cup, or a random miss point for any other index.
  engine::Vec3 getPointCupPlayerByIndex(int index) const;
  // One of the player's standing cups among 0 to count - 1, drawn over all
  // but the last of them; 0 when none stands.
  int GetIndexTargetEnemy(int count) const;
  // Takes a random lost player cup off the opponent's list and returns it,
  // or kNoCup when none is lost. The argument is not used.
  int ReplayActiveOneCupPlayer(int value);

  // Hides items under `values` distinct target points drawn at random.
  void CreatePointItems(int values);
  // Hides an item under target point `ran` unless one is there already.
  void AddPointItems(int ran, int values);
  // Reveals the item at the target point of the last landing test, if it
  // still hides one; true when it did.
  bool CheckItemInCup(int index);

 protected:
  void onStart() override;
};

}  // namespace game
