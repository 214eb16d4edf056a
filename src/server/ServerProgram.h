// The cuptoss-server program: command line, storage, replay checkers, and
// the HTTP server that answers the contract and serves the browser build.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace server {

// Returns the exit status: 0 stopped by a signal, 1 failed to run, 2 bad command line.
int runServerProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace server
