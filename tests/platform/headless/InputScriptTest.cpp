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
    input.beginFrame();
    for (const headless::ScriptedEvent& event : script.eventsAt(frame)) headless::applyEvent(event, input, application);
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
  fed.frame(script, 1);
  EXPECT_TRUE(fed.input.keyPressed(engine::Key::Space));
  fed.frame(script, 3);
  EXPECT_TRUE(fed.input.pointerPressed());
  EXPECT_EQ(fed.input.pointerPosition(), (engine::Vec2{11.5f, 21}));
  fed.frame(script, 5);
  EXPECT_TRUE(fed.input.pointerReleased());
  EXPECT_FALSE(fed.input.pointerHeld());
  EXPECT_EQ(fed.application.focusLosses(), 0u);
  fed.frame(script, 6);
  EXPECT_EQ(fed.application.focusLosses(), 1u);
  EXPECT_EQ(fed.application.screenSize(), (engine::Size{540, 960}));
}

TEST(InputScriptTest, AFormattedEventParsesBackAsItself) {
  const std::string lines =
      "1 down 0.1 1920\n2 move -3.25 7\n3 up 1e-07 1079\n4 key backquote\n5 focus-lost\n6 resize 16 8192\n";
  const InputScript script = InputScript::parse(lines, "round trip");
  std::string formatted;
  for (const headless::ScriptedEvent& event : script.events()) formatted += headless::formatEvent(event) + "\n";
  EXPECT_EQ(formatted, lines);
}

TEST(InputScriptTest, AMalformedLineIsReportedWithItsLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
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
  };
  for (const Case& c : cases) {
    try {
      InputScript::parse(c.text, "tap");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
    }
  }
}

TEST(InputScriptTest, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
  testing_support::TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& file : {std::filesystem::path("/"), fifo}) {
    try {
      InputScript::load(file);
      ADD_FAILURE() << "loaded " << file;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), file.string() + ": is not a regular file");
    }
  }
}
