/*
 * Gives a type's readable name, or its mangled one when demangling fails.
 */
#include <cxxabi.h>

#include <cstdlib>

#include "engine/OperatingSystem.h"

namespace engine::os {

std::string typeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // The demangler's buffer comes from malloc, so it is freed once copied.
  std::free(demangled);
  return name;
}

}  // namespace engine::os
