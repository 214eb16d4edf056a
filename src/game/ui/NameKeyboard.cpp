#include "game/ui/NameKeyboard.h"

#include <cctype>
#include <utility>

#include "engine/SceneObject.h"
#include "game/ui/UIButton.h"

namespace game {

void NameKeyboard::onStart() {
  for (auto& [button, key] : Keys) button->SetUpEvent([this, typed = key] { Type(typed); });
  BtnDone->SetUpEvent([this] { Done(); });
}

void NameKeyboard::Open(std::string current, std::function<void(const std::string&)> done) {
  old_ = std::move(current);
  typed_.clear();
  done_ = std::move(done);
  Typed->setText("");
  object().setActive(true);
}

void NameKeyboard::Type(char key) {
  if (key == kDelete) {
    if (!typed_.empty()) typed_.pop_back();
  } else if (typed_.size() < kLongestName && !(key == kSpace && (typed_.empty() || typed_.back() == kSpace))) {
    // A name starts with a capital, as a phone's keyboard would give it.
    const bool capital = typed_.empty() || typed_.back() == kSpace;
    typed_ += capital ? key : static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
  }
  Typed->setText(typed_);
}

void NameKeyboard::Done() {
  // A trailing space is no part of the name.
  while (!typed_.empty() && typed_.back() == kSpace) typed_.pop_back();
  object().setActive(false);
  if (done_) std::exchange(done_, nullptr)(typed_.empty() ? old_ : typed_);
}

}  // namespace game
