/*
 * Passes the arguments after the program's name on and returns the resulting status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "server/ServerProgram.h"

int main(int argc, char** argv) {
  return server::runServerProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
