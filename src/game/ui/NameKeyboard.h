// A keyboard of the game's own for a player's name: letter keys, a space and
// a delete key, all taps, so it works by touch alike on every device and a
// replay types the same name again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;

class NameKeyboard : public engine::ComponentOf<NameKeyboard> {
 public:
  static constexpr std::size_t kLongestName = 16;
  static constexpr char kSpace = ' ';
  static constexpr char kDelete = '\b';

  engine::Ref<engine::TextLabel> Typed;
  // Each key and what it types.
  std::vector<std::pair<engine::Ref<UIButton>, char>> Keys;
  engine::Ref<UIButton> BtnDone;

  // Opens on an empty name; Done hands the typed one to `done`, or the old
  // one when nothing was typed.
  void Open(std::string current, std::function<void(const std::string&)> done);
  void Type(char key);
  void Done();

 protected:
  void onStart() override;

 private:
  std::string old_;
  std::string typed_;
  std::function<void(const std::string&)> done_;
};

}  // namespace game
