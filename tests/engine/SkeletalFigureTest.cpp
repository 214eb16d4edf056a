/*
 * Plays animations on a skeleton built from JSON text and compares the posed parts with values
 * worked out by hand, then feeds broken JSON to the same loader and compares its error messages.
 * The fixture's tests share the two-bone arm: startFigure() adds the component while the scene is
 * built, then gives it the parsed data, and stepping time moves the pose. The loader's test needs
 * no runtime and calls SkeletonData::fromJson directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "support/RuntimeTest.h"

using engine::SkeletalFigure;
using engine::SkeletonData;
using engine::World;

namespace {

// An arm on a shoulder: the arm's part hangs 1 unit along the bone, and
// "Wave" turns the shoulder by 90 degrees over 1 second.
constexpr const char* kArm = R"({
  "bones": [ { "name": "root" },
             { "name": "shoulder", "parent": "root", "y": 2 } ],
  "parts": [ { "bone": "shoulder", "sprite": "Missing/Sprite", "x": 1, "width": 2, "height": 0.5 } ],
  "animations": {
    "Wave": { "duration": 1, "bones": { "shoulder": { "rotate": [[0, 0], [1, 90]] } } },
    "Grow": { "duration": 2, "bones": { "root": { "scale": [[0, 1, 1], [2, 3, 3]] } } } } })";

// A chain of `bones` bones, each the child of the one before, and `parts`
// parts on the last.
std::string chain(std::size_t bones, std::size_t parts) {
  // chain(2, 1) gives bones b0 and b1, b1 with parent b0, and one part on b1. `bones` must be at
  // least 1, as b0 is written in any case and the parts name bone `bones - 1`.
  std::string text = R"({"bones": [{"name": "b0"})";
  for (std::size_t i = 1; i < bones; ++i)
    text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + "\"}";
  text += R"(], "parts": [)";
  for (std::size_t i = 0; i < parts; ++i)
    text += std::string(i > 0 ? ", " : "") + R"({"bone": "b)" + std::to_string(bones - 1) + R"(", "sprite": "s"})";
  return text + "]}";
}

}  // namespace

class SkeletalFigureTest : public testing_support::RuntimeTest {
 protected:
  SkeletalFigure& startFigure() {
    SkeletalFigure* figure = nullptr;
    start([&](World& world) { figure = &world.createObject("figure").addComponent<SkeletalFigure>(); });
    figure->setSkeletonData(SkeletonData::fromJson(kArm));
    return *figure;
  }
  static engine::Vec2 partCentre(const SkeletalFigure& figure) { return figure.pose().at(0).position; }
};

TEST_F(SkeletalFigureTest, AnimationsPoseTheBonesLinearlyAndANonLoopingOneHoldsItsLastPose) {
  SkeletalFigure& figure = startFigure();
  // At rest the shoulder is at (0, 2) and the part 1 further along x, so its centre is (1, 2).
  EXPECT_NEAR(partCentre(figure).x, 1, 1e-5);
  EXPECT_NEAR(partCentre(figure).y, 2, 1e-5);
  figure.setAnimation(0, "Wave", false);
  stepSeconds(0.5);
  EXPECT_NEAR(figure.pose()[0].rotation, 45, 1e-3);
  stepSeconds(1.0);
  EXPECT_TRUE(figure.animationComplete());
  // 1.5 seconds have run of a 1 second animation, so it holds 90 degrees: the offset (1, 0) turns
  // into (0, 1), which added to (0, 2) gives (0, 3).
  EXPECT_NEAR(partCentre(figure).x, 0, 1e-4);
  EXPECT_NEAR(partCentre(figure).y, 3, 1e-4);
}

TEST_F(SkeletalFigureTest, ALoopingAnimationWrapsAndSettingItAgainRestartsIt) {
  SkeletalFigure& figure = startFigure();
  figure.setAnimation(0, "Grow", true);
  stepSeconds(2.5);
  // 2.5 seconds into a 2 second loop is 0.5 seconds, a quarter of the way from scale 1 to 3, hence
  // 1.5. The scale is on the root and reaches the part through the shoulder.
  EXPECT_NEAR(figure.pose()[0].size.x, 2 * 1.5f, 1e-3);
  EXPECT_FALSE(figure.animationComplete());
  figure.setAnimation(0, "Grow", true);
  EXPECT_EQ(figure.animationTime(), 0);
}

TEST_F(SkeletalFigureTest, AnUnknownAnimationIsLoggedAndLeavesTheRestPose) {
  SkeletalFigure& figure = startFigure();
  figure.setAnimation(0, "Wave", false);
  stepSeconds(0.5);
  figure.setAnimation(0, "Dance", true);
  EXPECT_EQ(figure.animationName(), "");
  // Wave had turned the arm by 45 degrees, which puts x near 0.71; 1 shows that the failed call
  // put the pose back to rest without a frame being stepped.
  EXPECT_NEAR(partCentre(figure).x, 1, 1e-5);
  EXPECT_NE(std::find(logLines().begin(), logLines().end(), "skeletal figure on \"figure\" has no animation \"Dance\""),
            logLines().end());
}

TEST(SkeletonDataTest, BrokenDataNamesTheFirstBadField) {
  struct Case {
    std::string json;
    const char* expected;
  };
  // The chains of 257 sit one past the limit of 256. The chain of 100,000 breaks the bone limit
  // too, but its text is over 1048576 bytes and the size is what gets reported.
  const Case cases[] = {
      {"[]", "is not a JSON object"},
      {R"({"bones": []})", "field \"bones\" must be a non-empty list"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bone 0 field \"parent\" names no known bone"},
      {R"({"bones": [{"name": "a", "x": "left"}]})", "bone 0 field \"x\" is not a number"},
      {R"({"bones": [{"name": "a"}], "parts": [{"bone": "a"}]})", "part 0 field \"sprite\" must be a resource path"},
      {R"({"bones": [{"name": "a"}], "animations": {"Go": {"bones": {"a": {"rotate": [[1, 0], [0, 5]]}}}}})",
       "animation \"Go\" rotate key times go backwards"},
      {R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "sprite": "s", "width": 1e6}]})",
       "part 0 field \"width\" is larger than 1000"},
      {R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "sprite": "s", "height": -1e6}]})",
       "part 0 field \"height\" is larger than 1000"},
      {R"({"bones": [{"name": "a", "scaleX": 1e39}]})", "bone 0 field \"scaleX\" is out of range"},
      {R"({"bones": [{"name": "a"}], "animations": {"Go": {"bones": {"a": {"scale": [[0, 1e39, 1]]}}}}})",
       "animation \"Go\" scale key is out of range"},
      {R"({"bones": [{"name": "a"}], "parts": {"bone": "a"}})", "the file field \"parts\" must be a list"},
      {R"({"bones": [{"name": "a"}], "animations": []})", "the file field \"animations\" must be an object"},
      {R"({"bones": [{"name": "a"}], "animations": {"Go": {"bones": []}}})",
       "animation \"Go\" field \"bones\" must be an object"},
      {R"({"bones": [{"name": "a"}], "animations": {"Go": {"bones": {"a": []}}}})",
       "animation \"Go\" bone \"a\" must be an object"},
      {R"({"bones": [{"name": "a"}], "parts": [{"bone": "a", "sprite": "s", "x": 1e400}]})",
       "is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {"[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]", "is nested deeper than 16 levels"},
      {chain(100'000, 1), "is larger than 1048576 bytes"},
      {chain(257, 1), "field \"bones\" holds more than 256 bones"},
      {chain(1, 257), "field \"parts\" holds more than 256 parts"},
  };
  for (const Case& c : cases) {
    try {
      SkeletonData::fromJson(c.json);
      // Reached when fromJson throws nothing. The text is cut because one case is several million
      // characters long.
      ADD_FAILURE() << "accepted " << c.json.substr(0, 100);
    } catch (const engine::ResourceError& error) {
      // The whole message is compared, so rewording an error in the loader means changing this
      // table.
      EXPECT_EQ(std::string(error.what()), c.expected);
    }
  }
  // As large as a skeleton may be, each bone's parent found by its name.
  const auto largest = SkeletonData::fromJson(chain(256, 256));
  // Indices start at 0: the last bone is b255, its parent b254, and the parts sit on b255.
  EXPECT_EQ(largest->bones.back().parent, 254);
  EXPECT_EQ(largest->parts.back().bone, 255);
}
