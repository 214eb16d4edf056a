// The first lesson is a picture only: a match plays to the same trace line
// for line whether it shows or was seen before, and the lesson is kept as
// seen once its control's first throw is made.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Program.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

TEST(FirstLessonTraceTest, AMatchTracesTheSameWithTheLessonShownAndAfterItWasSeen) {
  const struct {
    const char* control;
    const char* seenKey;
  } cases[] = {{"swipe", " LessonSwipe\n"}, {"bars", " LessonBars\n"}};
  for (const auto& c : cases) {
    testing_support::TempFolder folder;
    const auto data = folder.path() / "data";
    std::string traces[2];
    for (std::string& trace : traces) {
      const auto file = folder.path() / "trace";
      // Short of the match's end, so no score is kept to set the runs apart.
      const std::vector<std::string> arguments{
          "--headless", "--data-dir", data.string(), "--cache-dir", (folder.path() / "cache").string(),
          "--control",  c.control,    "--play",      "Easy:1",      "--autoplay",
          "0.9",        "--seed",     "3",           "--frames",    "400",
          "--trace",    file.string()};
      std::ostringstream out, err;
      ASSERT_EQ(app::runProgram(arguments, out, err), 0) << err.str();
      trace = readAll(file);
      EXPECT_NE(readAll(data / "preferences").find(c.seenKey), std::string::npos) << c.control;
    }
    EXPECT_NE(traces[0].find(" match throw Player\n"), std::string::npos) << c.control;
    EXPECT_EQ(traces[0], traces[1]) << c.control;
  }
}

}  // namespace
