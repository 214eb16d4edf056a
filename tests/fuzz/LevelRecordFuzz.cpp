// Level records are content files: any bytes give a usable record or a
// ResourceError, never another exception or a crash.
#include "engine/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/DataLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto record = game::DataLevel::fromJson(fuzzing::text(data, size));
    const int cups = record->GetAmountCup();
    fuzzing::require(cups == 6 || cups == 10 || cups == 15, "a record's rack has a layout");
    fuzzing::require(record->GetDruckRate() >= 1, "the opponent's drink step 1 / druckRate is finite");
  } catch (const engine::ResourceError&) {
  }
  return 0;
}
