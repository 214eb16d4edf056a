/*
 * Checks how resources are found, shared and refused, and which pictures are accepted as sprites.
 * A Resources object looks up a path without its extension, remembers the result, and turns
 * failures into a null pointer and a log line. Below it, LoadedContent shares files between
 * loaders in the process for as long as they stay unchanged. Calling a type's fromFile directly
 * skips the lookup and throws ResourceError, which is how the sprite tests read the reason. Those
 * tests feed in small hand-made SVG and PNG files on both sides of the limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/LoadedContent.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "support/TempFolder.h"

namespace {

// A minimal resource type: load<Number> needs the extensions to try and a function that builds the
// value from a file.
struct Number {
  int value;
  static std::span<const std::string_view> resourceExtensions() {
    static constexpr std::string_view extensions[] = {".num"};
    return extensions;
  }
  static std::shared_ptr<const Number> fromFile(const std::filesystem::path& file) {
    const std::string text = engine::readWholeFile(file);
    // Letting through nothing but digits keeps std::stoi from accepting a sign, leading blanks or
    // trailing text. An empty file has no bad character to find, so it is checked separately.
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
  // The order of these members matters: resources is built from folder, and capture writes into
  // log.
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
  // The same pointer, although the file now says 43: a loader keeps what it has loaded and does
  // not look at the disk again.
  EXPECT_EQ(resources.load<Number>("Easy/Level_1"), first);
  EXPECT_EQ(resources.load<engine::TextResource>("Easy/Level_1"), nullptr) << "another type, other extensions";
}

TEST_F(ResourcesTest, AFileIsReadOncePerProcessByEveryLoaderWhileItStaysAsItWas) {
  write("Shared.num", "7");
  // The counter runs for the whole process, so the test compares it with its value at the start.
  const std::size_t before = engine::LoadedContent::reads();
  engine::Resources another{folder.path()};
  const auto first = resources.load<Number>("Shared");
  EXPECT_EQ(another.load<Number>("Shared"), first);
  EXPECT_EQ(engine::LoadedContent::reads() - before, 1u);
  write("Shared.num", "70");
  // A new loader, because the earlier ones would answer from what they remember. The file grew
  // from one byte to two, which is enough to show that it changed.
  engine::Resources later{folder.path()};
  ASSERT_NE(later.load<Number>("Shared"), nullptr);
  EXPECT_EQ(later.load<Number>("Shared")->value, 70) << "a changed file is read again";
  write("Shared.num", "71");
  const auto shared = folder.path() / "Shared.num";
  // "71" is as long as "70", so only the time can tell them apart. It is moved on by a second in
  // case both writes get the same timestamp.
  std::filesystem::last_write_time(shared, std::filesystem::last_write_time(shared) + std::chrono::seconds(1));
  engine::Resources again{folder.path()};
  ASSERT_NE(again.load<Number>("Shared"), nullptr);
  EXPECT_EQ(again.load<Number>("Shared")->value, 71) << "a file of the same size written later is read again";
}

TEST_F(ResourcesTest, AMissingBrokenOrEscapingResourceIsEmptyWithOneLogLineNamingThePath) {
  write("Broken.num", "forty");
  // This file does exist, so the load below fails because the path leaves the folder and not
  // because nothing is there.
  write("../Outside.num", "1");
  for (const char* path : {"Missing", "Broken", "../Outside", "/etc/passwd"}) {
    log.clear();
    EXPECT_EQ(resources.load<Number>(path), nullptr) << path;
    // The second attempt also gives null but adds no line: the failure is remembered and reported
    // once.
    EXPECT_EQ(resources.load<Number>(path), nullptr) << path;
    ASSERT_EQ(log.size(), 1u) << path;
    EXPECT_NE(log[0].find(std::string("\"") + path + "\""), std::string::npos) << log[0];
  }
}

TEST_F(ResourcesTest, AnSvgsSizeComesFromItsWidthAndHeightOrElseItsViewBox) {
  const struct {
    const char* tag;
    engine::Size size;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80.6">)", {120, 81}},
      {R"(<svg stroke-width="3" width = '40px' height="20">)", {40, 20}},
      {R"(<svg viewBox="0 0 300 150">)", {300, 150}},
      {R"(<svg width="0" viewBox="-10,-10, 64 , 32">)", {64, 32}},
  };
  // The cases show that 80.6 rounds to 81, that stroke-width is not taken for width, that px,
  // single quotes and blanks around the equals sign are accepted, and that a width of 0 falls back
  // to the viewBox.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    write("picture.svg", std::string(c.tag) + "</svg>");
    const engine::Size size = engine::Sprite::fromFile(folder.path() / "picture.svg")->naturalSize;
    EXPECT_EQ(size.width, c.size.width);
    EXPECT_EQ(size.height, c.size.height);
  }
  write("bare.svg", "<svg></svg>");
  EXPECT_THROW(engine::Sprite::fromFile(folder.path() / "bare.svg"), engine::ResourceError);
}

TEST_F(ResourcesTest, APictureTooLargeOrOfNoUsableSizeIsRefusedWithoutOverflow) {
  // Far too many digits for any number type, so the parser has to give up cleanly and not
  // overflow.
  const std::string digits(50000, '9');
  const auto png = [](std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    bytes.resize(8 + 8);
    // Width, then height, as four bytes with the highest first, at offsets 16 to 23. 99999 becomes
    // 00 01 86 9f.
    for (const std::uint32_t side : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xff);
    return bytes;
  };
  const struct {
    const char* file;
    std::string contents;
    const char* refusal;
  } cases[] = {
      {"long.svg", "<svg width=\"" + digits + "\" height=\"10\">", "neither width and height nor viewBox"},
      {"long-box.svg", "<svg viewBox=\"0 0 " + digits + " 10\">",
       "<svg> attribute \"viewBox\" does not hold four numbers"},
      {"huge.svg", R"(<svg width="99999" height="99999">)", "larger than 8192 pixels on a side"},
      {"past-int.svg", R"(<svg width="3e9" height="10">)", "larger than 8192 pixels on a side"},
      {"infinite.svg", R"(<svg width="inf" height="10">)", "larger than 8192 pixels on a side"},
      {"undefined.svg", R"(<svg width="nan" height="nan">)", "neither width and height nor viewBox"},
      {"just-over.svg", R"(<svg width="8193" height="10">)", "larger than 8192 pixels on a side"},
      {"huge.png", png(99999, 99999), "larger than 8192 pixels on a side"},
      {"past-int.png", png(0x80000000u, 1), "larger than 8192 pixels on a side"},
      {"empty.png", png(0, 5), "has no size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.contents + (c.contents.starts_with("<svg") ? "</svg>" : ""));
    try {
      engine::Sprite::fromFile(folder.path() / c.file);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ResourceError& error) {
      // Looks for the reason inside the message, which may say more around it.
      EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
  }
  // The limit itself is allowed: 8192 passes here, while 8193 was refused above.
  write("largest.svg", R"(<svg width="8192" height="8192"></svg>)");
  EXPECT_EQ(engine::Sprite::fromFile(folder.path() / "largest.svg")->naturalSize.width, 8192);
  // An unreadable width counts as missing, so the size comes from the viewBox.
  write("long-with-box.svg", "<svg width=\"" + digits + "\" viewBox=\"0 0 30 20\"></svg>");
  EXPECT_EQ(engine::Sprite::fromFile(folder.path() / "long-with-box.svg")->naturalSize.width, 30);
}

// The rasteriser gives up, leaking the picture, on a size it reads as zero
// or less, and stalls for seconds on a busy picture: such files stop here.
TEST_F(ResourcesTest, AnSvgTheRasteriserWouldMisreadOrStallOnIsRefused) {
  const auto times = [](const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
  };
  // A valid start with a usable size, so that a refusal must come from what follows it.
  const std::string head = R"(<svg width="10" height="10">)";
  std::string attributes;
  // Counts from 0 to 64, which gives 65 attributes, one over the limit. Their names differ so that
  // the check for repeated attributes does not answer first.
  for (int i = 0; i <= 64; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  // Several cases carry a usable viewBox beside a negative side: the negative value must be
  // refused and not passed over in favour of the viewBox. In hidden.svg the good tag sits in a
  // comment, so the check has to read the real one after it. Percent and em sizes count as no
  // size.
  const struct {
    const char* file;
    std::string contents;
    const char* refusal;
  } cases[] = {
      {"negative.svg", R"(<svg width="10" height="-10" viewBox="0 0 10 10">)",
       "<svg> attribute \"height\" is negative"},
      {"long-negative.svg", "<svg width=\"-" + std::string(70, '9') + R"(" height="10" viewBox="0 0 10 10">)",
       "<svg> attribute \"width\" is negative"},
      {"hidden.svg", R"(<!-- <svg width="10" height="10"> --><svg width="10" height="-10" viewBox="0 0 9 9">)",
       "<svg> attribute \"height\" is negative"},
      {"nested.svg", head + R"(<svg height="-10"/>)", "has more than one <svg> element"},
      {"repeated.svg", R"(<svg width="10" height="10" height="-10">)", "<svg> attribute \"height\" is given twice"},
      {"loose.svg", R"(<svg width="10" height x="-10" viewBox="0 0 10 10">)", "<svg> tag is malformed"},
      {"crowded.svg", "<svg" + attributes + R"( width="10" height="10">)", "<svg> has more than 64 attributes"},
      {"nul.svg", std::string(1, '\0') + head, "holds a NUL byte"},
      {"blank-first.svg", R"(<svg width=" 10" height="10">)", "<svg> has neither width and height nor viewBox"},
      {"percent.svg", R"(<svg width="50%" height="10">)", "<svg> has neither width and height nor viewBox"},
      {"em.svg", R"(<svg width="10" height="2em">)", "<svg> has neither width and height nor viewBox"},
      {"exponent-percent.svg", R"(<svg width="10" height="10e%">)", "<svg> has neither width and height nor viewBox"},
      {"in-defs.svg", R"(<defs><svg width="10" height="10"></defs>)", "no <svg> element"},
      {"short-box.svg", R"(<svg viewBox="0 0 10" width="10" height="10">)",
       "<svg> attribute \"viewBox\" does not hold four numbers"},
      {"blank-box.svg", R"(<svg viewBox=" 0 0 10 10">)", "<svg> attribute \"viewBox\" does not hold four numbers"},
      {"zeros-box.svg", "<svg viewBox=\"0 0 " + std::string(70, '0') + "10 10\">",
       "<svg> attribute \"viewBox\" does not hold four numbers"},
      {"one-stop.svg", head + R"(<linearGradient id="g"><stop offset="0"/></linearGradient><radialGradient/>)",
       "has a gradient of one stop"},
      {"rects.svg", head + times("<rect/>", 200'000), "has more than 4096 elements"},
      {"stops.svg", head + "<linearGradient>" + times("<stop/>", 300'000), "has more than 4096 elements"},
      {"path.svg", head + "<path d=\"M0 0" + times("l1-1", 1'000'000) + "\"/>", "has more than 8192 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.contents + "</svg>");
    try {
      engine::Sprite::fromFile(folder.path() / c.file);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
  }
  // As busy as a picture may be: 4096 elements, 8192 numbers of path data.
  write("busiest.svg", head + times("<g/>", 4094) + "<path d=\"M0,0" + times(" 1.5.5", 4095) + "\"/></svg>");
  // The root, 4094 groups and the path make 4096 elements. "M0,0" gives 2 numbers, and " 1.5.5"
  // reads as 1.5 and .5, so 4095 repeats add 8190 for a total of 8192.
  EXPECT_EQ(engine::Sprite::fromFile(folder.path() / "busiest.svg")->naturalSize.width, 10);
}
