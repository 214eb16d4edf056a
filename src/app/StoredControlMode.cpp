/*
 * Writes its control mode into ModelControl when started, then destroys its own object.
 */
#include "app/StoredControlMode.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/model/ModelControl.h"

namespace app {

void StoredControlMode::onStart() {
  game::ModelControl::SetControlMode(controlMode_);
  object().world().destroy(object());
}

}  // namespace app
