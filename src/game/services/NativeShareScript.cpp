#include "game/services/NativeShareScript.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace game {

engine::Sequence NativeShareScript::TakeSSAndShare() {
  co_await engine::EndOfFrame{};
  engine::Trace::emit("service", "TakeSSAndShare");
  engine::Log::write("screenshot share requested");
}

}  // namespace game
