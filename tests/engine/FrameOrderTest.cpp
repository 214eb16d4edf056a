/*
 * Records in a journal the order in which one frame runs its steps, and compares it with the full
 * expected list. Probes, a pointer button, a tween, a sequence and the draw pass each append an
 * entry as they are reached, and the leading numbers in the entries give the step they belong to.
 * A second test looks closer at the input step, where old presses are cleared before the backend's
 * events and the feeder's are applied.
 */
#include <gtest/gtest.h>

#include "engine/RigidBody.h"
#include "engine/SceneObject.h"
#include "support/PointerButton.h"
#include "support/Probe.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class Watcher : public engine::ComponentOf<Watcher> {
 public:
  explicit Watcher(Journal& journal) : journal_(&journal) {}

 protected:
  void onCreate() override {
    // A delay of 0 still waits for the tween step, so the entry comes after the updates of the
    // first frame.
    runtime().tweens().delayedCall(0, [this] { journal_->push_back("7 tween"); });
    startSequence(Watch(journal_));
  }

 private:
  // A static coroutine with the journal as its parameter keeps its own copy of the pointer in the
  // coroutine frame and does not depend on `this`.
  static engine::Sequence Watch(Journal* journal) {
    co_await engine::NextFrame{};
    journal->push_back("8 sequence");
    // Resumes in the same frame, but after the draw pass.
    co_await engine::EndOfFrame{};
    journal->push_back("10 end of frame");
  }
  Journal* journal_;
};

}  // namespace

class FrameOrderTest : public testing_support::RuntimeTest {};

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  SceneObject* falling = nullptr;
  SceneObject* dying = nullptr;
  start({{"First",
          [&](World& world) {
            falling = &world.createObject("falling");
            falling->addComponent<engine::RigidBody3D>();
            auto& probe = world.createObject("probe").addComponent<Probe>(journal, "probe");
            // The hook runs after the probe's own "start" entry. By then the clock has advanced
            // and the falling body has dropped below 0, which proves that time and bodies come
            // before starts.
            probe.onStartHook = [&](Probe& self) {
              const bool timeAdvanced = self.runtime().time().time > 0;
              const bool bodyMoved = falling->position().y < 0;
              journal.push_back(std::string("4 start, after time and bodies: ") +
                                (timeAdvanced && bodyMoved ? "yes" : "no"));
            };
            probe.onUpdateHook = [&](Probe& self) {
              journal.push_back("6 update");
              // The switch is only requested here: the rest of this hook, the remaining updates
              // and the draw still run in the old scene.
              self.runtime().scenes().loadScene(1);
              // Destruction is deferred as well, so the object still gets its update and goes
              // after the end of the frame.
              world.destroy(*dying);
              journal.push_back("6 after the switch request");
            };
            world.createObject("button").addComponent<testing_support::PointerButton>(
                journal, "5 pointer", engine::Vec2{0, 0}, engine::Vec2{10, 10}, 0);
            world.createObject("watcher").addComponent<Watcher>(journal);
            // Created after the probe, so its update falls after the destroy request and can show
            // that the request did not cut it off.
            dying = &world.createObject("dying");
            dying->addComponent<Probe>(journal, "11 dying");
          }},
         {"Second", [&](World&) { journal.push_back("12 scene built"); }}});
  runtime().setDrawPass([&] { journal.push_back("9 draw"); });
  // Drops what building the scene wrote, leaving the entries of a single step.
  journal.clear();

  stepWithInput([](engine::Input& input) { input.pointerDown({5, 5}); });

  const Journal expected{"probe.start",
                         "4 start, after time and bodies: yes",
                         "11 dying.start",
                         "5 pointer.down",
                         "probe.update",
                         "6 update",
                         "6 after the switch request",
                         "11 dying.update",
                         "7 tween",
                         "8 sequence",
                         "9 draw",
                         "10 end of frame",
                         "11 dying.destroy",
                         "probe.destroy",
                         "12 scene built"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(runtime().scenes().activeSceneName(), "Second");
}

TEST_F(FrameOrderTest, StepOneForgetsLastFramesPressesThenTakesTheBackendsEventsThenTheFeeders) {
  start([this](World& world) {
    auto& probe = world.createObject("reader").addComponent<Probe>(journal, "reader");
    probe.onUpdateHook = [this](Probe& self) {
      const engine::Input& input = self.runtime().input();
      journal.push_back(std::string(input.pointerPressed() ? "pressed" : "not pressed") + " at " +
                        std::to_string(static_cast<int>(input.pointerPosition().x)));
    };
  });
  // The feeder runs on each step after the backend's events: the press lands at 10, the feeder
  // moves it to 30, and the update reads "pressed at 30". In the other order it would read 10.
  runtime().setInputFeeder([](engine::Input& input) { input.pointerMove({30, 40}); });
  journal.clear();
  runtime().step(1.0f / 60, [](engine::Input& input) { input.pointerDown({10, 10}); });
  // No press is sent this time, so "not pressed" shows that the step cleared the earlier one,
  // while the position stays.
  runtime().step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"reader.start", "reader.update", "pressed at 30", "reader.update",
                                               "not pressed at 30"}));
}
