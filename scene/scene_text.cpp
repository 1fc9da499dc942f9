#include "scene/scene_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/catalan_text.h"
#include "scene/number_text.h"

namespace vevuvi {

namespace {

// The geometry a numeric field holds; none for the lens and the switches.
double SceneGeometry::*GeometryOf(SceneField field) {
  switch (field) {
    case SceneField::FocalLength: return &SceneGeometry::FocalLength;
    case SceneField::LensX: return &SceneGeometry::LensX;
    case SceneField::ObjectX: return &SceneGeometry::ObjectX;
    case SceneField::ObjectHeight: return &SceneGeometry::ObjectHeight;
    case SceneField::AxisY: return &SceneGeometry::AxisY;
    case SceneField::Lens:
    case SceneField::Grid:
    case SceneField::NoRays:
    case SceneField::Measures:
    case SceneField::Cartesian:
    case SceneField::NoImage:
    case SceneField::PredictionX:
    case SceneField::PredictionY:
    case SceneField::Fixed: break;
  }
  return nullptr;
}

// InfoOf finds a field's row by its enumerator.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < kSceneFields.size(); ++i) {
    if (static_cast<std::size_t>(kSceneFields[i].Field) != i) return false;
  }
  return true;
}
static_assert(RowsInEnumOrder());

constexpr std::string_view kConvergent = "convergent";
constexpr std::string_view kDivergent = "divergent";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

SceneTextError Refusal(SceneField field, std::string problem) {
  return SceneTextError{std::string(InfoOf(field).Name), std::move(problem)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `text` with its %XX escapes decoded, or the first escape that is not one.
std::variant<std::string, std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::variant<std::string, std::string>(std::in_place_index<1>, text.substr(i, 3));
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, decoded);
}

// The part of a text or a link that holds the fields.
std::optional<std::string_view> FieldsOf(std::string_view text) {
  text = Trimmed(text);
  if (const auto hash = text.find('#'); hash != std::string_view::npos) return text.substr(hash + 1);
  if (const auto query = text.find('?'); query != std::string_view::npos) return text.substr(query + 1);
  if (text.find("://") != std::string_view::npos) return std::nullopt;  // a link without a scene
  return text;
}

std::string FieldList() {
  std::string list;
  for (const SceneFieldInfo& info : kSceneFields) list += (list.empty() ? "" : ", ") + std::string(info.Name);
  return list;
}

std::string FixedNameList() {
  std::string list;
  for (const Movable movable : kMovables) list += (list.empty() ? "" : ", ") + std::string(FixedName(movable));
  return list;
}

// The things a `fixa` list names, or the first name that is none of them. A
// thing named twice is fixed once.
std::variant<FixedSet, SceneTextError> ReadFixedList(std::string_view list) {
  FixedSet fixed;
  while (true) {
    const auto comma = list.find(',');
    const std::string_view name = Trimmed(list.substr(0, comma));
    const auto* found = std::find_if(kMovables.begin(), kMovables.end(),
                                     [name](Movable m) { return FixedName(m) == name; });
    if (found == kMovables.end()) {
      return Refusal(SceneField::Fixed, QuoteVisibly(name) + " no és cap element (" + FixedNameList() + ")");
    }
    fixed.Add(*found);
    if (comma == std::string_view::npos) return fixed;
    list.remove_prefix(comma + 1);
  }
}

std::string FixedListText(const FixedSet& fixed) {
  std::string list;
  for (const Movable movable : kMovables) {
    if (fixed.Has(movable)) list += (list.empty() ? "" : ",") + std::string(FixedName(movable));
  }
  return list;
}

}  // namespace

const SceneFieldInfo& InfoOf(SceneField field) { return kSceneFields[static_cast<std::size_t>(field)]; }

std::string FieldHelp(SceneField field) {
  const SceneFieldInfo& info = InfoOf(field);
  std::string text(info.Description);
  if (field == SceneField::Lens) return text + " (" + std::string(LensTypeName(Switches{}.Lens)) + ")";
  if (const auto geometry = GeometryOf(field)) text += " (" + CatalanNumber(SceneGeometry{}.*geometry) + ")";
  return text;
}

std::string_view FixedName(Movable movable) {
  switch (movable) {
    case Movable::Object: return "objecte";
    case Movable::ObjectHeight: return "alcada";
    case Movable::Lens: return "lent";
    case Movable::Focus: return "focus";
    case Movable::Axis: return "eix";
  }
  return {};
}

std::string_view LensTypeName(LensType lens) {
  return lens == LensType::Convergent ? kConvergent : kDivergent;
}

std::optional<SceneField> SceneFieldNamed(std::string_view name) {
  for (const SceneFieldInfo& info : kSceneFields) {
    if (info.Name == name) return info.Field;
  }
  return std::nullopt;
}

std::string MessageOf(const SceneTextError& error) { return error.Field + ": " + error.Problem; }

std::optional<double> ParseSceneNumber(std::string_view text) {
  std::string normal(Trimmed(text));
  for (char& c : normal) {
    if (c == ',') c = '.';
  }
  return ReadNumber(normal);
}

std::optional<SceneTextError> SceneFields::Set(SceneField field, std::optional<std::string_view> value) {
  const SceneFieldInfo& info = InfoOf(field);
  if (info.TakesValue && !value) return Refusal(field, "falta el valor");
  if (!info.TakesValue && value) return Refusal(field, "aquest camp no porta cap valor");
  switch (field) {
    case SceneField::Lens:
      if (*value == kConvergent) setup_.SceneSwitches.Lens = LensType::Convergent;
      else if (*value == kDivergent) setup_.SceneSwitches.Lens = LensType::Divergent;
      else return Refusal(field, QuoteHead(*value) + " no és convergent ni divergent");
      break;
    case SceneField::Grid: setup_.SceneSwitches.ShowGrid = true; break;
    case SceneField::NoRays: setup_.SceneSwitches.ShowRays = false; break;
    case SceneField::Measures: setup_.SceneSwitches.ShowMeasures = true; break;
    case SceneField::Cartesian: setup_.SceneSwitches.Cartesian = true; break;
    case SceneField::NoImage: setup_.SceneExercise.ImageHidden = true; break;
    case SceneField::Fixed: {
      // Two lists are a slip: which one the teacher meant cannot be told.
      if (Given(field)) return Refusal(field, "surt dues vegades");
      auto fixed = ReadFixedList(*value);
      if (auto* refused = std::get_if<SceneTextError>(&fixed)) return std::move(*refused);
      setup_.SceneExercise.Fixed = std::get<FixedSet>(fixed);
      break;
    }
    case SceneField::PredictionX:
    case SceneField::PredictionY: {
      const auto number = ParseSceneNumber(*value);
      if (!number) return Refusal(field, QuoteVisibly(*value) + " no és un nombre finit");
      (field == SceneField::PredictionX ? prediction_.X : prediction_.Y) = *number;
      break;
    }
    default: {
      const auto number = ParseSceneNumber(*value);
      if (!number) return Refusal(field, QuoteHead(*value) + " no és un nombre finit");
      setup_.Geometry.*GeometryOf(field) = *number;
    }
  }
  given_[static_cast<std::size_t>(field)] = true;
  return std::nullopt;
}

std::optional<SceneTextError> SceneFields::CheckPrediction() const {
  const bool x = Given(SceneField::PredictionX), y = Given(SceneField::PredictionY);
  if (x != y) {
    const SceneField given = x ? SceneField::PredictionX : SceneField::PredictionY;
    const SceneField missing = x ? SceneField::PredictionY : SceneField::PredictionX;
    return Refusal(given, "la predicció és un punt: cal també " + std::string(InfoOf(missing).Name));
  }
  const auto inside = [](double value) { return value >= 0 && value <= kPredictionAreaSide; };
  const auto outside = [](SceneField field, double value) {
    return Refusal(field, "la predicció (" + std::string(field == SceneField::PredictionX ? "x" : "y") + " = " +
                              CatalanNumber(value) + ") ha de quedar dins de l'escena, de 0 a " +
                              CatalanNumber(kPredictionAreaSide));
  };
  if (x && !inside(prediction_.X)) return outside(SceneField::PredictionX, prediction_.X);
  if (y && !inside(prediction_.Y)) return outside(SceneField::PredictionY, prediction_.Y);
  return std::nullopt;
}

SceneTextResult SceneFields::Finish() const {
  if (auto refused = CheckPrediction()) return *refused;
  SceneSetup setup = setup_;
  if (Given(SceneField::PredictionX)) setup.SceneExercise.Prediction = prediction_;
  const SceneGeometry& g = setup.Geometry;
  const auto broken = CheckBounds(g);
  if (!broken) return setup;
  const SceneField moved = Given(SceneField::ObjectX) ? SceneField::ObjectX : SceneField::LensX;
  switch (*broken) {
    case BrokenBound::FocalLengthNotPositive:
      return Refusal(SceneField::FocalLength, "la distància focal ha de ser positiva");
    case BrokenBound::ObjectTooFarFromLens: return Refusal(moved, "l'objecte és massa lluny de la lent");
    case BrokenBound::ObjectNotLeftOfLens: break;
  }
  return Refusal(moved, "l'objecte (x = " + CatalanNumber(g.ObjectX) +
                            ") ha de quedar més d'un píxel a l'esquerra de la lent (x = " + CatalanNumber(g.LensX) +
                            ")");
}

std::optional<SceneTextError> ReadSceneText(std::string_view text, SceneFields& fields) {
  const auto list = FieldsOf(text);
  if (!list) return std::nullopt;
  std::array<bool, kSceneFields.size()> named{};
  std::string_view rest = *list;
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view part = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (part.empty()) continue;  // "a&&b", a trailing '&'
    const auto equals = part.find('=');
    const std::string_view rawName = part.substr(0, equals);
    const auto name = PercentDecoded(rawName);
    if (name.index() == 1) {
      return SceneTextError{QuoteHead(rawName), QuoteHead(std::get<1>(name)) + " no és cap caràcter codificat (%XX)"};
    }
    const auto field = SceneFieldNamed(std::get<0>(name));
    if (!field) return SceneTextError{QuoteHead(std::get<0>(name)), "no és cap camp de l'escena (" + FieldList() + ")"};
    if (named[static_cast<std::size_t>(*field)]) return Refusal(*field, "surt dues vegades");
    named[static_cast<std::size_t>(*field)] = true;
    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
      const auto decoded = PercentDecoded(part.substr(equals + 1));
      if (decoded.index() == 1) {
        return Refusal(*field, QuoteHead(std::get<1>(decoded)) + " no és cap caràcter codificat (%XX)");
      }
      value = std::get<0>(decoded);
    }
    if (auto error = fields.Set(*field, value ? std::optional<std::string_view>(*value) : std::nullopt)) return error;
  }
  return std::nullopt;
}

std::optional<SceneTextError> CheckSceneTextLength(std::size_t bytes) {
  if (bytes <= kSceneTextMaxBytes) return std::nullopt;
  return SceneTextError{"text", "té més de " + CatalanNumber(kSceneTextMaxBytes) +
                                    " bytes, i cap escena no és tan llarga"};
}

SceneTextResult ParseSceneText(std::string_view text) {
  if (auto tooLong = CheckSceneTextLength(text.size())) return *tooLong;
  SceneFields fields;
  if (auto error = ReadSceneText(text, fields)) return *error;
  return fields.Finish();
}

std::string FormatSceneText(const SceneGeometry& scene, const Switches& switches, const ExerciseState& exercise) {
  const SceneGeometry start;
  const Switches startSwitches;
  std::string text;
  const auto add = [&](SceneField field, std::string_view value) {
    if (!text.empty()) text += '&';
    text += InfoOf(field).Name;
    if (!value.empty()) text.append("=").append(value);
  };
  for (const SceneFieldInfo& info : kSceneFields) {
    switch (info.Field) {
      case SceneField::Lens:
        if (switches.Lens != startSwitches.Lens) {
          add(info.Field, LensTypeName(switches.Lens));
        }
        break;
      case SceneField::Grid:
        if (switches.ShowGrid) add(info.Field, {});
        break;
      case SceneField::NoRays:
        if (!switches.ShowRays) add(info.Field, {});
        break;
      case SceneField::Measures:
        if (switches.ShowMeasures) add(info.Field, {});
        break;
      case SceneField::Cartesian:
        if (switches.Cartesian) add(info.Field, {});
        break;
      case SceneField::NoImage:
        if (exercise.ImageHidden) add(info.Field, {});
        break;
      case SceneField::PredictionX:
        if (exercise.Prediction) add(info.Field, ShortestNumber(exercise.Prediction->X));
        break;
      case SceneField::PredictionY:
        if (exercise.Prediction) add(info.Field, ShortestNumber(exercise.Prediction->Y));
        break;
      case SceneField::Fixed:
        if (!exercise.Fixed.Empty()) add(info.Field, FixedListText(exercise.Fixed));
        break;
      default: {
        const double value = scene.*GeometryOf(info.Field);
        const double startValue = start.*GeometryOf(info.Field);
        if (std::memcmp(&value, &startValue, sizeof value) == 0) break;
        // "1e20", not "1e+20": a form decoder would read the '+' as a space.
        add(info.Field, ShortestNumber(value));
      }
    }
  }
  return text;
}

}  // namespace vevuvi
