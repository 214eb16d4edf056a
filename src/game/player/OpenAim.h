// What a player model sees of the aim it may play now.
#pragma once

namespace game {

class ControlGame;

// The aim bars while they wait for a press that counts, or null.
ControlGame* openAimBars();
// The swipe arrow while it takes a throw.
bool swipeAimOpen();
// Two players: the card before a side's turn, waiting for the tap that goes on.
bool turnCardWaiting();

}  // namespace game
