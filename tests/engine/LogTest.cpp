/*
 * Checks that log lines reach listeners with their level, and that lines written while nobody
 * listens are held for the first listener. A Capture turns what it hears into "level text"
 * strings, and a LogSubscription feeds it while in scope. The log belongs to the whole process, so
 * what one test writes unheard can still be waiting for a later one. The trace sink and the
 * failure handler are process-wide too, and the tests that set them undo it before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace {

using engine::Log;
using engine::LogLevel;

struct Capture {
  std::vector<std::string> lines;
  auto listener() {
    // The listener holds a pointer to this Capture, so the Capture must be declared before its
    // subscription and stay where it is.
    return [this](LogLevel level, std::string_view line) {
      lines.push_back(std::string(engine::LogLevelName(level)) + " " + std::string(line));
    };
  }
};

}  // namespace

TEST(LogTest, LinesWrittenBeforeAnyoneListensReachTheFirstListenerOnce) {
  Log::warning("early warning");
  Log::debug("early diagnostic");
  Capture first, second;
  {
    engine::LogSubscription firstListens(first.listener());
    // By now the held lines have gone to the first listener, so this one starts with the next live
    // line.
    engine::LogSubscription secondListens(second.listener());
    Log::write("while listening");
  }
  EXPECT_EQ(first.lines,
            (std::vector<std::string>{"warning early warning", "debug early diagnostic", "info while listening"}));
  EXPECT_EQ(second.lines, std::vector<std::string>{"info while listening"});
}

TEST(LogTest, AListenerHearsItsLowestLevelAndAbove) {
  Capture infoAndUp;
  engine::LogSubscription listens(infoAndUp.listener(), LogLevel::Info);
  Log::debug("diagnostic");
  Log::write("note");
  Log::warning("missing");
  Log::error("failed");
  EXPECT_EQ(infoAndUp.lines, (std::vector<std::string>{"info note", "warning missing", "error failed"}));
}

TEST(LogTest, HeldLinesKeepOnlyTheNewestWhenNobodyListensForLong) {
  for (std::size_t i = 0; i <= Log::kHeldLines; ++i) Log::write("line " + std::to_string(i));
  Capture late;
  engine::LogSubscription listens(late.listener());
  ASSERT_EQ(late.lines.size(), Log::kHeldLines);
  EXPECT_EQ(late.lines.front(), "info line 1");
}

TEST(LogTest, ALineAndATraceEventStayOneLineWithNothingForATerminalWhateverTheyQuote) {
  Capture heard;
  std::vector<std::string> events;
  {
    engine::LogSubscription listens(heard.listener());
    engine::Trace::setSink([&events](std::string_view kind, std::string_view detail) {
      events.push_back(std::string(kind) + " " + std::string(detail));
    });
    Log::write("signed in as \x1b]0;pwned\x07\xff");
    engine::Trace::emit("service", "UnlockAchievement first\nmatch end Lose 300");
    engine::Trace::setSink({});
  }
  ASSERT_FALSE(heard.lines.empty());
  // Compares the last line because the subscription may first deliver lines held from before.
  EXPECT_EQ(heard.lines.back(), "info signed in as \\x1b]0;pwned\\x07\xEF\xBF\xBD");
  EXPECT_EQ(events, std::vector<std::string>{"service UnlockAchievement first\\x0amatch end Lose 300"});
}

#ifndef NDEBUG
TEST(LogDeathTest, ABrokenInvariantStopsADebugBuildWithoutAHandler) {
  EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic holds"), "failure in assertion 1 \\+ 1 == 3: arithmetic holds");
}
#endif

TEST(LogTest, AnInstalledHandlerTrapsABrokenInvariant) {
  std::vector<std::string> trapped;
  auto previous = engine::setFailureHandler([&](std::string_view where, std::string_view what) {
    trapped.push_back(std::string(where) + ": " + std::string(what));
  });
  ENGINE_ASSERT(false, "trapped");
  // The handler refers to trapped, so the previous one goes back while trapped still exists.
  engine::setFailureHandler(std::move(previous));
  EXPECT_EQ(trapped, std::vector<std::string>{"assertion false: trapped"});
}
