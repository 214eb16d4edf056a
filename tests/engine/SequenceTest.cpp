/*
 * Checks when coroutine sequences resume, and when they and their locals are destroyed. Runner
 * supplies the sequence bodies; a test starts them on it, steps frames of 1/60 second and reads
 * the shared Counters, which hold the frame number of each resume and the number of guards
 * destroyed. Counters sit in the fixture, so they can be read after a runner is gone.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;

namespace {

struct Counters {
  int resumed = 0;
  int localsDestroyed = 0;
  std::vector<std::uint64_t> frames;
};

// As a local of a sequence it is destroyed when the sequence finishes or is dropped while
// suspended, so the count covers both endings.
struct CountsDestruction {
  int* counter;
  ~CountsDestruction() { ++*counter; }
};

class Runner : public engine::ComponentOf<Runner> {
 public:
  explicit Runner(Counters& counters) : counters_(&counters) {}

  engine::Sequence WaitTwice(float seconds) {
    CountsDestruction guard{&counters_->localsDestroyed};
    co_await engine::Wait{seconds};
    mark();
    co_await engine::Wait{seconds};
    mark();
  }
  engine::Sequence EveryFrame() {
    CountsDestruction guard{&counters_->localsDestroyed};
    while (true) {
      co_await engine::NextFrame{};
      mark();
    }
  }
  engine::Sequence StopsItself() {
    CountsDestruction guard{&counters_->localsDestroyed};
    co_await engine::NextFrame{};
    // Ends the owner's other sequences at once, but this one is executing and cannot be destroyed
    // under itself.
    stopAllSequences();
    mark();  // still runs: the sequence ends at its next wait
    co_await engine::NextFrame{};
    mark();
  }
  engine::Sequence Throws() {
    // Waiting first makes the exception come out of a later resume, not out of the call that
    // starts the sequence.
    co_await engine::NextFrame{};
    throw std::runtime_error("sequence failed");
  }

 private:
  void mark() {
    ++counters_->resumed;
    counters_->frames.push_back(runtime().time().frame);
  }
  Counters* counters_;
};

}  // namespace

class SequenceTest : public testing_support::RuntimeTest {
 protected:
  Counters counters;

  Runner& startRunner() {
    Runner* runner = nullptr;
    start([&](World& world) { runner = &world.createObject("runner").addComponent<Runner>(counters); });
    return *runner;
  }
};

TEST_F(SequenceTest, WaitResumesAfterExactlyThatMuchGameTime) {
  Runner& runner = startRunner();
  runner.startSequence(runner.WaitTwice(1.0f));
  stepFrames(130);
  // 60 frames make one second, and the second wait counts from the first resume, so 60 + 60 = 120.
  EXPECT_EQ(counters.frames, (std::vector<std::uint64_t>{60, 120}));
  EXPECT_EQ(counters.localsDestroyed, 1);
  EXPECT_EQ(runtime().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ShortWaitsResumeNoEarlierThanTheNextFrame) {
  Runner& runner = startRunner();
  runner.startSequence(runner.WaitTwice(0.0f));
  stepFrames(3);
  // A zero wait still costs a frame, so two of them resume on frames 1 and 2 and not both on 1.
  EXPECT_EQ(counters.frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SequenceTest, StoppingDestroysTheSequenceAndItsLocalsAndItNeverResumes) {
  Runner& runner = startRunner();
  runner.startSequence(runner.EveryFrame());
  stepFrames(3);
  runner.stopAllSequences();
  EXPECT_EQ(counters.localsDestroyed, 1);
  stepFrames(3);
  EXPECT_EQ(counters.resumed, 3);
}

TEST_F(SequenceTest, HidingAnAncestorEndsTheSequencesAndShowingDoesNotRestartThem) {
  Runner* runner = nullptr;
  SceneObject* parent = nullptr;
  start([&](World& world) {
    parent = &world.createObject("parent");
    runner = &world.createObject("runner", parent).addComponent<Runner>(counters);
  });
  runner->startSequence(runner->EveryFrame());
  stepFrames(2);
  parent->setActive(false);
  EXPECT_EQ(counters.localsDestroyed, 1);
  parent->setActive(true);
  stepFrames(2);
  EXPECT_EQ(counters.resumed, 2);
}

TEST_F(SequenceTest, ASequenceThatStopsItsOwnerRunsOnToItsNextWaitThenEnds) {
  Runner& runner = startRunner();
  runner.startSequence(runner.StopsItself());
  runner.startSequence(runner.EveryFrame());
  stepFrames(3);
  // StopsItself was started first, so in frame 1 it stops EveryFrame before that has marked once.
  // Its own mark is the single one; the mark after its next wait is not reached.
  EXPECT_EQ(counters.resumed, 1);
  EXPECT_EQ(counters.localsDestroyed, 2);
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceAndIsReportedAsItsOwners) {
  std::vector<std::string> wheres;
  engine::setFailureHandler([&](std::string_view where, std::string_view) { wheres.emplace_back(where); });
  Runner& runner = startRunner();
  runner.startSequence(runner.Throws());
  stepFrames(2);
  EXPECT_EQ(wheres, (std::vector<std::string>{"sequence of (anonymous namespace)::Runner"}));
  EXPECT_EQ(runtime().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheObjectEndsItsSequencesAtTheEndOfTheFrame) {
  Runner& runner = startRunner();
  runner.startSequence(runner.EveryFrame());
  stepFrames(1);
  runtime().world().destroy(runner.object());
  // Unlike hiding, destroy() leaves the sequence alive until the frame ends.
  EXPECT_EQ(counters.localsDestroyed, 0);
  stepFrames(1);
  EXPECT_EQ(counters.localsDestroyed, 1);
  EXPECT_EQ(runtime().sequences().runningCount(), 0u);
}
