// The flag table is the one list of flags: the parser takes each, the usage
// text shows each, and the README's table names exactly them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "support/FileText.h"

namespace {

// The flags in the first column of the README's "Command line" table.
std::set<std::string> readmeFlags() {
  const std::string readme =
      testing_support::readAll(std::filesystem::path(CUPTOSS_SOURCE_TREE).parent_path() / "README.md");
  const auto section = readme.find("\n## Command line\n");
  std::istringstream lines(readme.substr(section, readme.find("\n## ", section + 1) - section));
  static const std::regex flag("`(--[a-z-]+)");
  std::set<std::string> flags;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| `")) continue;
    const std::string first = line.substr(0, line.find(" |", 2));
    for (std::sregex_iterator it(first.begin(), first.end(), flag), end; it != end; ++it) flags.insert((*it)[1]);
  }
  return flags;
}

TEST(CommandLineFlagsTest, TheReadmeTableNamesExactlyTheFlagsOfTheTable) {
  const std::vector<std::string> names = app::flagNames();
  EXPECT_EQ(readmeFlags(), std::set<std::string>(names.begin(), names.end()));
}

TEST(CommandLineFlagsTest, TheParserTakesAndTheUsageShowsEveryFlag) {
  const std::string usage = app::usageText();
  for (const std::string& name : app::flagNames()) {
    EXPECT_NE(usage.find("\n  " + name + " "), std::string::npos) << name;
    try {
      app::parseCommandLine({name});
    } catch (const app::UsageError& error) {
      EXPECT_EQ(std::string(error.what()).find("unknown option"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
