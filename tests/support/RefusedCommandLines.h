// Command lines the game refuses: each exits 2 with its one-line message
// first on standard error.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace testing_support {

struct RefusedCommandLine {
  std::vector<std::string> arguments;
  const char* message;
};

// `before` goes ahead of every case's arguments.
inline void expectRefused(const std::vector<std::string>& before, const std::vector<RefusedCommandLine>& cases) {
  for (const auto& c : cases) {
    std::vector<std::string> arguments = before;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::runProgram(arguments, out, err), 2) << c.message;
    EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
  }
}

}  // namespace testing_support
