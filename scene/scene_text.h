#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "scene/scene_state.h"

namespace vevuvi {

// A whole scene as one short text that a link, a clipboard or a command line
// can carry: "lent=divergent&focal=80&lent-x=300&objecte-x=120&alcada=-40&
// eix-y=175&trama&sense-raigs". A field left out keeps its start-up value.
// The names are the figure command's options without their dashes.

enum class SceneField {
  Lens, FocalLength, LensX, ObjectX, ObjectHeight, AxisY, Grid, NoRays,
  Measures, Cartesian,
};

struct SceneFieldInfo {
  SceneField Field;
  std::string_view Name;
  bool TakesValue;               // false: a switch, on when named
  std::string_view ValueName;    // what a help text calls its value: "F", "X"
  std::string_view Description;  // what it is, in Catalan, for the help texts
};

// Every field, in the order a text writes them.
inline constexpr std::array<SceneFieldInfo, 10> kSceneFields{{
    {SceneField::Lens, "lent", true, "TIPUS", "convergent o divergent"},
    {SceneField::FocalLength, "focal", true, "F", "distància focal, positiva"},
    {SceneField::LensX, "lent-x", true, "X", "x de la lent"},
    {SceneField::ObjectX, "objecte-x", true, "X", "x de l'objecte, a l'esquerra de la lent"},
    {SceneField::ObjectHeight, "alcada", true, "H", "alçada de l'objecte; negativa: objecte invertit"},
    {SceneField::AxisY, "eix-y", true, "Y", "y de l'eix òptic"},
    {SceneField::Grid, "trama", false, "", "mostra la quadrícula"},
    {SceneField::NoRays, "sense-raigs", false, "", "amaga els raigs de llum"},
    {SceneField::Measures, "mesures", false, "", "mostra les mesures i marca F, F′, 2F i 2F′"},
    {SceneField::Cartesian, "cartesia", false, "", "mesures amb el conveni cartesià (s, s′, f′, β)"},
}};

const SceneFieldInfo& InfoOf(SceneField field);
// The lens field's value for `lens`: "convergent" or "divergent".
std::string_view LensTypeName(LensType lens);
std::optional<SceneField> SceneFieldNamed(std::string_view name);
// A help text's line for the field: its description and, for a field that
// takes a value, the start-up value it has when left out,
// "distància focal, positiva (100)".
std::string FieldHelp(SceneField field);

// The geometry and switches a text sets; drags and hint at rest.
struct SceneSetup {
  SceneGeometry Geometry;
  Switches SceneSwitches;
};

// Why a text or an option was refused. `Field` names what it is about, as
// the text writes it (an unknown name comes quoted); `Problem` says what is
// wrong, in Catalan, on one line.
struct SceneTextError {
  std::string Field;
  std::string Problem;
};

// "focal: la distància focal ha de ser positiva".
std::string MessageOf(const SceneTextError& error);

using SceneTextResult = std::variant<SceneSetup, SceneTextError>;

// A number as a scene field or an option writes it: finite, with a decimal
// point or, as Catalan writes it, a comma; spaces around it ignored.
std::optional<double> ParseSceneNumber(std::string_view text);

// The fields of one scene, gathered one by one from a text or from options
// and checked together at the end, so that no half-made scene escapes: the
// bounds hold only for the whole. A field set twice keeps the later value.
class SceneFields {
 public:
  // `value` is empty for a field named bare, as a switch is.
  std::optional<SceneTextError> Set(SceneField field, std::optional<std::string_view> value);
  bool Given(SceneField field) const { return given_[static_cast<std::size_t>(field)]; }
  // The scene, or the first bound it breaks, laid at the field that moved
  // last: the object's x if it was given, else the lens's.
  SceneTextResult Finish() const;

 private:
  SceneSetup setup_;
  std::array<bool, kSceneFields.size()> given_{};
};

// Reads the fields of `text` into `fields`. `text` is a scene text or a whole
// link: the part after '#', or else after '?', is read, percent-escapes
// decoded; a link with neither carries no fields. A field named twice in one
// text, an unknown name or a bad value is refused.
std::optional<SceneTextError> ReadSceneText(std::string_view text, SceneFields& fields);

// The longest text read as a scene, in bytes. A scene with every field at
// its longest number, all of it percent-escaped, behind a long server
// address, is under a kilobyte; anything longer is refused unread, so that a
// link or a host page cannot make a reader copy megabytes.
inline constexpr std::size_t kSceneTextMaxBytes = 4096;

// The refusal of a text of `bytes` bytes, where that is beyond
// kSceneTextMaxBytes: a reader can check the length before it has the text.
std::optional<SceneTextError> CheckSceneTextLength(std::size_t bytes);

// The whole scene of `text`, or why it was refused (a text longer than
// kSceneTextMaxBytes, without reading it).
SceneTextResult ParseSceneText(std::string_view text);

// The text of a scene: the fields that differ from the start-up scene, in
// table order, numbers in the shortest form that reads back as the same
// double, with no '+' (so that no form decoder reads it as a space). The
// start-up scene is the empty text. Nothing in it needs percent-escaping.
std::string FormatSceneText(const SceneGeometry& scene, const Switches& switches);

}  // namespace vevuvi
