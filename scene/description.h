#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/image.h"
#include "scene/movable.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The scene in Catalan words, for a student who cannot see it: what a screen
// reader says on the desktop and in the page. Distances are pixels of the
// screen, as in the help text, with at most one decimal and a decimal comma.

// "100", "66,7", "0"; a count of pixels with its unit: "1 píxel", "2 píxels".
std::string CatalanDecimal(double value);
std::string Pixels(double value);

// Why there is no image, as a sentence: "No hi ha imatge: l'objecte és a la
// lent."
std::string NoImageSentence(NoImage reason);

// The thing's name: "Objecte", "Alçada de l'objecte", "Lent", "Focus",
// "Eix òptic".
std::string_view MovableName(Movable movable);

// Its value in words: where it is and what that means for the lens, for
// example "a 100 píxels de la vora esquerra, a 200 píxels de la lent".
std::string MovableValueText(const SceneState& scene, Movable movable);

// The exercise's prediction mark as a thing the keys choose: its name, and
// where it is, "a x 470, y 250" (client-area pixels), or "sense marcar"
// before the student has placed it.
inline constexpr std::string_view kPredictionName = "Predicció";
std::string PredictionPlaceText(const SceneState& scene);

// What a screen reader is told when the exercise changes from `before` to
// `now`'s: the image hidden ("La imatge és amagada."); the image shown, with
// its nature and the check of the mark; or the mark placed or moved, with
// its place ("Predicció a x 470, y 250"). Nothing for any other change.
std::optional<std::string> ExerciseNews(const ExerciseState& before, const SceneState& now, LensType lens);

// The image's nature in one sentence, without where it is: what a student
// hears after a move that changes it. "Imatge virtual, dreta i més gran.",
// "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."
std::string ImageNatureSentence(const SceneGeometry& scene, LensType lens);

// The lens type, "Lent convergent"; the switches as sentences, "No es veu
// la trama.", "Es veuen els feixos de llum.": the summary's words, which
// the menus' items also say.
std::string LensWords(LensType lens);
std::string GridSentence(bool shown);
std::string RaysSentence(bool shown);
// The other switches of the Opcions menu, as their items say them: "Es
// mostren les mesures.", "Conveni de l'ajuda: u, v, f i A.", "Es veu la
// imatge."
std::string MeasuresSentence(bool shown);
std::string ConventionSentence(bool cartesian);
std::string ImageHiddenSentence(bool hidden);

// The whole scene in full sentences: the lens and its focal length, the
// object, the image (or why there is none), then the grid and the rays, e.g.
// "Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la
// lent, de 50 píxels d'alçada. Imatge real, invertida i de la mateixa mida, a
// 200 píxels a la dreta de la lent. No es veu la trama. Es veuen els feixos
// de llum."
std::string SceneSummary(const SceneState& scene, const Switches& switches);

}  // namespace vevuvi
