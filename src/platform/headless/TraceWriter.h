// Writes the trace of a run: one line per observable event,
//   FRAME GAMETIME KIND DETAIL
// with game time in seconds to three decimals. Every log line is a "log"
// event.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/GameTime.h"
#include "engine/Log.h"

namespace headless {

class TraceWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  TraceWriter(const std::filesystem::path& file, const engine::GameTime& clock);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void write(std::string_view kind, std::string_view detail);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  const engine::GameTime& clock_;
  std::optional<engine::LogSubscription> logLines_;
};

}  // namespace headless
