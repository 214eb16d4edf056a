// The match controller of the play scene: prepares the match, runs the match
// clock, holds whose throw it is, picks the rack set in use, shows the cover
// of a handicapped throw and resolves every landing: cups, score, the camera
// zoom on the opponent's drink and the hand-over to the next throw.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/TextLabel.h"
#include "game/model/Enumerations.h"

namespace game {

class EnemyController;
class ItemsControl;
class PlayerController;
class UIGameLoseController;
class UIGameWinController;
class UIPlayViewController;

class PagePlayController : public engine::Singleton<PagePlayController> {
 public:
  engine::Ref<engine::TextLabel> timeRun;  // seconds left
  engine::Ref<engine::TextLabel> Score;    // run total plus this match's points
  engine::Ref<engine::TextLabel> level;    // the opponent's name
  engine::ObjectRef ListCupContent;        // the rack sets for 6, 10 and 15 cups
  engine::ObjectRef Cover;
  engine::Ref<PlayerController> Player;
  engine::Ref<EnemyController> Enemy;
  float RoundScore = 0;                  // points won in this match
  std::vector<ItemsType> ListItemsType;  // item types placed in this match
  int timeRunCurrent = 500;              // seconds left on the match clock
  engine::Ref<UIPlayViewController> uiPlayViewController;
  engine::Ref<UIGameWinController> UIGameWin;    // hidden until a win
  engine::Ref<UIGameLoseController> UIGameLose;  // hidden until a loss

  void ResetDataLevel();
  void UpdateTimeRuning(int time);
  // Stops the match clock for good: it neither ticks nor times out again.
  void StopTimeRuning() { clockRunning_ = false; }

  TurnType GetTurn() const { return turnType; }
  // Only stores the turn; it starts no throw.
  void ChangeTurn(TurnType type) { turnType = type; }

  void OnShowScreenCover();
  void OnHoldCover();

  // Picks the rack set for the level's cup count and asks for its items.
  void ResetItemsInGame(int amountCup, int indexContentCup);
  void CreateItems(int number);
  // Dresses a placed item with a type not yet placed in this match.
  void AddListItems(ItemsControl* item, int maxItems);
  // True when no item of this type is placed yet.
  bool CheckListItems(ItemsType type) const;
  // Stands one of the player's lost cups, drawn at random, back up.
  void OneMoreCupPlayer();
  // Two players: the racks change places, so the next thrower's is at the bottom.
  void TurnTable();

  // A landing: a cup index of the opponent's rack or the no-cup index.
  void CatchBall(int indextCheck);
  // Resolves the outcome the opponent chose before his throw.
  void Notification(EnemyThrowingState throwingState, int indexHit);
  engine::Sequence FadeOutCameraAndMovePosition(int indexCheck);
  engine::Sequence FadeInCameraAndMove(int index);

  void SetScore();
  // The award of the combo-th hit in a row: 100, then doubling.
  int GetscoreBonus(int combo);
  // Counts the total label up by scoreplus in 20 steps 0.05 s apart;
  // RoundScore takes the points at the last step. `time` is not read.
  engine::Sequence CountUpScore(int scoreplus, engine::Ref<engine::TextLabel> label, float time, int count,
                                float scorecount);

  // Banks the match's points, keeps the high score, reports it, adds the
  // win bonus and opens the screen of the result.
  void EndGame(GameFinish state);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  engine::Sequence TimeRuning();
  // The thrower's turn is over: the opponent throws, or with two players the
  // table turns to the other side.
  void HandOver();

  engine::ObjectRef LisCupEnemy;   // child i is the opponent's cup i
  engine::ObjectRef LisCupPlayer;  // child i is the player's cup i
  TurnType turnType = TurnType::Player;
  bool clockRunning_ = true;
};

}  // namespace game
