/*
 * Turns touch state into script lines, and cuts a finished turn out of a match's trace lines for
 * sending. Counting hand-overs and cutting a turn use the same test on a line, so the count that
 * says a turn has ended also finds where it starts.
 */
#include "app/FriendTurn.h"

#include <algorithm>
#include <utility>

namespace app {

void writeFingers(const engine::Input& input, std::uint64_t frame, std::string& into) {
  for (int index = 0; index < input.touchCount(); ++index) {
    const engine::Touch& touch = input.touch(index);
    headless::ScriptedEvent event{frame, engine::InputEvent::Kind::FingerMove, touch.position, touch.fingerId};
    if (touch.phase == engine::TouchPhase::Began) event.kind = engine::InputEvent::Kind::FingerDown;
    if (touch.phase == engine::TouchPhase::Ended) {
      // A finger that goes down and up within one frame shows only as Ended. Its down line is
      // written first, or the script would lift a finger that never pressed.
      if (input.pointerPressed()) {
        event.kind = engine::InputEvent::Kind::FingerDown;
        into += headless::formatEvent(event) + "\n";
      }
      event.kind = engine::InputEvent::Kind::FingerUp;
    }
    if (touch.phase != engine::TouchPhase::Stationary) into += headless::formatEvent(event) + "\n";
  }
}

int handOvers(const std::vector<MatchLine>& lines) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const MatchLine& line) { return handsOver(line.detail); }));
}

std::optional<online::FriendTurnInput> thrownTurn(const std::vector<MatchLine>& lines, int turn, std::string input) {
  online::FriendTurnInput sent{turn, 0, std::move(input), {}};
  int seen = 0;
  for (const MatchLine& line : lines) {
    // For turn 2, lines are kept once two hand-overs have passed. The third is kept too, as the
    // push comes before the count, and its frame becomes `frames`.
    if (seen == turn) sent.lines.push_back(line.detail);
    if (handsOver(line.detail) && ++seen > turn) {
      sent.frames = static_cast<std::int64_t>(line.frame);
      return sent;
    }
  }
  return std::nullopt;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

}  // namespace app
