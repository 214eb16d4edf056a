#include "platform/headless/TraceWriter.h"

#include <stdexcept>
#include <string>

#include "engine/Trace.h"

namespace headless {

TraceWriter::TraceWriter(const std::filesystem::path& file, const engine::GameTime& clock)
    : file_(std::fopen(file.c_str(), "w")), clock_(clock) {
  if (!file_) throw std::runtime_error(file.string() + ": cannot be written");
  engine::Trace::setSink([this](std::string_view kind, std::string_view detail) { write(kind, detail); }, true);
  logLines_.emplace([this](std::string_view line) { write("log", line); });
}

TraceWriter::~TraceWriter() {
  logLines_.reset();
  engine::Trace::setSink({});
}

void TraceWriter::write(std::string_view kind, std::string_view detail) {
  std::fprintf(file_.get(), "%llu %.3f %.*s %.*s\n", static_cast<unsigned long long>(clock_.frame), clock_.time,
               static_cast<int>(kind.size()), kind.data(), static_cast<int>(detail.size()), detail.data());
}

}  // namespace headless
