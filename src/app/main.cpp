#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
  // A file-size limit or a closed pipe is then a failed write, as a full disk
  // is, which every output reports, instead of a kill in the middle of a line.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  return app::runProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
