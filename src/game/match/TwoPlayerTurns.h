// A match of two people on one device. Both throw from the bottom seat:
// between turns the table turns, so the thrower's rack and gauge are at the
// bottom and the other player sits at the top. Each side's drinks, combo,
// points and a pending Glasses wait here while the other side throws.
#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/Singleton.h"

namespace game {

class TurnCard;
class UITwoPlayerResult;

class TwoPlayerTurns : public engine::Singleton<TwoPlayerTurns> {
 public:
  static constexpr int kSides = 2;

  engine::Ref<TurnCard> Card;
  engine::Ref<UITwoPlayerResult> Result;

  // Null in a single-player match, without a look through the scene.
  static TwoPlayerTurns* Running();
  // How the trace names a side: "One" or "Two".
  static const char* SideName(int side);

  int Thrower() const { return thrower_; }
  bool WaitingForTap() const;
  // The thrower's, as the "ControlMode" preference: 1 swipe arrow, 2 aim bars.
  int ControlMode() const;

  // The match's first turn, side one's.
  void Begin();
  // The thrower hit: the player at the top drinks.
  void OtherDrinks();
  // The thrower's turn is over: the table turns to the other side.
  void EndTurn();
  // The clock ran out: the side that drank less wins.
  void TimeOut();

 private:
  struct Side {
    int drinks = 0;
    int combo = 0;
    float points = 0;
    bool blindNext = false;  // found the Glasses: their next throw is blind
  };

  int other() const { return 1 - thrower_; }
  const std::string& name(int side) const;
  float gauge(int side) const;
  void keepThrower();
  void showSides();
  void offerTurn();
  void knockOut();
  // `winner` -1: a draw.
  void finish(int winner);

  std::array<Side, kSides> sides_{};
  int thrower_ = 0;
};

}  // namespace game
