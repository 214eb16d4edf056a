// Writes the trace of a run: one line per observable event,
//   FRAME GAMETIME KIND DETAIL
// with game time in seconds to three decimals. Every log line is a "log"
// event. Each line reaches the file whole as it happens; a line that cannot
// be written ends the run, as the quit button does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/OutputFile.h"

namespace engine {
class Runtime;
}

namespace headless {

class TraceWriter {
 public:
  // Throws engine::OutputFileError, without the path, when the file cannot be created.
  TraceWriter(const std::filesystem::path& file, engine::Runtime& runtime);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void write(std::string_view kind, std::string_view detail);
  // Why the trace stopped short; empty when it holds every line.
  const std::string& failure() const { return file_.failure(); }

 private:
  engine::OutputFile file_;
  engine::Runtime& runtime_;
  std::optional<engine::LogSubscription> logLines_;
};

}  // namespace headless
