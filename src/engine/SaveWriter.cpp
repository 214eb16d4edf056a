#include "engine/SaveWriter.h"

#include <algorithm>

#include "engine/FileReplace.h"
#include "engine/Log.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;  // and the page's storage is memory, synced apart
#else
constexpr bool kThreads = true;
#endif

}  // namespace

SaveWriter& SaveWriter::process() {
  static SaveWriter writer;
  return writer;
}

SaveWriter::~SaveWriter() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
  joinFinishedThreads();
}

void SaveWriter::save(std::filesystem::path file, std::string contents, std::string what) {
  Queued save{std::move(file), std::move(contents), std::move(what)};
  if (!kThreads) {
    writeOne(save);
    reportFailures();
    return;
  }
  std::lock_guard lock(mutex_);
  save.made = made_++;
  const auto waiting =
      std::find_if(queued_.begin(), queued_.end(), [&](const Queued& one) { return one.file == save.file; });
  // A running thread takes a waiting save, and the thread writing this file
  // takes its next one when it is done.
  const bool taken = waiting != queued_.end() || isWriting(save.file);
  if (waiting != queued_.end())
    *waiting = std::move(save);
  else
    queued_.push_back(std::move(save));
  if (taken) return;
  if (running_ == 0) joinFinishedThreads();
  ++running_;
  threads_.emplace_back(&SaveWriter::writeQueued, this);
}

// A writer's thread: writes the waiting saves of files no other thread
// writes, then ends.
void SaveWriter::writeQueued() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto next =
        std::find_if(queued_.begin(), queued_.end(), [this](const Queued& one) { return !isWriting(one.file); });
    if (next == queued_.end()) break;
    const Queued save = std::move(*next);
    queued_.erase(next);
    writing_.push_back(save.file);
    lock.unlock();
    writeOne(save);
    lock.lock();
    std::erase(writing_, save.file);
  }
  --running_;
  idle_.notify_all();
}

bool SaveWriter::isWriting(const std::filesystem::path& file) const {
  return std::find(writing_.begin(), writing_.end(), file) != writing_.end();
}

void SaveWriter::writeOne(const Queued& save) {
  std::string why;
  const bool written = replaceFileAtomically(save.file, save.contents, why);
  std::lock_guard lock(mutex_);
  if (written) {
    ++written_;
  } else {
    failures_.push_back({save.made, save.what + " " + save.file.string() + " could not be saved: " + why});
    hasFailures_ = true;
  }
}

// Called with no thread running: each has left its loop, or is about to return.
void SaveWriter::joinFinishedThreads() {
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

bool SaveWriter::reportFailures() {
  if (!hasFailures_) return true;
  std::vector<Failure> failed;
  {
    std::lock_guard lock(mutex_);
    failed.swap(failures_);
    hasFailures_ = false;
  }
  // Files are written side by side, so their failures come in any order.
  std::sort(failed.begin(), failed.end(), [](const Failure& a, const Failure& b) { return a.made < b.made; });
  for (const Failure& failure : failed) Log::error(failure.line);
  return failed.empty();
}

bool SaveWriter::wait() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
    joinFinishedThreads();
  }
  return reportFailures();
}

std::uint64_t SaveWriter::filesWritten() const {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace engine
