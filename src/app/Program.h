// The program: command line, runtime, scene list and choice of backend.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Returns the exit status: 0 done, 1 failed to run, 2 bad command line.
int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace app
