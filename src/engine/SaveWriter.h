// The one writer of the data folder's files. A store hands over the whole
// new contents of its file and goes on; a thread of the writer's own
// replaces the file (replaceFileAtomically: written whole, forced to the
// disk, renamed), so no frame waits for the disk. Each file being written
// has its own thread, so the files a match's end saves together wait on the
// disk at once, not one after another.
//
// A file's saves reach it in the order they were made; of the saves of one
// file that wait while that file is being written, only the last is
// written, so a burst costs one write. A save that fails leaves the file from before and
// becomes an error line in the log, told on the thread that saves (the
// game's), never on the writer's, so the log's listeners need no lock.
//
// The thread lives only while there is something to write, so a process
// forked after wait() starts with no thread and no saves of its parent's. In
// a build without threads (the browser's) a save is written at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SaveWriter {
 public:
  // The process's writer; it waits for its last save when the process ends.
  static SaveWriter& process();

  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `contents` to replace `file`; `what` names the store in the log
  // line of a failure ("preferences").
  void save(std::filesystem::path file, std::string contents, std::string what);
  // Writes the log's error line of every save that failed since the last
  // report, in the order the saves were made; false when there was one.
  bool reportFailures();
  // Returns once every save handed over is on disk or has failed, then
  // reports; false when a save failed.
  bool wait();

  std::uint64_t filesWritten() const;  // since the process began, failures left out

 private:
  struct Queued {
    std::filesystem::path file;
    std::string contents;
    std::string what;
    std::uint64_t made = 0;  // its place among all saves
  };
  struct Failure {
    std::uint64_t made;
    std::string line;
  };

  void writeQueued();
  void writeOne(const Queued& save);
  bool isWriting(const std::filesystem::path& file) const;
  void joinFinishedThreads();

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Queued> queued_;                  // in the order they came, one per file
  std::vector<std::filesystem::path> writing_;  // one thread at each of these
  std::vector<Failure> failures_;
  std::uint64_t made_ = 0;
  // Read each frame without the lock, which most frames would take for nothing.
  std::atomic<bool> hasFailures_ = false;
  std::uint64_t written_ = 0;
  std::size_t running_ = 0;  // threads that have not yet found nothing left to write
  std::vector<std::thread> threads_;
};

}  // namespace engine
