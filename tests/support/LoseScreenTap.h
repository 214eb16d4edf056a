// A tap on a button of the lose screen of an untouched Easy 1 match: where
// and when the button shows, read from an offline run's trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "support/FileText.h"

namespace testing_support {

// The frame of the tap, written as an input script to `tap`; nothing when
// the button never shows. The offline run leaves its data folder and its
// trace, offline.txt, in `scratch`.
inline std::optional<int> writeLoseScreenTap(const std::filesystem::path& scratch, const std::string& button,
                                             const std::filesystem::path& tap) {
  const std::string trace = (scratch / "offline.txt").string();
  const std::string run = "'" + std::string(CUPTOSS_PROGRAM) + "' --headless --data-dir '" +
                          (scratch / "offline").string() + "' --play Easy:1 --frames 30100 --trace '" + trace + "'";
  if (std::system(run.c_str()) != 0) return std::nullopt;
  std::smatch shown;
  const std::string offline = readAll(trace);
  if (!std::regex_search(offline, shown, std::regex("(\\d+) \\S+ ui show " + button + " (\\d+) (\\d+) (\\d+) (\\d+)")))
    return std::nullopt;
  const int frame = std::stoi(shown[1]) + 60;
  const std::string at = std::to_string(std::stoi(shown[2]) + std::stoi(shown[4]) / 2) + " " +
                         std::to_string(std::stoi(shown[3]) + std::stoi(shown[5]) / 2);
  std::ofstream(tap) << frame << " down " << at << "\n" << frame + 1 << " up " << at << "\n";
  return frame;
}

}  // namespace testing_support
