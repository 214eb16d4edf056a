// The loading scene's progress bar: it fills over the scene's wait, so the
// next scene opens as it reaches the end.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UiImage.h"

namespace game {

class LoadingBar : public engine::ComponentOf<LoadingBar> {
 public:
  engine::Ref<engine::UiImage> Fill;

 protected:
  void onUpdate() override;

 private:
  float elapsed_ = 0;
};

}  // namespace game
