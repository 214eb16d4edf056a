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
  idle_.wait(lock, [this] { return !writing_; });
  joinFinishedThread();
}

void SaveWriter::save(std::filesystem::path file, std::string contents, std::string what) {
  Queued save{std::move(file), std::move(contents), std::move(what)};
  if (!kThreads) {
    writeOne(save);
    reportFailures();
    return;
  }
  std::lock_guard lock(mutex_);
  const auto waiting =
      std::find_if(queued_.begin(), queued_.end(), [&](const Queued& one) { return one.file == save.file; });
  if (waiting != queued_.end())
    *waiting = std::move(save);
  else
    queued_.push_back(std::move(save));
  if (writing_) return;
  joinFinishedThread();
  writing_ = true;
  thread_ = std::thread(&SaveWriter::writeQueued, this);
}

// The writer's thread: empties the queue, then ends.
void SaveWriter::writeQueued() {
  std::unique_lock lock(mutex_);
  while (!queued_.empty()) {
    const Queued next = std::move(queued_.front());
    queued_.erase(queued_.begin());
    lock.unlock();
    writeOne(next);
    lock.lock();
  }
  writing_ = false;
  idle_.notify_all();
}

void SaveWriter::writeOne(const Queued& save) {
  std::string why;
  const bool written = replaceFileAtomically(save.file, save.contents, why);
  std::lock_guard lock(mutex_);
  if (written) {
    ++written_;
  } else {
    failures_.push_back(save.what + " " + save.file.string() + " could not be saved: " + why);
    hasFailures_ = true;
  }
}

void SaveWriter::joinFinishedThread() {
  if (thread_.joinable()) thread_.join();
}

bool SaveWriter::reportFailures() {
  if (!hasFailures_) return true;
  std::vector<std::string> failed;
  {
    std::lock_guard lock(mutex_);
    failed.swap(failures_);
    hasFailures_ = false;
  }
  for (const std::string& line : failed) Log::error(line);
  return failed.empty();
}

bool SaveWriter::wait() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writing_; });
    joinFinishedThread();
  }
  return reportFailures();
}

std::uint64_t SaveWriter::filesWritten() const {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace engine
