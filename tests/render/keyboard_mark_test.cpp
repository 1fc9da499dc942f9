#include "render/keyboard_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/draw_scene.h"
#include "support/case_name.h"
#include "support/gtest_comma_locale.h"
#include "support/recording_surface.h"

namespace vevuvi {
namespace {

using test::PrintTo;

using test::RecordingSurface;

using CommaLocaleKeyLine = test::CommaLocale;

// The mark at the start-up scene: a dark red frame around the thing (its
// corners, clockwise from the top-left) and its key line at the top-left,
// clear of the label row.
struct MarkCase {
  const char* name;
  Movable movable;
  MarkBox box;
  std::string line;
};

class KeyboardMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(KeyboardMarkTest, FramesTheThingAndSaysWhichKeysMoveIt) {
  const MarkCase& c = GetParam();
  RecordingSurface surface;
  DrawKeyboardMark(surface, SceneState{}, c.movable);
  const MarkBox& b = c.box;
  const auto line = [&](double x1, double y1, double x2, double y2) {
    return "line " + RecordingSurface::Points(x1, y1, x2, y2);
  };
  const std::vector<std::string> expected{
      "colour red",  "solid", line(b.Left, b.Top, b.Right, b.Top), line(b.Right, b.Top, b.Right, b.Bottom),
      line(b.Right, b.Bottom, b.Left, b.Bottom), line(b.Left, b.Bottom, b.Left, b.Top),
      "text " + c.line + " @ 4 4"};
  EXPECT_EQ(surface.calls, expected);
  // The line ends inside the start-up area and above the labels, with the
  // recording font's cells.
  EXPECT_LE(4 + surface.TextExtent(c.line).Width, 563);
  EXPECT_LE(4 + RecordingSurface::kLineHeight, layout::LabelRowY);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpScene, KeyboardMarkTest,
    ::testing::Values(
        // The object's arrow from the axis (175) to its tip (125), its head 10 to either side.
        MarkCase{"object_whole_arrow", Movable::Object, {87, 122, 113, 178},
                 "Objecte: esquerra i dreta (Maj: de 10 en 10), Tab: següent, R: resum"},
        MarkCase{"object_tip", Movable::ObjectHeight, {87, 112, 113, 138},
                 "Alçada de l'objecte: amunt i avall (Maj: de 10 en 10), Tab: següent, R: resum"},
        MarkCase{"lens_symbol", Movable::Lens, {287, 42, 313, 308},
                 "Lent: esquerra i dreta (Maj: de 10 en 10), Tab: següent, R: resum"},
        MarkCase{"image_side_focal_mark", Movable::Focus, {392, 167, 408, 183},
                 "Focus: esquerra i dreta (Maj: de 10 en 10), Tab: següent, R: resum"},
        MarkCase{"axis_across_the_area", Movable::Axis, {1, 170, 561, 180},
                 "Eix òptic: amunt i avall (Maj: de 10 en 10), Tab: següent, R: resum"}),
    test::CaseName());

// The coarse step is a number the line writes: under a desktop's comma
// locale it still reads "de 10 en 10".
TEST_F(CommaLocaleKeyLine, NamesTheCoarseStepAsUnderC) {
  EXPECT_EQ(KeyLine(Movable::Lens), "Lent: esquerra i dreta (Maj: de 10 en 10), Tab: següent, R: resum");
}

TEST(KeyboardMark, FollowsTheThingAndAnInvertedObject) {
  SceneState scene;
  scene.ObjectX = 40;
  scene.ObjectHeight = -60;  // tip below the axis, at 235
  const MarkBox object = KeyboardMarkBox(scene, Movable::Object, {563, 316});
  EXPECT_EQ(object.Top, 172);
  EXPECT_EQ(object.Bottom, 238);
  EXPECT_EQ(object.Left, 27);
  const MarkBox tip = KeyboardMarkBox(scene, Movable::ObjectHeight, {563, 316});
  EXPECT_EQ(tip.Top, 222);
  EXPECT_EQ(tip.Bottom, 248);
}

}  // namespace
}  // namespace vevuvi
