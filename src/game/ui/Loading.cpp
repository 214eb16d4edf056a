/*
 * Carries a scene change across the swap of scenes: SwitchScene parks the target in the static
 * ModelControl::NextScene, and the component that starts in the loading scene reads it there,
 * waits, and loads it by name.
 */
#include "game/ui/Loading.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/model/ModelControl.h"

namespace game {

void Loading::SwitchScene(Scene next) {
  ModelControl::NextScene = next;
  engine::Runtime::current().scenes().loadScene(static_cast<int>(Scene::Loading));
}

bool Loading::StartMatch() {
  if (!ModelControl::LoadDataLevel()) return false;
  // A true answer means the match is being opened elsewhere, so no switch follows; both outcomes
  // count as started.
  if (!engine::Runtime::current().gameServices().playRanked(DifficultyLevelName(ModelControl::difficultyLevel),
                                                            ModelControl::LevelRun))
    SwitchScene(Scene::Play);
  return true;
}

void Loading::StartNextMatch() {
  if (!StartMatch()) SwitchScene(Scene::Play);
}

void Loading::onStart() {
  engine::Log::debug("loading");
  startSequence(LoadYourAsyncScene(ModelControl::SceneName[static_cast<std::size_t>(ModelControl::NextScene)]));
}

engine::Sequence Loading::LoadYourAsyncScene(std::string sceneName) {
  co_await engine::Wait{kWaitSeconds};
  // Polled once a frame, so the sequence lasts until the load reports done.
  const auto load = runtime().scenes().loadSceneAsync(sceneName);
  while (!load->done()) co_await engine::NextFrame{};
}

}  // namespace game
