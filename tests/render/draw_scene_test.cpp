#include "render/draw_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "render/window_metrics.h"
#include "support/case_name.h"
#include "support/recording_surface.h"

namespace vevuvi {
namespace {

using test::ContainsRun;
using test::PrintTo;
using test::RecordingSurface;
using Calls = std::vector<std::string>;

// Starts from a new surface on each call, so the log holds one picture and nothing from an earlier
// one. The surface keeps its own default area; tests that need another size build the surface
// themselves.
Calls Draw(const SceneState& scene, const Switches& switches) {
  RecordingSurface surface;
  DrawScene(surface, scene, switches);
  return surface.calls;
}

const Switches kStartUp{};  // convergent, no grid, rays on
// The order is lens type, grid, rays. A virtual image still gets its dotted construction lines
// with the rays off, so this is not the same as a picture without any construction.
const Switches kNoRays{LensType::Convergent, false, false};

TEST(DrawScene, StartUpSceneCallByCall) {
  SceneState scene;
  // The lens equation gives the numbers: with u = 200 and f = 100 the image lies v = 200 right of
  // the lens, at 500, inverted and of equal size, so its tip is at 175 + 50 = 225. The parallel
  // ray leaves the lens at 125 and falls 50 in 100 pixels to pass the focus, which makes 125 + 500
  // = 625 at x 1300. The central ray falls 50 in 200 and reaches 125 + 300 = 425.
  const Calls expected = {
      "clear",
      "colour grey",
      "colour black",
      "line 0 175 1300 175",
      "line 400 170 400 180",
      "line 200 170 200 180",
      "text Focus @ 400 20",
      "colour yellow",
      "line 300 45 300 305",
      "line 290 55 300 45",
      "line 310 55 300 45",
      "line 290 295 300 305",
      "line 310 295 300 305",
      "text Lent @ 300 20",
      "colour blue",
      "line 100 175 100 125",
      "line 100 125 90 135",
      "line 100 125 110 135",
      "text Objecte @ 100 20",
      // rays, each in the ray colour given with the call
      "line 100 125 300 125 green",
      "line 300 125 1300 625 green",
      "line 100 125 1300 425 green",
      // the real image
      "colour red",
      "line 500 175 500 225",
      "line 490 215 500 225",
      "line 510 215 500 225",
      "text Imatge @ 500 20",
  };
  // Compares entire lists, so an extra call, a missing one or a swapped order fails here even
  // where the finished picture would look the same.
  EXPECT_EQ(Draw(scene, kStartUp), expected);
}

// An exercise leaves out the image and all that belongs to it, and nothing
// else: the same calls up to the image's colour, then none. The virtual image
// of a converging lens also takes its dotted construction lines with it.
TEST(DrawScene, WithoutTheImageStopsWhereTheImageBegins) {
  // The first position gives a real image at 500. The second lies inside the focal length: u = 50
  // gives v = -100, a virtual image at 200 whose label and dotted lines come after the red as
  // well, so the cut must remove them too.
  for (const double objectX : {100.0, 250.0}) {
    SceneState scene;
    scene.ObjectX = objectX;
    RecordingSurface whole, exercise;
    DrawScene(whole, scene, kStartUp);
    DrawScene(exercise, scene, kStartUp, ImageShown::No);
    // Red marks the start of the image because nothing earlier in these pictures uses it. The hint
    // is red too, but it is hidden in this scene.
    const auto image = std::find(whole.calls.begin(), whole.calls.end(), "colour red");
    // Without this stop, a picture that had lost its image would give the end iterator, and the
    // comparison below would then accept two equal pictures.
    ASSERT_NE(image, whole.calls.end()) << "object at " << objectX;
    EXPECT_EQ(exercise.calls, Calls(whole.calls.begin(), image)) << "object at " << objectX;
  }
}

TEST(DrawScene, DivergentStartUpPositionsCallByCall) {
  SceneState scene;
  // Here v = -100 * 200 / 300 = -66.667, so the image stands at 233.333 and is a third of the
  // object's height. Its exact tip, 175 - 16.667 = 158.333, is recorded as the whole number 158.
  // The refracted ray climbs 50 in 100 pixels, from 125 to -375 at x 1300, and its dotted
  // extension meets the axis at 200.
  const Calls expected = {
      "clear", "colour grey", "colour black", "line 0 175 1300 175", "line 400 170 400 180",
      "line 200 170 200 180", "text Focus @ 400 20", "colour yellow", "line 300 45 300 305",
      // heads pointing inward, towards the axis
      "line 290 35 300 45", "line 310 35 300 45", "line 290 315 300 305", "line 310 315 300 305",
      "text Lent @ 300 20", "colour blue", "line 100 175 100 125", "line 100 125 90 135",
      "line 100 125 110 135", "text Objecte @ 100 20",
      "line 100 125 300 125 green",
      "line 300 125 1300 -375 green",  // bent away from the axis
      "dotted", "line 300 125 200 175 green", "solid",  // back to the object-side focus
      "line 100 125 1300 425 green",
      "colour red", "line 233.333 175 233.333 158", "line 243.333 168 233.333 158",
      "line 223.333 168 233.333 158",
      // no label for the diverging lens's image
  };
  EXPECT_EQ(Draw(scene, {LensType::Divergent, false, true}), expected);
}

struct SceneCase {
  const char* name;
  // Applied to a default scene before drawing; a null entry leaves the start-up scene as it is.
  std::function<void(SceneState&)> change;
  Switches switches;
  Calls run;        // must appear as one contiguous stretch
  // Entries are compared with whole recorded strings, coordinates included, so they must be spelt
  // exactly as the surface would write them.
  Calls forbidden;  // none of these calls may appear
};

class DrawSceneCase : public ::testing::TestWithParam<SceneCase> {};

TEST_P(DrawSceneCase, DrawsTheExpectedStretch) {
  const SceneCase& c = GetParam();
  SceneState scene;
  // Calling an empty std::function throws, hence the test before the call.
  if (c.change) c.change(scene);
  const Calls calls = Draw(scene, c.switches);
  // Prints the full log on failure, since a bare false would not show where the stretch broke off.
  EXPECT_TRUE(ContainsRun(calls, c.run)) << ::testing::PrintToString(calls);
  for (const auto& call : c.forbidden) {
    EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 0) << call;
  }
  // Every picture ends in the solid style, whatever was dotted on the way.
  const auto lastStyle = std::find_if(calls.rbegin(), calls.rend(),
                                      [](const auto& s) { return s == "dotted" || s == "solid"; });
  // Searching from the back finds the final style change. Reaching rend means that no style was
  // set at all, as in the start-up picture of the converging lens, and that counts as solid.
  EXPECT_TRUE(lastStyle == calls.rend() || *lastStyle == "solid");
}

// Builds 19 rows and 25 columns at a spacing of 25 inside 640 by 480. The loops start at 25 and
// stop short of the far edges, so no line falls on the frame. The colours at both ends belong to
// the stretch, which pins the grid between the grey and the black that stand side by side when it
// is off.
Calls GridCalls() {
  Calls run = {"colour grey"};
  for (int y = 25; y <= 475; y += 25) run.push_back("line 0 " + std::to_string(y) + " 640 " + std::to_string(y));
  for (int x = 25; x <= 625; x += 25) run.push_back("line " + std::to_string(x) + " 0 " + std::to_string(x) + " 480");
  run.push_back("colour black");
  return run;
}

// The limits come in pairs or sit exactly on the edge. At the focus, u = f = 100, both rays fall 1
// in 2 and never meet, so no red appears. An object at 210 gives v = 100 * 90 / -10 = -900, an
// image at -600 and ten times as tall, with its tip at 175 - 500 = -325. For the 16-bit pair, the
// head starts 10 below the tip: 32757 + 10 = 32767 is the largest signed value and is drawn, while
// 32761 + 10 = 32771 drops the image.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawSceneCase,
    ::testing::Values(
        SceneCase{"grid_rows_then_columns_without_frame", nullptr, {LensType::Convergent, true, true},
                  GridCalls(), {"line 0 0 640 0", "line 0 480 640 480", "line 640 0 640 480"}},
        SceneCase{"inverted_object_head_points_down", [](SceneState& s) { s.ObjectHeight = -50; },
                  kStartUp,
                  {"colour blue", "line 100 175 100 225", "line 100 225 110 215", "line 100 225 90 215",
                   "text Objecte @ 100 20"},
                  {}},
        SceneCase{"zero_height_object_head_on_axis", [](SceneState& s) { s.ObjectHeight = 0; }, kStartUp,
                  {"colour blue", "line 100 175 100 175", "line 100 175 90 185", "line 100 175 110 185"},
                  {}},
        SceneCase{"labels_stay_on_row_20_with_the_axis_moved",
                  [](SceneState& s) { s.AxisY = 12; }, kStartUp,
                  {"text Focus @ 400 20"}, {}},
        SceneCase{"labels_row_20_lens_and_object", [](SceneState& s) { s.AxisY = 400; }, kNoRays,
                  {"text Lent @ 300 20", "colour blue", "line 100 400 100 350"}, {}},
        SceneCase{"left_focal_mark_off_window", [](SceneState& s) { s.FocalLength = 350; }, kStartUp,
                  {"line 650 170 650 180", "line -50 170 -50 180", "text Focus @ 650 20"}, {}},
        SceneCase{"hint_drawn_last_in_red",
                  [](SceneState& s) { s.HintVisible = true; s.HintX = 112.5; s.HintY = 145; },
                  kStartUp, {"text Imatge @ 500 20", "colour red", "text Prem butó esquerra i arrossega @ 112.5 145"},
                  {}},
        SceneCase{"no_hint_while_hidden", [](SceneState& s) { s.HintX = 112.5; s.HintY = 145; },
                  kStartUp, {}, {"text Prem butó esquerra i arrossega @ 112.5 145"}},
        // Rays and image.
        SceneCase{"virtual_image_label_and_construction_lines",
                  [](SceneState& s) { s.ObjectX = 250; }, kStartUp,
                  {"line 250 125 300 125 green", "line 300 125 1300 625 green", "line 250 125 1300 1175 green",
                   "colour red", "line 200 175 200 75", "line 210 85 200 75", "line 190 85 200 75",
                   "text Imatge virtual @ 200 33", "colour green", "dotted", "line 200 75 250 125",
                   "line 200 75 300 125", "solid"},
                  {}},
        SceneCase{"virtual_image_without_rays_keeps_its_construction",
                  [](SceneState& s) { s.ObjectX = 250; }, kNoRays,
                  {"text Objecte @ 250 20", "colour red", "line 200 175 200 75", "line 210 85 200 75",
                   "line 190 85 200 75", "text Imatge virtual @ 200 33", "colour green", "dotted",
                   "line 200 75 250 125", "line 200 75 300 125", "solid"},
                  {"line 250 125 300 125 green"}},
        SceneCase{"rays_off_real_image", nullptr, kNoRays,
                  {"text Objecte @ 100 20", "colour red", "line 500 175 500 225"},
                  {"line 100 125 300 125 green"}},
        SceneCase{"focal_length_one_draws_only_the_central_ray",
                  [](SceneState& s) { s.FocalLength = 1; }, kStartUp,
                  {"text Objecte @ 100 20", "line 100 125 1300 425 green", "colour red"}, {}},
        SceneCase{"object_at_convergent_focus_parallel_rays_no_image",
                  [](SceneState& s) { s.ObjectX = 200; }, kStartUp,
                  {"line 200 125 300 125 green", "line 300 125 1300 625 green", "line 200 125 1300 675 green"},
                  {"colour red"}},
        SceneCase{"image_beyond_the_left_edge_has_no_label",
                  [](SceneState& s) { s.ObjectX = 210; }, kStartUp,
                  {"colour red", "line -600 175 -600 -325", "line -590 -315 -600 -325", "line -610 -315 -600 -325"},
                  {"dotted", "text Imatge virtual @ -600 20"}},
        SceneCase{"image_exactly_at_1300_has_no_label",
                  // f 200 and u 250 put the image 1000 right of the lens, at x 1300
                  [](SceneState& s) { s.FocalLength = 200; s.ObjectX = 300 - 250; }, kStartUp,
                  {"colour red", "line 1300 175 1300 375"}, {"text Imatge @ 1300 20"}},
        SceneCase{"image_exactly_at_0_has_no_label",
                  // f 100, u 75: v = -300, ImageX = 0
                  [](SceneState& s) { s.ObjectX = 225; }, kStartUp,
                  {"colour red", "line 0 175 0 -25"}, {"text Imatge virtual @ 0 20", "dotted"}},
        SceneCase{"convergent_zero_height_head_at_axis_pointing_down",
                  [](SceneState& s) { s.ObjectHeight = 0; }, kStartUp,
                  {"colour red", "line 500 175 500 175", "line 490 165 500 175", "line 510 165 500 175",
                   "text Imatge @ 500 20"},
                  {}},
        SceneCase{"divergent_zero_height_rays_on_axis_no_image",
                  [](SceneState& s) { s.ObjectHeight = 0; }, {LensType::Divergent, false, true},
                  {"line 100 175 300 175 green", "line 300 175 1300 175 green", "dotted",
                   "line 300 175 200 175 green", "solid", "line 100 175 1300 175 green"},
                  {"colour red"}},
        SceneCase{"divergent_object_at_one_focal_length_has_an_image",
                  [](SceneState& s) { s.ObjectX = 200; }, {LensType::Divergent, false, true},
                  {"colour red", "line 250 175 250 150", "line 260 160 250 150", "line 240 160 250 150"},
                  {}},
        SceneCase{"head_strokes_beyond_16_bits_no_image",
                  // an inverted object a hair high on an axis at 32761: the real
                  // image's head would start at 32771
                  [](SceneState& s) { s.AxisY = 32761; s.ObjectHeight = -1e-9; }, kNoRays,
                  {"text Objecte @ 100 20"}, {"colour red"}},
        SceneCase{"head_strokes_just_inside_16_bits",
                  [](SceneState& s) { s.AxisY = 32757; s.ObjectHeight = -1e-9; }, kNoRays,
                  {"colour red", "line 500 32757 500 32757", "line 510 32767 500 32757"}, {}}),
    test::CaseName());


// Every label that meets one already drawn goes down a text line at a time
// (13 pixels on the recording surface's font) until it is clear; labels that
// meet nothing stay on the row, so the pictures without a collision are the
// ones of before.
struct LabelCase {
  const char* name;
  std::function<void(SceneState&)> change;
  LensType lens;
  // An unwanted extra label fails the case as surely as a missing or misplaced one.
  Calls texts;  // every text call, in order
  // Cases that leave this out get the start-up client area. Its width decides where labels are
  // pulled in: 563 - 42 = 521 is the last x at which "Imatge" still fits.
  Extent area{563, 316};
};

class LabelRowCase : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelRowCase, NoLabelIsPrintedOverAnother) {
  const LabelCase& c = GetParam();
  SceneState scene;
  if (c.change) c.change(scene);
  RecordingSurface surface;
  // Has to be set before DrawScene runs, because the label positions depend on the area.
  surface.area = c.area;
  DrawScene(surface, scene, Switches{c.lens, false, true});
  Calls texts;
  for (const auto& call : surface.calls) {
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    if (call.rfind("text ", 0) == 0) texts.push_back(call);
  }
  EXPECT_EQ(texts, c.texts);
}

// A label is first pulled left to end inside the area and then moved down past those already
// placed. With the focus at 540 and the image at 550, "Focus" goes to 563 - 35 = 528 and "Imatge"
// to 521; they now overlap, so the later one drops from 20 to 33. Four labels in one spot take
// rows 20, 33, 46 and 59. A label that starts beyond the right edge is left there, as "Focus" at
// 400 in the area 30 wide shows, and so is one far off to the left.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelRowCase,
    ::testing::Values(
        LabelCase{"start_up_unchanged", nullptr, LensType::Convergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 100 20",
                   "text Imatge @ 500 20"}},
        LabelCase{"divergent_start_up_unchanged", nullptr, LensType::Divergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 100 20"}},
        LabelCase{"object_at_150_unchanged", [](SceneState& s) { s.ObjectX = 150; },
                  LensType::Convergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 150 20",
                   "text Imatge @ 600 20"}},
        LabelCase{"focus_dragged_to_350_image_goes_below_focus",
                  [](SceneState& s) { s.FocalLength = 50; }, LensType::Convergent,
                  {"text Focus @ 350 20", "text Lent @ 300 20", "text Objecte @ 100 20",
                   "text Imatge @ 366.667 33"}},
        LabelCase{"object_far_away_images_at_the_focus",
                  [](SceneState& s) { s.ObjectX = -9900; }, LensType::Convergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ -9900 20",
                   "text Imatge @ 400.99 33"}},
        LabelCase{"object_inside_f_virtual_image_goes_below_object",
                  [](SceneState& s) { s.ObjectX = 250; }, LensType::Convergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 250 20",
                   "text Imatge virtual @ 200 33"}},
        LabelCase{"four_labels_in_one_spot_stack_in_drawing_order",
                  [](SceneState& s) { s.ObjectX = 298.5; s.FocalLength = 2; },
                  LensType::Convergent,
                  {"text Focus @ 302 20", "text Lent @ 300 33", "text Objecte @ 298.5 46",
                   "text Imatge virtual @ 294 59"}},
        LabelCase{"collision_at_the_left_edge",
                  [](SceneState& s) { s.LensX = 40; s.ObjectX = 20; }, LensType::Convergent,
                  {"text Focus @ 140 20", "text Lent @ 40 20", "text Objecte @ 20 33",
                   "text Imatge virtual @ 15 46"}},
        // At the right edge: "Imatge" is 42 pixels wide, "Focus" 35.
        LabelCase{"image_between_f_and_2f_near_the_edge_moves_left_to_end_inside",
                  // u 170: v 242.857, the image at 542.857
                  [](SceneState& s) { s.ObjectX = 130; }, LensType::Convergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 130 20",
                   "text Imatge @ 521 20"}},
        LabelCase{"image_label_that_just_fits_stays",
                  // u = v = 2f: the image at 521, its label ending on the edge
                  [](SceneState& s) { s.LensX = 321; s.ObjectX = 121; }, LensType::Convergent,
                  {"text Focus @ 421 20", "text Lent @ 321 20", "text Objecte @ 121 20",
                   "text Imatge @ 521 20"}},
        LabelCase{"labels_moved_in_from_the_edge_then_stack",
                  // f 240, u 6000: v 250, the image at 550 under the focus at 540
                  [](SceneState& s) { s.FocalLength = 240; s.ObjectX = -5700; }, LensType::Convergent,
                  {"text Focus @ 528 20", "text Lent @ 300 20", "text Objecte @ -5700 20",
                   "text Imatge @ 521 33"}},
        LabelCase{"area_narrower_than_a_label_starts_it_at_0",
                  [](SceneState& s) { s.ObjectX = 10; }, LensType::Divergent,
                  {"text Focus @ 400 20", "text Lent @ 300 20", "text Objecte @ 0 20"},
                  {30, 316}},
        LabelCase{"touching_cells_do_not_collide",
                  // "Objecte" is 49 pixels wide: from 328 it ends where "Lent" starts, at 377
                  [](SceneState& s) { s.ObjectX = 328; s.LensX = 377; s.FocalLength = 200; },
                  LensType::Divergent,
                  {"text Focus @ 577 20", "text Lent @ 377 20", "text Objecte @ 328 20"}}),
    test::CaseName());

// With the measures shown, the picture is the same picture with the two 2F
// marks beside the focal marks and the four points' labels last, below the
// axis; the Cartesian convention changes the numbers only, never a call.
TEST(DrawScene, MeasuresAddTheTwiceFocalMarksAndTheAxisLabelsOnly) {
  const SceneState scene;
  Calls expected = Draw(scene, kStartUp);
  const auto focalMarks = std::find(expected.begin(), expected.end(), "text Focus @ 400 20");
  ASSERT_NE(focalMarks, expected.end());
  expected.insert(focalMarks + 1, {"line 500 170 500 180", "line 100 170 100 180"});
  expected.insert(expected.end(),
                  {"colour black", "text 2F @ 100 181", "text F @ 200 181", "text F′ @ 400 181", "text 2F′ @ 500 181"});
  Switches measures = kStartUp;
  measures.ShowMeasures = true;
  EXPECT_EQ(Draw(scene, measures), expected);
  measures.Cartesian = true;
  EXPECT_EQ(Draw(scene, measures), expected);

  Switches cartesianOnly = kStartUp;
  cartesianOnly.Cartesian = true;
  EXPECT_EQ(Draw(scene, cartesianOnly), Draw(scene, kStartUp));
}

// The labels of the points on the axis keep the label rules: inside the
// area, never over another label; 2F′ is 21 pixels wide on the recording
// surface, F 7.
struct AxisLabelCase {
  const char* name;
  std::function<void(SceneState&)> change;
  LensType lens;
  Calls texts;  // the text calls after the image's, in order
  Extent area{563, 316};
};

class AxisLabelsCase : public ::testing::TestWithParam<AxisLabelCase> {};

TEST_P(AxisLabelsCase, StayInsideAndClearOfEachOther) {
  const AxisLabelCase& c = GetParam();
  SceneState scene;
  if (c.change) c.change(scene);
  RecordingSurface surface;
  surface.area = c.area;
  DrawScene(surface, scene, Switches{.Lens = c.lens, .ShowMeasures = true});
  const auto last = std::find(surface.calls.rbegin(), surface.calls.rend(), "colour black");
  ASSERT_NE(last, surface.calls.rend());
  EXPECT_EQ(Calls(last.base(), surface.calls.end()), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, AxisLabelsCase,
    ::testing::Values(
        AxisLabelCase{"diverging_lens_has_its_image_focus_on_the_left", nullptr, LensType::Divergent,
                      {"text 2F @ 500 181", "text F @ 400 181", "text F′ @ 200 181", "text 2F′ @ 100 181"}},
        AxisLabelCase{"axis_at_the_bottom_puts_them_above", [](SceneState& s) { s.AxisY = 310; },
                      LensType::Convergent,
                      {"text 2F @ 100 291", "text F @ 200 291", "text F′ @ 400 291", "text 2F′ @ 500 291"}},
        AxisLabelCase{"near_points_go_down_a_line_each",
                      // f 3: the points 6 pixels apart, the labels 7 to 21 wide
                      [](SceneState& s) { s.FocalLength = 3; }, LensType::Convergent,
                      {"text 2F @ 294 181", "text F @ 297 194", "text F′ @ 303 207", "text 2F′ @ 306 194"}},
        AxisLabelCase{"near_points_at_the_bottom_go_up",
                      [](SceneState& s) { s.FocalLength = 3; s.AxisY = 310; }, LensType::Convergent,
                      {"text 2F @ 294 291", "text F @ 297 278", "text F′ @ 303 265", "text 2F′ @ 306 278"}},
        AxisLabelCase{"right_edge_moves_them_in_and_then_they_stack",
                      // 2F′ at 560 ends inside at 542, over F′ at 540
                      [](SceneState& s) { s.LensX = 520; s.ObjectX = 400; s.FocalLength = 20; },
                      LensType::Convergent,
                      {"text 2F @ 480 181", "text F @ 500 181", "text F′ @ 540 181", "text 2F′ @ 542 194"}},
        AxisLabelCase{"points_left_of_the_area_have_no_label",
                      [](SceneState& s) { s.LensX = 150; s.ObjectX = 20; }, LensType::Convergent,
                      {"text F @ 50 181", "text F′ @ 250 181", "text 2F′ @ 350 181"}},
        AxisLabelCase{"axis_under_the_label_row_steps_below_the_row",
                      // below the axis at 4 the cells run from 10 to 23, over the
                      // row's labels of the object, the focus and the image (20 to 33)
                      [](SceneState& s) { s.AxisY = 4; }, LensType::Convergent,
                      {"text 2F @ 100 33", "text F @ 200 10", "text F′ @ 400 33", "text 2F′ @ 500 33"}},
        AxisLabelCase{"axis_outside_the_area_has_no_labels", [](SceneState& s) { s.AxisY = 400; },
                      LensType::Convergent, {}}),
    test::CaseName());

// Over many scenes whose points lie in the area, every label's cell lies
// inside it and clear of every other label's.
TEST(DrawScene, NoLabelOverAnotherWithTheMeasuresShown) {
  struct Cell {
    std::string text;
    double x, y, width;
  };
  std::mt19937 random(29);
  std::uniform_real_distribution<double> axis(0, 315), lens(60, 500), focal(1, 120), height(-120, 120);
  const Extent area = kClientArea;
  for (int i = 0; i < 2000; ++i) {
    SceneState scene;
    scene.AxisY = axis(random);
    scene.LensX = lens(random);
    scene.FocalLength = std::min(focal(random), scene.LensX / 2);
    scene.ObjectX = std::uniform_real_distribution<double>(0, scene.LensX - 2)(random);
    scene.ObjectHeight = height(random);
    const LensType type = i % 2 ? LensType::Divergent : LensType::Convergent;
    RecordingSurface surface;
    DrawScene(surface, scene, Switches{.Lens = type, .ShowMeasures = true});
    std::vector<Cell> cells;
    for (const std::string& call : surface.calls) {
      if (call.rfind("text ", 0) != 0) continue;
      const auto at = call.rfind(" @ ");
      Cell cell{call.substr(5, at - 5), 0, 0, 0};
      std::sscanf(call.c_str() + at + 3, "%lf %lf", &cell.x, &cell.y);
      cell.width = surface.TextExtent(cell.text).Width;
      if (cell.x < area.Width) cells.push_back(cell);  // beyond the right edge: its element is too
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
      const Cell& c = cells[a];
      const bool onAxis = c.text.find('F') != std::string::npos && c.text != texts::Focus;
      if (onAxis) {
        EXPECT_GE(c.x, 0) << c.text << " scene " << i;
        EXPECT_LE(c.x + c.width, area.Width) << c.text << " scene " << i;
        EXPECT_GE(c.y, 0) << c.text << " scene " << i;
      }
      for (std::size_t b = a + 1; b < cells.size(); ++b) {
        const Cell& d = cells[b];
        // The log keeps six digits: cells that touch may read as a hair apart.
        constexpr double kLogged = 0.01;
        const double line = RecordingSurface::kLineHeight - kLogged;
        const bool overlap = c.x < d.x + d.width - kLogged && d.x < c.x + c.width - kLogged && c.y < d.y + line &&
                             d.y < c.y + line;
        EXPECT_FALSE(overlap) << c.text << " @ " << c.x << " " << c.y << " over " << d.text << " @ " << d.x << " "
                              << d.y << ", scene " << i;
      }
    }
  }
}

// The hint stands beside the pointer (10 pixels right and down) unless it
// would run past the right edge, where it moves back just far enough, or the
// bottom edge, where it goes wholly above the pointer; never past x or y 0.
// On the recording surface it is 30 characters, 210 x 13 pixels.
struct HintCase {
  const char* name;
  // This is the hint's own wished position, with the 10 pixel offset from the pointer already
  // added: 410 stands for a pointer at 400.
  double hintX;
  std::int16_t hintY;
  // Just the coordinates, in the form in which the surface prints them; the test puts the fixed
  // text in front.
  const char* expected;
  Extent area = kClientArea;
};

class HintPlacementCase : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintPlacementCase, HintEndsInsideTheArea) {
  const HintCase& c = GetParam();
  SceneState scene;
  scene.HintVisible = true;
  scene.HintX = c.hintX;
  scene.HintY = c.hintY;
  RecordingSurface surface;
  surface.area = c.area;
  DrawScene(surface, scene, kStartUp);
  // The next check reads the second call from the end, which would lie outside a shorter list.
  ASSERT_GE(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls.end()[-2], "colour red");
  EXPECT_EQ(surface.calls.back(), std::string("text Prem butó esquerra i arrossega @ ") + c.expected);
}

// The last fitting position is 563 - 210 = 353 across and 316 - 13 = 303 down. One row lower, at
// 304, the hint goes to 304 - 10 - 13 = 281, so that it ends at the pointer's y of 294. With too
// little room the result stops at 0: 15 - 23 would be -8. Corrections move the hint left or up, so
// one that already starts at -20 stays there. The last case keeps the half pixel: 562.5 - 210 =
// 352.5.
INSTANTIATE_TEST_SUITE_P(
    Hint, HintPlacementCase,
    ::testing::Values(HintCase{"middle_unchanged", 110, 60, "110 60"},
                      HintCase{"just_fits_unchanged", 353, 303, "353 303"},
                      HintCase{"right_edge_moves_left", 410, 185, "353 185"},
                      HintCase{"bottom_edge_goes_above_the_pointer", 110, 310, "110 287"},
                      HintCase{"one_row_too_low_goes_above_the_pointer", 110, 304, "110 281"},
                      HintCase{"corner_moves_both", 560, 320, "353 297"},
                      HintCase{"pointer_at_400_312_left_clear", 410, 322, "353 299"},
                      HintCase{"no_room_above_the_pointer_starts_at_0", 50, 15, "50 0", {563, 20}},
                      HintCase{"area_narrower_than_the_hint_starts_at_0", 50, 5, "0 0", {100, 10}},
                      HintCase{"left_of_the_area_stays", -20, -8, "-20 -8", {100, 10}},
                      HintCase{"fractional_area_of_a_scaled_screen", 400.5, 100, "352.5 100",
                               {kClientArea.Width - 0.5, kClientArea.Height}}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
