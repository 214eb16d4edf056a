// A power-up item, hidden under one of the opponent's target points until a
// hit reveals it; the reveal fades it in and out at the cup.
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "game/model/Enumerations.h"

namespace game {

class ItemsControl : public engine::ComponentOf<ItemsControl> {
 public:
  engine::Ref<engine::SpriteRenderer> itemRenderer;
  ItemsType itemsType = ItemsType::None;
  // By the numeric value of ItemsType.
  std::array<const char*, 4> spriteName{"Item_OneMoreShot", "Item_OneTurnHandicap", "Item_SoberUp", "Item_SpikedCup"};

  // The picture of the item of that numeric ItemsType.
  std::shared_ptr<const engine::Sprite> LoadSprite(int indextSprite) const;
  // Hides the item and dresses it as `type`.
  void SetupData(int indextSprite, ItemsType type);
  ItemsType GetTypeItem() const { return itemsType; }
  // Makes `type` the bonus in effect and shows the item when it is this one.
  void ShowItemByType(ItemsType type);
  void OnShowItem();
  void ResetColor();
  engine::Sequence AnimationFadeInFadeOut();
  void OnHold();
  void Notification(ItemsType type);

 private:
  void applyAlpha(float alpha);
};

}  // namespace game
