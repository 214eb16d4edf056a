// A fixture that runs a real runtime headless: a temporary data folder, a
// failure handler that fails the test, captured log lines, and fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/Probe.h"
#include "support/TempFolder.h"

namespace testing_support {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    previousHandler_ = engine::setFailureHandler([](std::string_view where, std::string_view what) {
      ADD_FAILURE() << "runtime failure in " << where << ": " << what;
    });
  }
  ~RuntimeTest() override { engine::setFailureHandler(std::move(previousHandler_)); }
  // The runtime ends before the test's fixture state, which its components
  // may still write to while they are destroyed.
  void TearDown() override { runtime_.reset(); }

  engine::RuntimeConfig config() const {
    engine::RuntimeConfig config;
    config.folders = {temp_.path() / "data", temp_.path() / "cache"};
    config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
    return config;
  }

  // Makes the runtime with these scenes (the first is scene 0) and builds
  // scene 0.
  engine::Runtime& start(std::vector<std::pair<std::string, engine::SceneBuilder>> scenes,
                         std::optional<engine::RuntimeConfig> settings = {}) {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(settings ? *settings : config());
    for (auto& [name, builder] : scenes) runtime_->scenes().add(name, std::move(builder));
    runtime_->start();
    return *runtime_;
  }
  engine::Runtime& start(engine::SceneBuilder builder) { return start({{"Test", std::move(builder)}}); }

  void stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepWithInput([](engine::Input&) {});
  }
  // One frame whose input is fed by `feed` (frame order step 1).
  template <class Feed>
  void stepWithInput(Feed feed) {
    runtime_->step(headless::kFixedStep, feed);
  }
  // Steps until `seconds` of game time have passed at time scale 1.
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::Runtime& runtime() { return *runtime_; }
  const std::vector<std::string>& logLines() const { return logLines_; }
  const TempFolder& temp() const { return temp_; }

  Journal journal;  // for Probe components

 private:
  TempFolder temp_;
  engine::FailureHandler previousHandler_;
  std::vector<std::string> logLines_;
  engine::LogSubscription logCapture_{[this](std::string_view line) { logLines_.emplace_back(line); }};
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
