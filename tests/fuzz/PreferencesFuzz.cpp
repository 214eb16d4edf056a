// The preference file may be anything a crash or a person left: reading it
// never crashes nor blocks (what is no regular file is set aside as
// damaged), and whatever was read, once saved, reads back without being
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
  const fuzzing::InputPaths paths = fuzzing::inputPaths(data, size, "preferences");
  for (const std::filesystem::path& other : paths.notRegular) engine::Preferences{other};
  engine::Preferences{paths.link};
  engine::Preferences read(paths.file);
  read.save();
  if (engine::SaveWriter::process().wait()) {
    std::string complaint;
    {
      engine::LogSubscription listener([&complaint](std::string_view line) { complaint = line; });
      engine::Preferences again(paths.file);
    }
    fuzzing::require(complaint.empty(), "a saved file reads back: " + complaint);
  }
  fuzzing::removeSetAside(paths);
  return 0;
}
