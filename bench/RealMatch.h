// The real game for benchmarks, set up as `--play Easy:1 --autoplay SKILL`
// does: the level's record, then the play scene through the loading scene,
// with the player model on the player's side, stepped at fixed 1/60 s.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/StoredControlMode.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

namespace bench {

class RealMatch {
 public:
  enum class Start { Menu, Swipe, AimBars };  // the menu, or a match with that control

  RealMatch(engine::Size viewport, float skill, Start start = Start::Swipe) : player_(skill, kSeed) {
    const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-real";
    std::filesystem::remove_all(folder);
    engine::RuntimeConfig config;
    config.folders = {folder / "data", folder / "cache"};
    config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
    config.screenSize = viewport;
    config.seed = kSeed;
    runtime_ = std::make_unique<engine::Runtime>(config);
    game::ModelControl::ResetToStartValues();
    if (start != Start::Menu) {
      game::ModelControl::difficultyLevel = game::DifficultyLevel::Easy;
      game::ModelControl::LevelRun = 1;
      game::ModelControl::LoadDataLevel();
      game::ModelControl::NextScene = game::Scene::Play;
    }
    game::registerScenes(runtime_->scenes());
    runtime_->setInputFeeder([this](engine::Input& input) { player_.feed(input); });
    engine::Trace::setSink([this](std::string_view kind, std::string_view detail) {
      if (kind == "match" && detail.starts_with("end")) {
        ended_ = true;
        won_ = detail.find("Victory") != std::string_view::npos;
      }
    });
    runtime_->start();
    // As `--control` stores it: after the game's own first-run defaults.
    if (start != Start::Menu)
      runtime_->world()
          .createObject("StoredControlMode")
          .addComponent<app::StoredControlMode>(start == Start::AimBars ? 2 : 1);
  }
  ~RealMatch() {
    runtime_->shutDown();
    engine::Trace::setSink({});
  }
  RealMatch(const RealMatch&) = delete;
  RealMatch& operator=(const RealMatch&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  void step() { backend_.step(*runtime_); }
  bool inPlay() const { return runtime_->scenes().activeSceneName() == "Play"; }
  bool ended() const { return ended_; }
  bool won() const { return won_; }

 private:
  static constexpr std::uint64_t kSeed = 7;  // with it skill 0.9 wins and skill 0 loses
  game::AutoPlayer player_;
  headless::HeadlessBackend backend_;
  std::unique_ptr<engine::Runtime> runtime_;
  bool ended_ = false;
  bool won_ = false;
};

}  // namespace bench
