// The stress suites run short in the test command; CUPTOSS_STRESS=long
// runs their long form, whose figures they print.
#pragma once

#include <cstdlib>
#include <string_view>

namespace stress {

inline bool longForm() {
  const char* form = std::getenv("CUPTOSS_STRESS");
  return form != nullptr && std::string_view(form) == "long";
}

}  // namespace stress
