// The preference file may be anything a crash or a person left: reading it
// never crashes, and whatever was read, once saved, reads back without being
// taken for a corrupt file.
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Someone always listens, so the log holds no line back for the listener
  // of the read-back below.
  static const engine::LogSubscription everyLine([](std::string_view) {});
  const std::filesystem::path file = fuzzing::inputFile(data, size, "preferences");
  std::filesystem::path aside = file;
  aside += ".corrupt-1";
  engine::Preferences read(file);
  read.save();
  if (engine::SaveWriter::process().wait()) {
    std::string complaint;
    {
      engine::LogSubscription listener([&complaint](std::string_view line) { complaint = line; });
      engine::Preferences again(file);
    }
    fuzzing::require(complaint.empty(), "a saved file reads back: " + complaint);
  }
  std::error_code ignored;
  std::filesystem::remove(aside, ignored);
  return 0;
}
