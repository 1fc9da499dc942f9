// Every text the program writes for people, under a desktop's comma locale:
// word for word what it writes under C.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "scene/catalan_text.h"
#include "scene/description.h"
#include "scene/measures.h"
#include "scene/scene_text.h"
#include "support/case_name.h"
#include "support/gtest_comma_locale.h"
#include "support/scene_builder.h"

namespace vevuvi {
namespace {

using test::PrintTo;

using test::SceneOf;

struct PeopleTextCase {
  const char* name;
  // A function rather than a finished string: the table is built before the test sets its locale,
  // so the text has to be produced inside the test, once under each locale.
  std::function<std::string()> write;
  std::string expected;
};

// CommaLocale is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class PeopleText : public test::CommaLocale, public ::testing::WithParamInterface<PeopleTextCase> {};

TEST_P(PeopleText, ReadsTheSameUnderACommaLocaleAsUnderC) {
  const PeopleTextCase& c = GetParam();
  // Makes sure the first half really runs under a comma; otherwise it would only repeat the
  // second.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(c.write(), c.expected) << "under the comma locale";
  // Must come between the two calls: the same function runs again and has to match the same
  // expected text, so neither locale can show through.
  test::UseCLocale();
  EXPECT_EQ(c.write(), c.expected) << "under C";
}

// An accepted text comes back as a word that matches no refusal, so the case fails with a readable
// difference instead of an exception from std::get.
std::string Refusal(const char* text) {
  const SceneTextResult result = ParseSceneText(text);
  return std::holds_alternative<SceneTextError>(result) ? MessageOf(std::get<SceneTextError>(result)) : "accepted";
}

// Leaves out the choice of what to show, and the rows below expect the full line.
std::string Line(test::Geometry geometry, LensType lens, SignConvention convention) {
  return MeasuresLine(MeasureScene(SceneOf(geometry), lens, convention));
}

// The refusal row types 299.5 with a point and gets it back as 299,5: the object is half a pixel
// from the lens at 300, and more than one is asked for. Only exactly 1 takes the singular here;
// −1.5 is plural. Pixels and CatalanNumber write a plain hyphen, the measures a typeset minus, so
// the two must not be swapped in the expected texts.
INSTANTIATE_TEST_SUITE_P(
    Texts, PeopleText,
    ::testing::Values(
        PeopleTextCase{"summary_start_up", [] { return SceneSummary(SceneState{}, Switches{}); },
                       "Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, de 50 píxels "
                       "d'alçada. Imatge real, invertida i de la mateixa mida, a 200 píxels a la dreta de la lent. No "
                       "es veu la trama. Es veuen els feixos de llum."},
        PeopleTextCase{"summary_diverging_one_decimal",
                       [] { return SceneSummary(SceneState{}, Switches{.Lens = LensType::Divergent}); },
                       "Lent divergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, de 50 píxels "
                       "d'alçada. Imatge virtual, dreta i més petita, a 66,7 píxels a l'esquerra de la lent. No es "
                       "veu la trama. Es veuen els feixos de llum."},
        PeopleTextCase{"one_pixel_stays_singular", [] { return Pixels(1); }, "1 píxel"},
        PeopleTextCase{"a_pixel_and_a_half", [] { return Pixels(-1.5); }, "-1,5 píxels"},
        PeopleTextCase{"focal_length_in_words",
                       [] { return MovableValueText(SceneState{}, Movable::Focus); }, "distància focal 100 píxels"},
        PeopleTextCase{"caption_number", [] { return CatalanNumber(-200.0 / 3); }, "-66,67"},
        PeopleTextCase{"measures_help", [] { return Line({.ObjectX = 150.5}, LensType::Convergent,
                                                         SignConvention::Help); },
                       "u = 149,5 px   v = 302 px   f = 100 px   A = −2,02   real, invertida, més gran que l'objecte"},
        PeopleTextCase{"measures_cartesian", [] { return Line({}, LensType::Divergent, SignConvention::Cartesian); },
                       "s = −200 px   s′ = −66,7 px   f′ = −100 px   β = 0,33   y′ = 16,7 px"},
        PeopleTextCase{"scene_text_refusal", [] { return Refusal("objecte-x=299.5"); },
                       "objecte-x: l'objecte (x = 299,5) ha de quedar més d'un píxel a l'esquerra de la lent (x = "
                       "300)"},
        PeopleTextCase{"scene_text_field_help", [] { return FieldHelp(SceneField::AxisY); }, "y de l'eix òptic (175)"}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
