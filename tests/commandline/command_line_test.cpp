/*
 * Checks how command lines become options, scenes and messages, without starting a program or
 * opening a window. Most tests are tables: a row's arguments go through ParseArguments, and the
 * result is flattened to one line of text and compared whole. The scene rows go a step further,
 * handing the parsed options to ReadScene together with an optional scene text and comparing the
 * scene written back as text. The remaining tests cover the help tables, the refusal and notice
 * lines, the reasons for having no window, and writing to a full output. The expected messages are
 * the exact Catalan texts, so a change of wording must be made here as well.
 */
#include "commandline/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "commandline/system_error.h"
#include "support/case_name.h"

namespace vevuvi {

namespace {

using test::PrintTo;

// A program of the room's own: a value option, a switch, and an option
// whose name a scene field already has, which is the scene's.
CommandLineSyntax Syntax(bool window) {
  // The flag switches three things together: the command's name, the Qt choices and the hint at
  // --help. With no Qt choices set, a Qt option is refused as one for a program with a window.
  CommandLineSyntax syntax;
  syntax.Command = window ? "finestra" : "ordre";
  syntax.Options = {{"mida", "AMPLExALT", "la mida"}, {"llegenda", "", "una llegenda"}, {"trama", "", "una altra"}};
  if (window) {
    // Fixed lists take the place of what Qt offers on the machine, so the rows give the same
    // result everywhere.
    syntax.Qt = QtChoices{[](std::string_view name) { return name == "xcb" || name == "wayland"; },
                          [](std::string_view name) { return name == "Fusion"; }};
    syntax.HelpHint = true;
  }
  return syntax;
}

// What the room made of a command line, as one readable line.
std::string Outcome(const ParsedArguments& parsed) {
  // Takes the alternatives in turn; the std::get further down throws if a result is none of them.
  // Options, positional arguments and Qt's arguments are printed as three groups, so the line does
  // not show how they were mixed: a --trama b gives "trama [a] [b]". A switch prints its bare name
  // and an empty value keeps its equals sign, so "focal=" is not taken for a switch.
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) return *info == InfoRequest::Help ? "help" : "version";
  if (const auto* refused = std::get_if<CommandLineError>(&parsed)) return "error: " + refused->Message;
  const auto& given = std::get<GivenArguments>(parsed);
  std::string line = "given:";
  for (const auto& [name, value] : given.Options) line += " " + name + (value ? "=" + *value : "");
  for (const std::string& positional : given.Positional) line += " [" + positional + "]";
  for (const std::string& qt : given.ForQt) line += " qt:" + qt;
  return line;
}

// The arguments leave out the program's name. The row's name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct ParseCase {
  const char* name;
  bool window;
  std::vector<std::string> arguments;
  std::string outcome;
};

class ParsesArguments : public ::testing::TestWithParam<ParseCase> {};

// Comparing the whole line also catches an option or argument that should not have been there.
TEST_P(ParsesArguments, AsTheRowSays) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(Outcome(ParseArguments(Syntax(c.window), c.arguments)), c.outcome);
}

// Arguments are read from left to right and the first one that settles the matter ends the
// reading: --version before --bogus gives the version, while --bogus before --help gives the
// error. An option that takes a value takes the next argument even if it looks like an option, so
// --mida --help is a value and no call for help. Messages write control characters and bytes that
// are not UTF-8 as escapes but keep accented letters. Qt's options go on with one dash and the
// value apart, so --style=Fusion becomes -style and Fusion.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParsesArguments,
    ::testing::Values(
        ParseCase{"nothing", false, {}, "given:"},
        ParseCase{"scene_and_own_options_in_both_forms", false,
                  {"--focal", "80", "--mida=20x30", "--llegenda", "--trama", "f.png"},
                  "given: focal=80 mida=20x30 llegenda trama [f.png]"},
        ParseCase{"a_value_is_the_next_argument_whatever_it_is", false, {"--alcada", "-40", "--mida", "--help"},
                  "given: alcada=-40 mida=--help"},
        ParseCase{"an_empty_value", false, {"--focal="}, "given: focal="},
        ParseCase{"options_after_positional_arguments", false, {"a", "--trama", "b"}, "given: trama [a] [b]"},
        ParseCase{"after_double_dash_all_positional", false, {"--", "--trama", "-h", "-"},
                  "given: [--trama] [-h] [-]"},
        ParseCase{"a_lone_dash_is_positional", false, {"-"}, "given: [-]"},
        ParseCase{"help", false, {"--trama", "--help"}, "help"},
        ParseCase{"short_help", false, {"-h"}, "help"},
        ParseCase{"version", false, {"--version", "--bogus"}, "version"},
        ParseCase{"the_first_problem_wins_over_a_later_help", false, {"--bogus", "--help"},
                  "error: opció desconeguda: --bogus"},
        ParseCase{"version_with_a_value", false, {"--version=2"}, "error: --version: aquesta opció no porta cap valor"},
        ParseCase{"help_with_a_value", true, {"--help=2"}, "error: --help: aquesta opció no porta cap valor"},
        ParseCase{"short_help_with_a_value", false, {"-h=2"}, "error: -h: aquesta opció no porta cap valor"},
        ParseCase{"a_switch_with_a_value", false, {"--llegenda=si"},
                  "error: --llegenda: aquesta opció no porta cap valor"},
        ParseCase{"a_missing_value", false, {"f.png", "--mida"}, "error: --mida: falta el valor"},
        ParseCase{"unknown_long", false, {"--colors"}, "error: opció desconeguda: --colors"},
        ParseCase{"unknown_with_a_value", false, {"--colors=3"}, "error: opció desconeguda: --colors"},
        ParseCase{"unknown_short", false, {"-x"}, "error: opció desconeguda: -x"},
        ParseCase{"a_scene_option_takes_two_dashes", false, {"-trama"}, "error: opció desconeguda: -trama"},
        ParseCase{"an_empty_name", false, {"--=3"}, "error: opció desconeguda: --=3"},
        ParseCase{"a_newline_in_a_name", false, {"--x\ny"}, "error: opció desconeguda: --x\\ny"},
        ParseCase{"a_terminal_escape_in_a_name", true, {"--\x1b]0;t\xc3\xadtol\a"},
                  "error: opció desconeguda: --\\e]0;t\xc3\xadtol\\x07"},
        ParseCase{"bytes_that_are_not_utf8", false, {"--\xff"}, "error: opció desconeguda: --\\xFF"},
        // Qt's options: a window program hands two on, checked first.
        ParseCase{"platform_and_style", true, {"-platform", "xcb", "--style=Fusion"},
                  "given: qt:-platform qt:xcb qt:-style qt:Fusion"},
        ParseCase{"a_platform_list_with_options", true, {"--platform", "wayland;xcb:nograb"},
                  "given: qt:-platform qt:wayland;xcb:nograb"},
        ParseCase{"the_session_a_desktop_restores", true, {"-session", "1234_5"}, "given: qt:-session qt:1234_5"},
        ParseCase{"a_platform_qt_lacks", true, {"-platform", "x"},
                  "error: -platform: Qt no té cap plataforma «x» en aquest ordinador"},
        ParseCase{"an_empty_platform", true, {"-platform="},
                  "error: -platform: Qt no té cap plataforma «» en aquest ordinador"},
        ParseCase{"an_empty_entry_in_a_platform_list", true, {"-platform", "xcb;"},
                  "error: -platform: Qt no té cap plataforma «xcb;» en aquest ordinador"},
        ParseCase{"a_style_qt_lacks", true, {"-style", "x"},
                  "error: -style: Qt no té cap estil «x» en aquest ordinador"},
        ParseCase{"a_platform_without_its_value", true, {"-platform"}, "error: -platform: falta el valor"},
        ParseCase{"a_qt_option_refused", true, {"-stylesheet", "x"},
                  "error: -stylesheet: és una opció de Qt que finestra no admet; admet -platform i -style"},
        ParseCase{"a_qt_switch_refused", true, {"-widgetcount"},
                  "error: -widgetcount: és una opció de Qt que finestra no admet; admet -platform i -style"},
        ParseCase{"qt_options_to_a_program_without_a_window", false, {"-platform", "xcb"},
                  "error: -platform: és una opció de Qt, i ordre no obre cap finestra"},
        ParseCase{"qt_options_with_two_dashes_too", false, {"--plugin=x"},
                  "error: --plugin: és una opció de Qt, i ordre no obre cap finestra"}),
    test::CaseName{});

// Has tells whether an option was given at all, and Value is empty for one that was not. The two
// forms count as the same option, so --focal=90 replaces the 80 before it.
TEST(GivenArguments, TheLastValueOfAnOptionGivenTwiceWins) {
  const auto parsed = ParseArguments(Syntax(false), std::vector<std::string>{"--focal", "80", "--focal=90"});
  const auto& given = std::get<GivenArguments>(parsed);
  EXPECT_TRUE(given.Has("focal"));
  EXPECT_EQ(given.Value("focal"), "90");
  EXPECT_FALSE(given.Has("trama"));
  EXPECT_EQ(given.Value("trama"), std::nullopt);
}

// An absent text means that no scene text was given, which differs from giving an empty one.
struct SceneCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> text;
  std::string outcome;  // the scene text, or the refusal
};

class ReadsTheScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ReadsTheScene, OfTheOptionsOverTheText) {
  const SceneCase& c = GetParam();
  // The parsing must succeed here: std::get throws on a refusal or a call for help, so a row can
  // only test what ReadScene refuses.
  const auto given = std::get<GivenArguments>(ParseArguments(Syntax(false), c.arguments));
  // The last argument is the name under which a fault in the text is reported; a fault in an
  // option is reported under that option's own name.
  const auto scene = ReadScene(given, c.text ? std::optional<std::string_view>(*c.text) : std::nullopt, "--escena");
  if (const auto* refused = std::get_if<std::string>(&scene)) {
    EXPECT_EQ("refused: " + *refused, c.outcome);
  } else {
    const SceneSetup& setup = std::get<SceneSetup>(scene);
    EXPECT_EQ(FormatSceneText(setup.Geometry, setup.SceneSwitches), c.outcome);
  }
}

// The scene is written back in a fixed order and without its start-up values, so the outcome does
// not follow the order of the arguments; a decimal comma comes back as a point. In the two rows on
// bounds the refusal names objecte-x, under the source that set it. With lent-x=200 in the text,
// the object at its usual 100 would fit, and --objecte-x 250 is blamed. With objecte-x=290 in the
// text, the usual lens at 300 would fit; --lent-x 280 breaks the bound, yet the text's value is
// named.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadsTheScene,
    ::testing::Values(
        SceneCase{"nothing_is_the_start_up_scene", {}, std::nullopt, ""},
        SceneCase{"options_alone", {"--lent", "divergent", "--trama", "--objecte-x=120,5"}, std::nullopt,
                  "lent=divergent&objecte-x=120.5&trama"},
        SceneCase{"options_win_over_the_text", {"--objecte-x", "60"}, "objecte-x=120&focal=80",
                  "focal=80&objecte-x=60"},
        SceneCase{"a_link_s_fragment", {}, "https://escola.cat/v.html#sense-raigs&alcada=-40", "alcada=-40&sense-raigs"},
        SceneCase{"a_bad_value_in_the_text", {}, "focal=-3",
                  "refused: --escena: focal: la distància focal ha de ser positiva"},
        SceneCase{"a_bad_option_value", {"--alcada", "alta"}, std::nullopt,
                  "refused: --alcada: «alta» no és un nombre finit"},
        SceneCase{"bounds_laid_at_the_option_that_moved", {"--objecte-x", "250"}, "lent-x=200",
                  "refused: --objecte-x: l'objecte (x = 250) ha de quedar més d'un píxel a l'esquerra de la lent "
                  "(x = 200)"},
        SceneCase{"bounds_laid_at_the_text_that_moved", {"--lent-x", "280"}, "objecte-x=290",
                  "refused: --escena: objecte-x: l'objecte (x = 290) ha de quedar més d'un píxel a l'esquerra de "
                  "la lent (x = 280)"}),
    test::CaseName{});

// Every scene field is an option of every program, listed in its help,
// with no code of the room's naming any: a field added to the table is
// taken and listed at once.
TEST(OptionTable, ListsEverySceneFieldAndTheProgramsOwn) {
  // The table is cut into lines so that the order of the entries can be checked by their indices.
  const std::string table = OptionTable(Syntax(false));
  std::vector<std::string> lines;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto at = [&](const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // rfind with position 0 matches only at the start of the line. The callers end the text they
      // look for with a space, so --lent does not find --lent-x.
      if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  // Both start at the far end, so the first value field and the first switch replace them whatever
  // their lines are.
  int lastValue = -1, firstSwitch = static_cast<int>(lines.size());
  for (const SceneFieldInfo& info : kSceneFields) {
    const std::string option = "  --" + std::string(info.Name) + (info.TakesValue ? " " + std::string(info.ValueName) : "");
    const int line = at(option + " ");
    // This must be an ASSERT: a missing option gives -1, which the next line would use as an
    // index.
    ASSERT_GE(line, 0) << option << " is listed in\n" << table;
    EXPECT_NE(lines[line].find(FieldHelp(info.Field)), std::string::npos) << lines[line];
    if (info.TakesValue) lastValue = std::max(lastValue, line);
    else firstSwitch = std::min(firstSwitch, line);
    // The value 1 need not make sense for the field. Parsing only pairs names with values; whether
    // a value suits the scene is decided in ReadScene.
    const auto parsed = ParseArguments(Syntax(false), info.TakesValue ? std::vector<std::string>{"--" + std::string(info.Name), "1"}
                                                                      : std::vector<std::string>{"--" + std::string(info.Name)});
    EXPECT_TRUE(std::holds_alternative<GivenArguments>(parsed)) << info.Name;
  }
  // The values first, the program's after the scene's, then the switches.
  EXPECT_LT(lastValue, at("  --mida AMPLExALT "));
  // In this chain each fixed entry stands once on the right-hand side, so one missing from the
  // table gives -1 there and fails the comparison instead of slipping through.
  EXPECT_LT(at("  --mida AMPLExALT "), firstSwitch);
  EXPECT_LT(firstSwitch, at("  --llegenda "));
  EXPECT_LT(at("  --llegenda "), at("  -h, --help "));
  EXPECT_LT(at("  -h, --help "), at("  --version "));
  // The descriptions start 24 characters in: "  --version" has 11 and 13 spaces follow, and "
  // --alcada H" has 12, hence the 12 added to its size below.
  EXPECT_EQ(lines.back(), "  --version             mostra la versió");
  // A program's option named as a scene field is listed once, as the scene's.
  EXPECT_EQ(table.find("una altra"), std::string::npos);
  // The descriptions start in one column, counted in characters.
  EXPECT_EQ(lines[static_cast<std::size_t>(at("  --alcada H "))].find("alçada"), std::string("  --alcada H").size() + 12);
}

// The descriptions start in the same column as those of OptionTable, so the two tables line up
// when printed together.
TEST(QtOptionTable, ListsWhatIsHandedOn) {
  EXPECT_EQ(QtOptionTable(),
            "  -platform NOM         la plataforma de Qt, com ara xcb (X11) o wayland\n"
            "  -style NOM            l'estil dels controls, com ara Fusion\n");
}

TEST(Lines, RefusalsNameTheProgramAndItsHelpWhereItHintsIt) {
  // Only a syntax with HelpHint set adds the pointer to --help, and both kinds of line end with
  // their own newline.
  EXPECT_EQ(RefusalLine(Syntax(true), "opció desconeguda: --x"),
            "finestra: opció desconeguda: --x (vegeu finestra --help)\n");
  EXPECT_EQ(RefusalLine(Syntax(false), "opció desconeguda: --x"), "ordre: opció desconeguda: --x\n");
  EXPECT_EQ(NoticeLine("ordre", "una cosa"), "ordre: una cosa\n");
}

// The field missing is set when the platform asked for through QT_QPA_PLATFORM is one Qt lacks;
// otherwise the message depends on the two display names.
struct NoWindowCase {
  const char* name;
  const char* display;
  const char* wayland;
  std::optional<std::string_view> missing;
  const char* message;
};

class SaysWhyNoWindow : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(SaysWhyNoWindow, InOneLine) {
  const NoWindowCase& c = GetParam();
  EXPECT_EQ(NoWindowMessage(c.display, c.wayland, c.missing), c.message);
}

// The reasons have an order: a platform Qt lacks is reported even though a display is named, as
// with :0 in the last row. The newline in ":99\n" is written as an escape, which keeps the message
// on one line.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaysWhyNoWindow,
    ::testing::Values(
        NoWindowCase{"no_display_named", "", "", std::nullopt,
                     "no hi ha cap pantalla on obrir la finestra: ni DISPLAY ni WAYLAND_DISPLAY no en diuen cap "
                     "(vevuvi-figura fa figures sense pantalla)"},
        NoWindowCase{"a_display_that_does_not_answer", ":99\n", "", std::nullopt,
                     "no s'ha pogut obrir la finestra a la pantalla (DISPLAY=«:99\\n», WAYLAND_DISPLAY=«»)"},
        NoWindowCase{"a_platform_qt_lacks", ":0", "", std::string_view("wayland;x"),
                     "QT_QPA_PLATFORM: Qt no té cap plataforma «wayland;x» en aquest ordinador"}),
    test::CaseName{});

// On Linux a write to /dev/full fails with ENOSPC. A short text may stay in the stream's buffer,
// so WriteInfo has to flush before it can report the failure; the fclose here comes too late for
// that.
TEST(WriteInfo, AFullOutputIsAFailureThatSaysSo) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  const auto failure = WriteInfo(full, "Ús: ordre\n", InfoRequest::Help);
  std::fclose(full);
  EXPECT_EQ(failure, "no s'ha pogut escriure l'ajuda a la sortida estàndard: no queda espai al disc");

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(WriteInfo(file, "ordre 1\n", InfoRequest::Version), std::nullopt);
  // A stream open for both must be repositioned between writing and reading, and the text has to
  // be read from its start.
  std::rewind(file);
  char written[16] = {};
  // "ordre 1\n" is 8 bytes. The array is larger and filled with zeros, so what was read ends in a
  // null for the comparison as a string.
  EXPECT_EQ(std::fread(written, 1, sizeof written, file), 8u);
  EXPECT_STREQ(written, "ordre 1\n");
  std::fclose(file);
}

// An error without a text of its own keeps its number in the message so that it can be looked up;
// 0, which is no error number, gets only the general wording.
TEST(DescribeSystemError, NamesTheCommonCausesInCatalan) {
  EXPECT_EQ(DescribeSystemError(ENOSPC), "no queda espai al disc");
  EXPECT_EQ(DescribeSystemError(EACCES), "no hi teniu permís");
  EXPECT_EQ(DescribeSystemError(0), "error desconegut");
  EXPECT_EQ(DescribeSystemError(123456), "error del sistema número 123456");
}

}  // namespace

}  // namespace vevuvi
