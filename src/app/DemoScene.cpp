#include "app/DemoScene.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace app {
namespace {

class DemoTicker : public engine::ComponentOf<DemoTicker> {
 protected:
  void onStart() override { startSequence(Tick()); }

  void onUpdate() override {
    const engine::Input& input = runtime().input();
    if (input.pointerReleased()) {
      const engine::Vec2 at = input.pointerPosition();
      engine::Log::write("released at " + std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)));
    }
    if (input.keyPressed(engine::Key::Space)) engine::Log::write("space");
    if (input.keyPressed(engine::Key::Escape)) runtime().application().quit();
  }

 private:
  engine::Sequence Tick() {
    for (int tick = 1;; ++tick) {
      co_await engine::Wait{1.0f};
      engine::Log::write("tick " + std::to_string(tick) + " draw " +
                         std::to_string(runtime().random().range(0, 100)));
    }
  }
};

}  // namespace

void buildDemoScene(engine::World& world) {
  engine::SceneObject& ticker = world.createObject("Ticker");
  ticker.addComponent<DemoTicker>();
}

}  // namespace app
