/*
 * Keeps started coroutines and resumes each when its wait comes due. A co_await stamps the promise
 * with the kind of wait, the frame and the end-of-frame pass; the two walks compare these stamps
 * with the present ones. A sequence that ends or is stopped leaves a null slot, which compact()
 * removes only after a walk, so the indexes a walk uses stay valid.
 */
#include "engine/Sequence.h"

#include <string>

#include "engine/Component.h"
#include "engine/Failure.h"
#include "engine/GameTime.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

void suspendOn(Sequence::Handle handle, Sequence::promise_type::Waiting waiting) {
  const Runtime& runtime = Runtime::current();
  auto& promise = handle.promise();
  promise.waiting = waiting;
  promise.waitedOnFrame = runtime.time().frame;
  promise.waitedOnPass = runtime.sequences().currentPass();
}

}  // namespace

void Wait::await_suspend(Sequence::Handle handle) const {
  suspendOn(handle, Sequence::promise_type::Waiting::Seconds);
  handle.promise().resumeAt = Runtime::current().time().time + seconds;
}

void NextFrame::await_suspend(Sequence::Handle handle) const {
  suspendOn(handle, Sequence::promise_type::Waiting::NextFrame);
}

void EndOfFrame::await_suspend(Sequence::Handle handle) const {
  suspendOn(handle, Sequence::promise_type::Waiting::EndOfFrame);
}

SequenceScheduler::~SequenceScheduler() {
  for (Sequence::Handle handle : sequences_)
    if (handle) handle.destroy();
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
  // Takes the coroutine out of the parameter, whose destructor would otherwise destroy it on
  // return.
  Sequence::Handle handle = sequence.release();
  if (!handle) return;
  handle.promise().owner = &owner;
  sequences_.push_back(handle);
  // The sequence runs up to its first wait before start() returns.
  resume(sequences_.size() - 1);
}

void SequenceScheduler::stopAll(const Component& owner) {
  for (Sequence::Handle& handle : sequences_) {
    if (!handle || handle.promise().owner != &owner) continue;
    if (handle.promise().running) {
      handle.promise().stopped = true;  // destroyed once it suspends
    } else {
      handle.destroy();
      // Nulled, not erased, because a sequence may call this in the middle of a walk.
      handle = {};
    }
  }
}

void SequenceScheduler::resume(std::size_t index) {
  // A copy of the handle, since the sequence may start others and so reallocate the vector. The
  // promise lives in the coroutine's own frame and does not move.
  Sequence::Handle handle = sequences_[index];
  auto& promise = handle.promise();
  promise.running = true;
  // Cleared before resuming, because the next co_await sets it during the call.
  promise.waiting = Sequence::promise_type::Waiting::Nothing;
  handle.resume();
  promise.running = false;
  // An escaped exception ends the coroutine, so after the report the slot is freed below. It is
  // rethrown to make it the current exception for the report.
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (...) {
      reportCurrentException("sequence of " + promise.owner->typeName());
    }
  }
  if (handle.done() || promise.stopped) {
    handle.destroy();
    sequences_[index] = {};
  }
}

void SequenceScheduler::resumeWaiting(std::uint64_t frame, double now) {
  using Waiting = Sequence::promise_type::Waiting;
  // Sequences started during the walk are appended and wait for later frames.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    Sequence::Handle handle = sequences_[i];
    if (!handle) continue;
    const auto& promise = handle.promise();
    // Even Wait{0} made in this frame is held until a later one, so a loop of waits cannot run
    // twice in one walk.
    if (promise.waitedOnFrame >= frame) continue;
    // The tolerance keeps a small rounding error in the time from delaying a sequence by a whole
    // frame.
    const bool due = (promise.waiting == Waiting::NextFrame) ||
                     (promise.waiting == Waiting::Seconds && now + kTimeTolerance >= promise.resumeAt);
    if (due) resume(i);
  }
  compact();
}

void SequenceScheduler::resumeEndOfFrame() {
  // Counted up before the walk: going from 4 to 5, a wait stamped 4 resumes now, while one made
  // during the walk is stamped 5 and is left for pass 6.
  const std::uint64_t pass = ++endOfFramePass_;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    Sequence::Handle handle = sequences_[i];
    if (!handle) continue;
    const auto& promise = handle.promise();
    if (promise.waiting == Sequence::promise_type::Waiting::EndOfFrame && promise.waitedOnPass < pass) resume(i);
  }
  compact();
}

std::size_t SequenceScheduler::runningCount() const {
  std::size_t count = 0;
  for (Sequence::Handle handle : sequences_) count += handle ? 1 : 0;
  return count;
}

void SequenceScheduler::compact() {
  std::erase_if(sequences_, [](Sequence::Handle handle) { return !handle; });
}

}  // namespace engine
