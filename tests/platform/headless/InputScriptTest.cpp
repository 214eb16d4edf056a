/*
 * Parses input scripts from text and checks the events and time steps they give by frame number,
 * the text form that events and steps are written back in, and the errors for bad lines or files.
 * Events are played through applyInputEvent into a bare Input and Application, with no runtime or
 * backend. The tests pick the frame numbers themselves, so a script can be sampled at the frames
 * of interest.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "platform/headless/InputScript.h"
#include "support/TempFolder.h"

using headless::InputScript;

namespace {

struct Fed {
  engine::Input input;
  engine::Application application{{}};

  void frame(const InputScript& script, std::uint64_t frame) {
    // Starts a new input frame first, so that a press or release from the last fed frame does not
    // count again in this one.
    input.beginFrame();
    for (const headless::ScriptedEvent& event : script.eventsAt(frame))
      engine::applyInputEvent(event, input, application);
  }
};

}  // namespace

TEST(InputScriptTest, EventsAreFedOnTheirFrameInScriptOrder) {
  const InputScript script = InputScript::parse(
      "# a tap and a key\n"
      "3 down 10 20\n"
      "3 move 11.5 21\n"
      "\n"
      "1 key space   # keys by name\n"
      "5 up 12 22\n"
      "6 focus-lost\n"
      "6 resize 540 960\n",
      "tap");
  Fed fed;
  // The key line stands after those of frame 3 in the text, yet it belongs to frame 1: lines need
  // not be sorted by frame.
  fed.frame(script, 1);
  EXPECT_TRUE(fed.input.keyPressed(engine::Key::Space));
  fed.frame(script, 3);
  EXPECT_TRUE(fed.input.pointerPressed());
  // Both lines of frame 3 were applied in turn, so the move's position has replaced the press's
  // (10, 20).
  EXPECT_EQ(fed.input.pointerPosition(), (engine::Vec2{11.5f, 21}));
  fed.frame(script, 5);
  EXPECT_TRUE(fed.input.pointerReleased());
  EXPECT_FALSE(fed.input.pointerHeld());
  EXPECT_EQ(fed.application.focusLosses(), 0u);
  fed.frame(script, 6);
  EXPECT_EQ(fed.application.focusLosses(), 1u);
  EXPECT_EQ(fed.application.screenSize(), (engine::Size{540, 960}));
}

TEST(InputScriptTest, AFingersEventsAreTouchesAndAStepHoldsUntilTheNext) {
  const InputScript script = InputScript::parse(
      "2 finger-down 4 10 20\n2 finger-down 9 30 40\n3 finger-move 4 11 21\n4 finger-up 4 12 22\n"
      "3 step 0.02\n9 step 0.0999\n9 step 0.05  # the last of a frame counts\n",
      "touch");
  Fed fed;
  fed.frame(script, 2);
  ASSERT_EQ(fed.input.touchCount(), 2);
  EXPECT_EQ(fed.input.touch(1).fingerId, 9);
  EXPECT_TRUE(fed.input.pointerPressed());
  fed.frame(script, 3);
  EXPECT_EQ(fed.input.touch(0).phase, engine::TouchPhase::Moved);
  // The pointer follows finger 4, which came down first; finger 9 is still at (30, 40).
  EXPECT_EQ(fed.input.pointerPosition(), (engine::Vec2{11, 21}));
  fed.frame(script, 4);
  EXPECT_TRUE(fed.input.pointerReleased());
  const std::pair<std::uint64_t, float> steps[] = {
      {1, headless::kFixedStep}, {2, headless::kFixedStep}, {3, 0.02f}, {8, 0.02f}, {9, 0.05f}, {1000, 0.05f}};
  // Frame 8 still has the step set at 3, and frame 9 takes 0.05 because its second step line
  // replaces 0.0999.
  for (const auto& [frame, step] : steps) EXPECT_EQ(script.stepAt(frame), step) << frame;
}

TEST(InputScriptTest, AFormattedEventParsesBackAsItself) {
  const std::string lines =
      "1 down 0.1 1920\n2 move -3.25 7\n3 up 1e-07 1079\n4 key backquote\n5 focus-lost\n6 resize 16 8192\n"
      "7 finger-down 0 1.5 2\n7 finger-move -2 3 4\n8 finger-up 2147483647 5 6\n";
  const InputScript script = InputScript::parse(lines, "round trip");
  std::string formatted;
  for (const headless::ScriptedEvent& event : script.events()) formatted += headless::formatEvent(event) + "\n";
  // Comparing the text, not the values, also pins the number format: 1e-07 and 0.1 must come back
  // in just that form.
  EXPECT_EQ(formatted, lines);
  // Every step a window's clock gives reads back as itself.
  for (const float step : {0.016666668f, 0.0167123f, 1e-9f, 0.1f, 0.0f}) {
    const std::string line = headless::formatStep(12, step);
    EXPECT_EQ(InputScript::parse(line, "step").stepAt(12), step) << line;
  }
}

TEST(InputScriptTest, AMalformedLineIsReportedWithItsLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some size and step cases sit just past their limits: 15 and 8193 fail where the round trip
  // above accepts 16 and 8192, and 0.10001 fails where 0.1 passes.
  const Case cases[] = {
      {"1 down 1 2\n2 jump 3 4\n", "tap:2: unknown event \"jump\""},
      {"x down 1 2\n", "tap:1: expected a frame number"},
      {"1 down 1\n", "tap:1: expected 'FRAME down X Y'"},
      {"1 up 1 2 3\n", "tap:1: expected 'FRAME up X Y'"},
      {"# fine\n1 key hyper\n", "tap:2: expected 'FRAME key NAME'"},
      {"-1 move 1 2\n", "tap:1: expected a frame number"},
      {"1 focus-lost now\n", "tap:1: expected 'FRAME focus-lost'"},
      {"1 resize 540\n", "tap:1: expected 'FRAME resize W H'"},
      {"1 resize 15 960\n", "tap:1: expected 'FRAME resize W H'"},
      {"1 resize 540 8193\n", "tap:1: expected 'FRAME resize W H'"},
      {"1 finger-down 1 2\n", "tap:1: expected 'FRAME finger-down ID X Y'"},
      {"1 finger-up x 1 2\n", "tap:1: expected 'FRAME finger-up ID X Y'"},
      {"1 finger-move 1 2 3 4\n", "tap:1: expected 'FRAME finger-move ID X Y'"},
      {"1 step\n", "tap:1: expected 'FRAME step SECONDS' with seconds from 0 to 0.1"},
      {"1 step 0.10001\n", "tap:1: expected 'FRAME step SECONDS'"},
      {"1 step -0.01\n", "tap:1: expected 'FRAME step SECONDS'"},
      {"1 step nan\n", "tap:1: expected 'FRAME step SECONDS'"},
      {"1 step 0.01 0.02\n", "tap:1: expected 'FRAME step SECONDS'"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::parse(c.text, "tap");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      // rfind from position 0 can match at the start alone, so the message must begin with the
      // expected text but may go on after it.
      EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
    }
  }
}

TEST(InputScriptTest, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
  testing_support::TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading waits for a writer, and none comes here, so a loader that simply
  // opened it would hang the test.
  for (const std::filesystem::path& file : {std::filesystem::path("/"), fifo}) {
    try {
      InputScript::load(file);
      ADD_FAILURE() << "loaded " << file;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), file.string() + ": is not a regular file");
    }
  }
}
