// Timed sequences: C++20 coroutines owned by the component that starts them.
//
//   Sequence Blink() {
//     while (true) { co_await Wait{0.5f}; toggle(); }
//   }
//   startSequence(Blink());
//
// Waits read the game clock sampled once per frame. A sequence that waits
// during frame F resumes in a later frame (Wait, NextFrame) or at the end of
// frame F (EndOfFrame). Stopping a sequence destroys its frame, running the
// destructors of its locals; it is never resumed again. Take parameters by
// value and never make a capturing lambda a coroutine.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class Component;

class Sequence {
 public:
  struct promise_type {
    enum class Waiting { Nothing, Seconds, NextFrame, EndOfFrame };

    Waiting waiting = Waiting::Nothing;
    double resumeAt = 0;  // game time, for Seconds
    std::uint64_t waitedOnFrame = 0;
    std::uint64_t waitedOnPass = 0;  // end-of-frame pass counter
    Component* owner = nullptr;
    bool running = false;
    bool stopped = false;
    std::exception_ptr failure;

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Waits this many seconds of game time.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits until the next frame's sequence pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits until the end of this frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Runs the sequences of one runtime. Walks tolerate sequences started and
// stopped from inside a sequence: new ones wait for their own first resume,
// and a sequence stopped while it runs is destroyed once it suspends.
class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  void start(Component& owner, Sequence sequence);
  void stopAll(const Component& owner);

  // Frame order step 8: timed waits and next-frame waits.
  void resumeWaiting(std::uint64_t frame, double now);
  // Frame order step 10.
  void resumeEndOfFrame();

  std::uint64_t currentPass() const { return endOfFramePass_; }
  std::size_t runningCount() const;

 private:
  void resume(std::size_t index);
  void compact();

  std::vector<Sequence::Handle> sequences_;  // null where one ended
  std::uint64_t endOfFramePass_ = 0;
};

}  // namespace engine
