// The exercise in the picture: the image and its rays hidden, the student's
// mark drawn in a colour of its own, its hint and its keyboard frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/contrast.h"
#include "render/draw_scene.h"
#include "render/keyboard_mark.h"
#include "support/case_name.h"
#include "support/recording_surface.h"

namespace vevuvi {
namespace {

using test::ContainsRun;
using test::PrintTo;
using test::RecordingSurface;
using Calls = std::vector<std::string>;

Calls Draw(const SceneState& scene, const Switches& switches = {}) {
  RecordingSurface surface;
  DrawScene(surface, scene, switches);
  return surface.calls;
}

bool AnyCallHas(const Calls& calls, const std::string& part) {
  return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; });
}

struct HiddenCase {
  const char* name;
  LensType lens;
  double objectX;
};

class HiddenImage : public ::testing::TestWithParam<HiddenCase> {};

// Hidden, the picture is the figure's exercise sheet: the calls of the whole
// scene up to its rays, then nothing of the rays, the image or its label.
TEST_P(HiddenImage, DrawsNoRayNoImageNoLabel) {
  const HiddenCase& c = GetParam();
  SceneState scene;
  scene.ObjectX = c.objectX;
  scene.Exercise.ImageHidden = true;
  RecordingSurface sheet;
  DrawScene(sheet, scene, Switches{c.lens, false, false}, ImageShown::No);
  const Calls hidden = Draw(scene, Switches{c.lens, false, true});
  EXPECT_EQ(hidden, sheet.calls);
  EXPECT_FALSE(AnyCallHas(hidden, "green")) << "no ray";
  EXPECT_FALSE(AnyCallHas(hidden, "colour red")) << "no image";
  EXPECT_FALSE(AnyCallHas(hidden, "Imatge")) << "no label";
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenImage,
                         ::testing::Values(HiddenCase{"real_image", LensType::Convergent, 100},
                                           HiddenCase{"virtual_image_with_construction", LensType::Convergent, 250},
                                           HiddenCase{"diverging_lens", LensType::Divergent, 100}),
                         test::CaseName());

TEST(PredictionMark, IsATwoPixelCrossInItsOwnColourOverTheImage) {
  SceneState scene;
  scene.Exercise.Prediction = PredictionMark{512, 225};
  const Calls calls = Draw(scene);
  EXPECT_TRUE(ContainsRun(calls, {"colour purple", "solid", "line 507 220 517 230", "line 507 230 517 220",
                                  "line 508 220 518 230", "line 508 230 518 220"}));
  // After the image: the mark lies over what it predicts.
  const auto image = std::find(calls.begin(), calls.end(), "colour red");
  const auto mark = std::find(calls.begin(), calls.end(), "colour purple");
  EXPECT_LT(image, mark);

  scene.Exercise.ImageHidden = true;
  EXPECT_TRUE(AnyCallHas(Draw(scene), "purple")) << "hidden image, mark kept";
}

TEST(PredictionMark, NoExerciseDrawsAsBefore) {
  EXPECT_FALSE(AnyCallHas(Draw(SceneState{}), "purple"));
}

TEST(PredictionMark, ItsHintNamesItAndItsKeys) {
  SceneState scene;
  scene.Exercise.ImageHidden = true;
  scene.Exercise.Prediction = PredictionMark{450, 250};
  scene.HintVisible = true;
  scene.HintOnPrediction = true;
  scene.HintX = 100;
  scene.HintY = 100;
  const Calls calls = Draw(scene);
  EXPECT_EQ(calls.back(), std::string("text ") + texts::PredictionHint + " @ 100 100");
  scene.HintOnPrediction = false;
  EXPECT_EQ(Draw(scene).back(), std::string("text ") + texts::HoverHint + " @ 100 100");
}

TEST(PredictionMark, ItsColourStandsOutOnTheBackgroundAndFromTheOthers) {
  EXPECT_GE(ContrastRatio(colours::Purple, colours::White), kGraphicsContrast);
  // Once in the palette: no other element shares it, and the readable
  // backdrop is chosen with it in mind.
  EXPECT_EQ(std::count(colours::All.begin(), colours::All.end(), colours::Purple), 1);
}

TEST(PredictionKeyboardMark, FramesTheMarkOrWhereTheFirstArrowPutsIt) {
  SceneState scene;
  scene.Exercise.ImageHidden = true;
  RecordingSurface surface;
  DrawPredictionKeyboardMark(surface, scene);
  // No mark yet: around the lens's foot on the axis.
  EXPECT_TRUE(ContainsRun(surface.calls, {"colour red", "solid", "line 291 166 309 166"}));
  EXPECT_EQ(surface.calls.back(), "text " + PredictionKeyLine() + " @ 4 4");
  EXPECT_EQ(PredictionKeyLine(), "Predicció: fletxes (Maj: de 10 en 10), Tab: següent, R: resum");

  scene.Exercise.Prediction = PredictionMark{450, 250};
  const MarkBox box = PredictionMarkBox(scene);
  EXPECT_EQ(box.Left, 441);
  EXPECT_EQ(box.Bottom, 259);
}

}  // namespace
}  // namespace vevuvi
