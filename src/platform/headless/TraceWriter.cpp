/*
 * Sends trace events and log lines through one write method, which stamps them with the runtime's
 * current frame and time and appends them to the file.
 */
#include "platform/headless/TraceWriter.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace headless {

TraceWriter::TraceWriter(const std::filesystem::path& file, engine::Runtime& runtime) : file_(file), runtime_(runtime) {
  engine::Trace::setSink([this](std::string_view kind, std::string_view detail) { write(kind, detail); }, true);
  logLines_.emplace([this](std::string_view line) { write("log", line); });
}

TraceWriter::~TraceWriter() {
  // Both callbacks capture this object, so they are detached here, while the file they write to
  // still exists.
  logLines_.reset();
  engine::Trace::setSink({});
}

void TraceWriter::write(std::string_view kind, std::string_view detail) {
  const engine::GameTime& clock = runtime_.time();
  std::array<char, 32> time{};
  std::snprintf(time.data(), time.size(), "%.3f", clock.time);
  std::string line = std::to_string(clock.frame) + " " + time.data() + " ";
  line.append(kind).append(" ").append(detail).append("\n");
  // A failed append asks the application to quit.
  if (!file_.append(line)) runtime_.application().quit();
}

}  // namespace headless
