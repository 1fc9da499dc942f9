/*
 * Feeds argument lists to the window's command-line parser and folds each result into one string,
 * so that a scene, a refusal or a request for information can all be compared with an expected
 * text. Each table row goes through Outcome, which parses against a made-up set of Qt platforms
 * and styles, so the plug-ins installed here do not change the results. A second test walks the
 * table of scene fields and passes what the help says about each one through the same Outcome.
 */
#include "app/command_line.h"

#include <QTest>

#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

// A Qt with the platforms and styles of a Debian desktop, whatever this
// machine has.
const QtChoices kDesktopQt{
    [](std::string_view name) { return name == "xcb" || name == "wayland" || name == "offscreen"; },
    [](std::string_view name) { return name == "Fusion" || name == "Windows"; },
};

// What a command line came to, as one readable line: the scene it opens
// (its text), with the problem told on standard error, or the refusal, and
// what Qt is given.
QString Outcome(const QStringList& arguments) {
  std::vector<std::string> bytes;
  for (const QString& argument : arguments) bytes.push_back(argument.toStdString());
  const WindowCommandLine parsed = ParseWindowCommandLine(bytes, kDesktopQt);
  // The alternatives are tried one by one, and the std::get further down throws if none of them is
  // left but WindowStart. A new kind of result needs its own branch before that line.
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) return *info == InfoRequest::Help ? "help" : "version";
  if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
    return "error: " + QString::fromStdString(error->Message);
  }
  const auto& start = std::get<WindowStart>(parsed);
  // The text lists only what differs from the start-up scene, in a fixed field order, so the
  // start-up scene is the bare prefix with its trailing space.
  QString scene = "scene: " + QString::fromStdString(FormatSceneText(start.Scene.Geometry, start.Scene.SceneSwitches));
  // The separator brings its own leading space, hence the two spaces in "scene:  | " when the
  // scene is the start-up one.
  if (start.Problem) scene += " | " + QString::fromStdString(*start.Problem);
  // Each argument gets its own mark, which shows that "--style=Fusion" reaches Qt as two
  // arguments.
  for (const std::string& argument : start.ForQt) scene += " qt:" + QString::fromStdString(argument);
  return scene;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the two by the _data suffix and runs parses once for each row.
  void parses_data();
  void parses();
  void readsWhatItsHelpLists();
};

void CommandLineTest::parses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("outcome");
  const QString start = "scene: ";
  QTest::newRow("nothing: the start-up scene") << QStringList{} << start;
  QTest::newRow("a scene text") << QStringList{"objecte-x=250&trama"} << "scene: objecte-x=250&trama";
  QTest::newRow("a page link's fragment")
      << QStringList{"file:///home/mestra/vevuvi.html#lent=divergent&focal=80"}
      << "scene: lent=divergent&focal=80";
  QTest::newRow("a link with no scene is the start-up scene")
      << QStringList{"https://escola.cat/vevuvi.html"} << start;
  QTest::newRow("single options, also --opcio=valor and a decimal comma")
      << QStringList{"--lent", "divergent", "--objecte-x=120,5", "--sense-raigs"}
      << "scene: lent=divergent&objecte-x=120.5&sense-raigs";
  // Only the field named twice is overridden: objecte-x goes from 120 to 60, while focal=80 stays
  // from the text.
  QTest::newRow("options win over the text")
      << QStringList{"objecte-x=120&focal=80", "--objecte-x", "60"} << "scene: focal=80&objecte-x=60";
  // Position does not decide: focal is 90 although the text with 80 comes later.
  QTest::newRow("options before the text win too")
      << QStringList{"--trama", "--focal", "90", "focal=80&alcada=-40"} << "scene: focal=90&alcada=-40&trama";
  // A scene that cannot be read opens as the start-up scene, with a line
  // naming the field; never half of it.
  QTest::newRow("bad value in the text")
      << QStringList{"objecte-x=250&focal=-3"}
      << QString::fromUtf8("scene:  | escena «objecte-x=250&focal=-3»: focal: la distància focal ha de ser "
                           "positiva; s'obre l'escena inicial");
  // The valid trama before the unknown field is dropped as well.
  QTest::newRow("unknown field in the text")
      << QStringList{"trama&lupa=2"}
      << QString::fromUtf8("scene:  | escena «trama&lupa=2»: «lupa»: no és cap camp de l'escena (lent, focal, "
                           "lent-x, objecte-x, alcada, eix-y, trama, sense-raigs, mesures, cartesia); s'obre "
                           "l'escena inicial");
  QTest::newRow("bad option value")
      << QStringList{"trama", "--alcada", "alta"}
      << QString::fromUtf8("scene:  | --alcada: «alta» no és un nombre finit; s'obre l'escena inicial");
  // With the start-up lens at 300 the object at 290 would be accepted; the option's 280 puts it
  // out of bounds. The message still names the text, where the object's place was given.
  QTest::newRow("bounds on the whole: the text's object, the option's lens")
      << QStringList{"objecte-x=290", "--lent-x", "280"}
      << QString::fromUtf8("scene:  | escena «objecte-x=290»: objecte-x: l'objecte (x = 290) ha de quedar "
                           "més d'un píxel a l'esquerra de la lent (x = 280); s'obre l'escena inicial");
  QTest::newRow("bounds laid at the option that moved")
      << QStringList{"lent-x=200", "--objecte-x", "250"}
      << QString::fromUtf8("scene:  | --objecte-x: l'objecte (x = 250) ha de quedar més d'un píxel a "
                           "l'esquerra de la lent (x = 200); s'obre l'escena inicial");
  // A command line that is not a scene at all stops the program.
  QTest::newRow("unknown option") << QStringList{"--lupa"} << "error: opció desconeguda: --lupa";
  QTest::newRow("a second argument")
      << QStringList{"trama", "sense-raigs"} << QString::fromUtf8("error: sobra l'argument «sense-raigs»");
  // On an option this mistake refuses the whole command line; the same mistake in a scene text, as
  // with mesures=1 below, still opens the start-up scene.
  QTest::newRow("a value on a switch")
      << QStringList{"--trama=1"} << "error: --trama: aquesta opció no porta cap valor";
  QTest::newRow("the measures and the convention as options")
      << QStringList{"--cartesia", "objecte-x=150", "--mesures"} << "scene: objecte-x=150&mesures&cartesia";
  QTest::newRow("a value on the convention")
      << QStringList{"--cartesia=si"} << "error: --cartesia: aquesta opció no porta cap valor";
  QTest::newRow("a value on the measures in the text")
      << QStringList{"mesures=1"}
      << QString::fromUtf8("scene:  | escena «mesures=1»: mesures: aquest camp no porta cap valor; s'obre "
                           "l'escena inicial");
  // A repeated field is an error even when the repeat would change nothing, and the two need not
  // be adjacent.
  QTest::newRow("the convention twice in the text")
      << QStringList{"cartesia&trama&cartesia"}
      << QString::fromUtf8("scene:  | escena «cartesia&trama&cartesia»: cartesia: surt dues vegades; s'obre "
                           "l'escena inicial");
  QTest::newRow("a missing value") << QStringList{"--focal"} << "error: --focal: falta el valor";
  QTest::newRow("help") << QStringList{"trama", "-h"} << "help";
  QTest::newRow("--help among scene options") << QStringList{"--trama", "--help"} << "help";
  QTest::newRow("--version") << QStringList{"--version"} << "version";
  // After "--" nothing is read as an option, so "--help" is taken for a field name and fails as
  // one.
  QTest::newRow("after --, a scene text") << QStringList{"--", "--help"}
      << QString::fromUtf8("scene:  | escena «--help»: «--help»: no és cap camp de l'escena (lent, focal, lent-x, "
                           "objecte-x, alcada, eix-y, trama, sense-raigs, mesures, cartesia); s'obre l'escena "
                           "inicial");
  QTest::newRow("the first of help and a refusal wins") << QStringList{"--lupa", "--help"}
      << "error: opció desconeguda: --lupa";
  // Qt's options: two are handed on to Qt, checked first; the rest refused.
  QTest::newRow("a platform and a style for Qt, in both forms")
      << QStringList{"-platform", "xcb", "--style=Fusion", "trama"} << "scene: trama qt:-platform qt:xcb qt:-style qt:Fusion";
  // The names between semicolons are checked without what follows the colon, since kDesktopQt
  // knows "xcb" but not "xcb:nograb". Qt still receives the value whole.
  QTest::newRow("a platform list with an option, as Qt reads it")
      << QStringList{"-platform", "wayland;xcb:nograb"} << "scene:  qt:-platform qt:wayland;xcb:nograb";
  // One unknown name refuses the list, although wayland is there.
  QTest::newRow("a platform Qt does not have")
      << QStringList{"-platform", "wayland;x"} << QString::fromUtf8("error: -platform: Qt no té cap plataforma "
                                                                  "«wayland;x» en aquest ordinador");
  QTest::newRow("a style Qt does not have")
      << QStringList{"-style", "Motif"} << QString::fromUtf8("error: -style: Qt no té cap estil «Motif» en aquest ordinador");
  QTest::newRow("a Qt option without its value") << QStringList{"-style"} << "error: -style: falta el valor";
  QTest::newRow("another of Qt's options")
      << QStringList{"-reverse"} << QString::fromUtf8("error: -reverse: és una opció de Qt que vevuvi no admet; admet "
                                                      "-platform i -style");
}

void CommandLineTest::parses() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, outcome);
  QCOMPARE(Outcome(arguments), outcome);
}

// Every option line of the help is one the command line takes, with the
// start-up value it names.
void CommandLineTest::readsWhatItsHelpLists() {
  const QStringList lines = QString::fromStdString(WindowHelpText()).split('\n');
  for (const SceneFieldInfo& info : kSceneFields) {
    const QString option = "--" + QString::fromUtf8(info.Name.data(), static_cast<qsizetype>(info.Name.size()));
    // The space after the option keeps "--lent" from matching the line of "--lent-x".
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const QString& l) { return l.startsWith("  " + option + " "); });
    // QVERIFY2 returns from the test when it fails, so the end iterator is not dereferenced below.
    QVERIFY2(line != lines.end(), qPrintable(option + " is listed"));
    QStringList arguments{option};
    if (info.TakesValue) {
      // The value the help gives as the start-up one reads back as the start-up scene.
      const QString start = line->section('(', -1).section(')', 0, 0);
      QVERIFY2(!start.isEmpty(), qPrintable(*line));
      arguments << start;
      // A start-up value is left out of the scene text, so a help value that no longer matched the
      // program's own would show up after the prefix.
      QCOMPARE(Outcome(arguments), QString("scene: "));
    } else {
      // A switch has no value to read back; its name without the two dashes must open the scene
      // text.
      QCOMPARE(Outcome(arguments).startsWith("scene: " + option.mid(2)), true);
    }
  }
  QVERIFY(QString::fromStdString(WindowHelpText()).contains("Ctrl+C"));
}

VEVUVI_OFFSCREEN_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
