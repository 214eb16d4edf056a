/*
 * Clears away the active board or notice, if one is found, before building the new one in the
 * current world, so that two of a kind do not pile up.
 */
#include "game/services/InGameServiceScreens.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/scenes/ServiceScreens.h"
#include "game/ui/UIServiceBoard.h"
#include "game/ui/UIServiceNotice.h"

namespace game {

void InGameServiceScreens::showTable(const engine::ServiceTable& table) {
  engine::World& world = engine::Runtime::current().world();
  // A board closes through its own OnClose, whereas a notice's object is destroyed directly.
  if (auto* open = world.findFirstActive<UIServiceBoard>()) open->OnClose();
  buildServiceBoard(world, table);
}

void InGameServiceScreens::showNotice(const std::string& text) {
  engine::World& world = engine::Runtime::current().world();
  if (auto* shown = world.findFirstActive<UIServiceNotice>()) world.destroy(shown->object());
  buildServiceNotice(world, text);
}

}  // namespace game
