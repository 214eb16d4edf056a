#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/Input.h"
#include "platform/headless/InputScript.h"
#include "support/TempFolder.h"

using headless::InputScript;

TEST(InputScriptTest, EventsAreFedOnTheirFrameInScriptOrder) {
  const InputScript script = InputScript::parse(
      "# a tap and a key\n"
      "3 down 10 20\n"
      "3 move 11.5 21\n"
      "\n"
      "1 key space   # keys by name\n"
      "5 up 12 22\n",
      "tap");
  engine::Input input;
  script.apply(1, input);
  EXPECT_TRUE(input.keyPressed(engine::Key::Space));
  input.beginFrame();
  script.apply(3, input);
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{11.5f, 21}));
  input.beginFrame();
  script.apply(5, input);
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());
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
