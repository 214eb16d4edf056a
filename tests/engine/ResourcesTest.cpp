#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace {

struct Number {
  int value;
  static std::span<const std::string_view> resourceExtensions() {
    static constexpr std::string_view extensions[] = {".num"};
    return extensions;
  }
  static std::shared_ptr<const Number> fromFile(const std::filesystem::path& file) {
    const std::string text = engine::readWholeFile(file);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
      throw engine::ResourceError("not a number");
    return std::make_shared<const Number>(Number{std::stoi(text)});
  }
};

}  // namespace

class ResourcesTest : public ::testing::Test {
 protected:
  void write(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories((folder.path() / path).parent_path());
    std::ofstream(folder.path() / path) << contents;
  }
  testing_support::TempFolder folder;
  engine::Resources resources{folder.path()};
  std::vector<std::string> log;
  engine::LogSubscription capture{[this](std::string_view line) { log.emplace_back(line); }};
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
  write("Easy/Level_1.num", "42");
  auto first = resources.load<Number>("Easy/Level_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, 42);
  write("Easy/Level_1.num", "43");
  EXPECT_EQ(resources.load<Number>("Easy/Level_1"), first);
  EXPECT_EQ(resources.load<engine::TextResource>("Easy/Level_1"), nullptr) << "another type, other extensions";
}

TEST_F(ResourcesTest, AMissingBrokenOrEscapingResourceIsEmptyWithOneLogLineNamingThePath) {
  write("Broken.num", "forty");
  write("../Outside.num", "1");
  for (const char* path : {"Missing", "Broken", "../Outside", "/etc/passwd"}) {
    log.clear();
    EXPECT_EQ(resources.load<Number>(path), nullptr) << path;
    EXPECT_EQ(resources.load<Number>(path), nullptr) << path;
    ASSERT_EQ(log.size(), 1u) << path;
    EXPECT_NE(log[0].find(std::string("\"") + path + "\""), std::string::npos) << log[0];
  }
}
