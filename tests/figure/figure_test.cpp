/*
 * Tests the figure command both in process, where a parsed command line is written to a file and
 * compared with the same scene drawn on a recorder or on the window's surface, and as a child
 * process, judged by its exit status, its messages and the files it leaves. Written figures are
 * read back as a list of SVG items or as an image, so different formats can share checks. The
 * tests share one temporary folder, emptied after each row, so rows can reuse file names. Helpers
 * that meet a broken precondition end the whole run through qFatal, where a failed check ends only
 * its row.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <sys/stat.h>

#include "figure/figure_command.h"
#include "figure/figure_drawing.h"
#include "figure/figure_file.h"
#include "figure/legend.h"
#include "figure/vector_surface.h"
#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/qt_surface.h"
#include "raster/clip.h"
#include "render/draw_scene.h"
#include "scene/catalan_text.h"
#include "scene/image.h"
#include "support/comma_locale.h"
#include "support/offscreen_main.h"
#include "support/surface_picture.h"
#include "support/window_font_recorder.h"

using namespace vevuvi;
using vevuvi::test::WindowFontRecorder;

namespace {

// Used as a distance from a line and, divided by that line's length, as the slack allowed past its
// ends.
constexpr double kCoordinateEpsilon = 0.01;  // pixels; the SVG keeps six digits
// Text positions go through Qt's 26.6 fixed point on their way to the SVG.
constexpr double kTextEpsilon = 1.0 / 64 + 1e-6;  // pixels
// Running out of this time is fatal to the whole test run, not a failed row, so it is set far
// above what a slow machine needs.
constexpr int kProcessTimeoutMs = 60000;     // a figure takes milliseconds

// The parser takes byte strings as main would hand them over; toStdString gives UTF-8, so accented
// arguments survive the conversion.
std::vector<std::string> Bytes(const QStringList& arguments) {
  std::vector<std::string> bytes;
  for (const QString& argument : arguments) bytes.push_back(argument.toStdString());
  return bytes;
}

// Parses in this process, without starting the command. A refused command line is a mistake in the
// test itself and ends the run with the parser's message. The final std::get throws if the result
// is neither an error nor a request, so this only suits command lines that ask for a figure.
FigureRequest Parse(const QStringList& arguments) {
  const ParsedCommandLine parsed = ParseFigureCommandLine(Bytes(arguments));
  if (const auto* error = std::get_if<FigureError>(&parsed)) qFatal("%s", qPrintable(error->Message));
  return std::get<FigureRequest>(parsed);
}

// The scenes every file format is checked on, as command lines.
void AddScenes() {
  // The column must exist before the first row, and its name must be the one QFETCH uses in the
  // tests that call this. No row names an output file: each test appends its own, with the
  // extension it is about.
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("start-up") << QStringList{};
  // The lens stands at x = 300 with f = 100 unless a row says otherwise, so here u = 50 and v =
  // 50·100/(50−100) = −100: the image is virtual and twice the object's height.
  QTest::newRow("example 2, object inside f, virtual image") << QStringList{"--objecte-x", "250"};
  QTest::newRow("example 3, diverging lens") << QStringList{"--lent", "divergent"};
  // With u = 150 the image forms at v = 300, that is at x = 600. The usual width of 563 would cut
  // it off, hence the wider area.
  QTest::newRow("example 4, object between f and 2f") << QStringList{"--objecte-x", "150", "--mida", "700x316"};
  QTest::newRow("inverted object") << QStringList{"--alcada", "-50"};
  QTest::newRow("diverging lens, inverted object") << QStringList{"--lent=divergent", "--alcada=-50"};
  QTest::newRow("grid on") << QStringList{"--trama"};
  QTest::newRow("rays off, virtual image") << QStringList{"--sense-raigs", "--objecte-x", "250"};
  // u = 90 gives v = 90·100/(90−100) = −900, so the image lies far to the left of x = 0 while
  // lines towards it still cross the area.
  QTest::newRow("image far off the area") << QStringList{"--objecte-x", "210"};
  // u = 100.001 is a thousandth of a pixel past the focal length: v = 10000.1/0.001, about ten
  // million. Lines to such a point show whether clipping keeps its precision.
  QTest::newRow("image ten million pixels away") << QStringList{"--objecte-x", "199.999"};
  QTest::newRow("object at the focus, no image") << QStringList{"--objecte-x", "200", "--trama"};
  QTest::newRow("axis moved, small area") << QStringList{"--eix-y", "60", "--lent-x", "180", "--mida", "320x200"};
}

// QColor::name gives lower-case #rrggbb, the form the ink read from the SVG is compared with as
// text.
QString Hex(Colour c) { return ToQColor(c).name(); }

// What an SVG draws, in document order, with the attributes its groups give.
struct SvgItem {
  // For a text, X1 and Y1 are the point its baseline starts at, while X2, Y2 and Dotted keep their
  // defaults. For a line, Text stays empty.
  bool IsText = false;
  QString Ink;
  bool Dotted = false;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  QString Text;
};

// Items keeps document order, which is also painting order; the comparison with the recorded calls
// depends on it.
struct SvgPicture {
  QSizeF ViewBox;
  QString Background;
  std::vector<SvgItem> Items;
};

// Understands a matrix that only moves, such as matrix(1,0,0,1,10,-3.5), which gives (10, -3.5).
// Other transforms, and an empty one, give no shift. The expression is static so that it is
// compiled once and not for each group.
QPointF Translation(const QString& transform) {
  static const QRegularExpression matrix(R"(matrix\(1,0,0,1,([-0-9.e]+),([-0-9.e]+)\))");
  const auto match = matrix.match(transform);
  if (!match.hasMatch()) return {};
  return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// Walks the XML once, keeping a stack of group attributes, since the lines carry only coordinates
// and take their ink, dots and shift from the group around them. An unreadable or malformed file
// ends the run, so callers always get a picture from a whole document.
SvgPicture ReadSvg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  QXmlStreamReader xml(&file);
  SvgPicture picture;
  struct Group {
    QString Stroke, Fill;
    bool Dotted = false;
    QPointF Shift;
  };
  // The stack starts with one default group, so groups.back() is valid for elements that stand
  // outside any g.
  std::vector<Group> groups{Group{}};
  while (!xml.atEnd()) {
    xml.readNext();
    // Closing a g drops its attributes before anything after it is read, which keeps the stack as
    // deep as the nesting of the open groups plus the default one.
    if (xml.isEndElement() && xml.name() == u"g") groups.pop_back();
    if (!xml.isStartElement()) continue;
    const auto a = xml.attributes();
    if (xml.name() == u"svg") {
      // A viewBox reads "x y width height", so "0 0 563 316" gives 563 by 316 from fields 2 and 3.
      // QStringList::value returns an empty string for a missing field, which becomes 0 and then
      // fails the size comparison instead of crashing.
      const QStringList box = a.value("viewBox").toString().split(' ');
      picture.ViewBox = QSizeF(box.value(2).toDouble(), box.value(3).toDouble());
    } else if (xml.name() == u"g") {
      // A group starts as a copy of its parent, and the lines below replace just the attributes it
      // states. That is how an inner group without a stroke still passes on the outer one's.
      Group g = groups.back();
      if (a.hasAttribute("stroke")) g.Stroke = a.value("stroke").toString();
      if (a.hasAttribute("fill")) g.Fill = a.value("fill").toString();
      // An explicit "none" switches the dots off again inside a dotted group, so the presence of
      // the attribute alone is not enough.
      if (a.hasAttribute("stroke-dasharray")) g.Dotted = a.value("stroke-dasharray") != u"none";
      if (a.hasAttribute("transform")) g.Shift = Translation(a.value("transform").toString());
      groups.push_back(g);
    } else if (xml.name() == u"rect" && picture.Background.isEmpty()) {
      // The first rect with a filled group is taken as the background; once Background is set,
      // later rects are passed over. The colour comes from the group and not from the rect itself.
      picture.Background = groups.back().Fill;
    } else if (xml.name() == u"polyline" || xml.name() == u"line") {
      SvgItem item;
      item.Ink = groups.back().Stroke;
      item.Dotted = groups.back().Dotted;
      const QPointF shift = groups.back().Shift;
      if (xml.name() == u"line") {
        item.X1 = a.value("x1").toDouble(), item.Y1 = a.value("y1").toDouble();
        item.X2 = a.value("x2").toDouble(), item.Y2 = a.value("y2").toDouble();
      } else {
        // Points are written as "x1,y1 x2,y2", possibly with a trailing blank, which simplified()
        // removes before the split. Only the first two points are read, as each item stands for
        // one segment.
        const QStringList points = a.value("points").toString().simplified().split(' ');
        const QStringList p1 = points.value(0).split(','), p2 = points.value(1).split(',');
        item.X1 = p1.value(0).toDouble(), item.Y1 = p1.value(1).toDouble();
        item.X2 = p2.value(0).toDouble(), item.Y2 = p2.value(1).toDouble();
      }
      // The shift is added here so that items hold positions in the coordinates of the whole
      // figure and can be compared with the recorded ones directly.
      item.X1 += shift.x(), item.X2 += shift.x(), item.Y1 += shift.y(), item.Y2 += shift.y();
      picture.Items.push_back(item);
    } else if (xml.name() == u"text") {
      SvgItem item;
      item.IsText = true;
      // Text takes its colour from its own fill attribute, unlike the lines above, which take the
      // group's stroke.
      item.Ink = a.value("fill").toString();
      const QPointF shift = groups.back().Shift;
      item.X1 = a.value("x").toDouble() + shift.x();
      item.Y1 = a.value("y").toDouble() + shift.y();
      // Reading the text moves the reader on to the closing tag, so the attributes must be taken
      // before this. A child element inside the text raises a reader error, which the check after
      // the loop turns into a stop.
      item.Text = xml.readElementText();
      picture.Items.push_back(item);
    }
  }
  // atEnd also becomes true after an error, so without this check a file cut short would pass as a
  // shorter picture.
  if (xml.hasError()) qFatal("bad SVG: %s", qPrintable(xml.errorString()));
  return picture;
}

// Distance of (x, y) from the line through a segment, and where along it
// the point falls (0 at the first end, 1 at the second).
std::pair<double, double> AlongSegment(const Segment& s, double x, double y) {
  // With a segment from (0, 0) to (10, 0) and the point (5, 2): length2 = 100, t = 50/100 = 0.5,
  // and the distance is |5·0 − 2·10|/10 = 2. The value t is not limited to 0..1; below 0 or above
  // 1 the point lies past an end, and callers rely on seeing that.
  const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
  const double length2 = dx * dx + dy * dy;
  // A segment of no length has no direction to divide by. The plain distance to its one point is
  // returned, with t = 0, which callers accept as being within the ends.
  if (length2 == 0) return {std::hypot(x - s.X1, y - s.Y1), 0};
  const double t = ((x - s.X1) * dx + (y - s.Y1) * dy) / length2;
  return {std::abs((x - s.X1) * dy - (y - s.Y1) * dx) / std::sqrt(length2), t};
}

// Whether the SVG line lies on the recorded segment (shifted by half a
// pixel, the file's pixel centres) and covers all of its visible part.
bool SameLine(const WindowFontRecorder::Item& drawn, const SvgItem& svg, QSizeF area) {
  // Checks both ways: the file's ends must lie on the recorded segment, and the ends of the
  // recorded segment's visible part must lie on the file's line. The first half allows a writer to
  // clip a line, the second stops it from clipping away anything that shows. In an area 563 wide,
  // a line recorded up to x = 10000000 may end in the file at 563, but not at 500.
  const Segment recorded{drawn.X1 + 0.5, drawn.Y1 + 0.5, drawn.X2 + 0.5, drawn.Y2 + 0.5};
  const double length = std::hypot(recorded.X2 - recorded.X1, recorded.Y2 - recorded.Y1);
  // The slack turns the pixel tolerance into a fraction of the length, the unit t is in: for 200
  // pixels it is 0.01/200 = 0.00005. A segment of no length needs none, since AlongSegment gives t
  // = 0 for it.
  const double slack = length > 0 ? kCoordinateEpsilon / length : 0;
  for (const auto& [x, y] : {std::pair{svg.X1, svg.Y1}, std::pair{svg.X2, svg.Y2}}) {
    const auto [off, t] = AlongSegment(recorded, x, y);
    if (off > kCoordinateEpsilon || t < -slack || t > 1 + slack) return false;
  }
  // With no part inside the area there is nothing the file had to cover, so lying on the recorded
  // segment is enough.
  const auto visible = ClipSegment(recorded, Rect{0, 0, area.width(), area.height()});
  if (!visible) return true;
  const Segment file{svg.X1, svg.Y1, svg.X2, svg.Y2};
  for (const auto& [x, y] : {std::pair{visible->X1, visible->Y1}, std::pair{visible->X2, visible->Y2}}) {
    const auto [off, t] = AlongSegment(file, x, y);
    const double fileLength = std::hypot(file.X2 - file.X1, file.Y2 - file.Y1);
    const double fileSlack = fileLength > 0 ? kCoordinateEpsilon / fileLength : 1;
    if (off > kCoordinateEpsilon || t < -fileSlack || t > 1 + fileSlack) return false;
  }
  return true;
}

// Decides which recorded calls a figure must show. A text counts as visible when its cell, with
// the top left corner at (X1, Y1), overlaps the area; a cell that merely touches an edge does not.
// A line counts when clipping leaves something of it.
bool Visible(const WindowFontRecorder::Item& item, QSizeF area) {
  if (item.What == WindowFontRecorder::Item::Kind::Text) {
    const Extent cell = WindowTextExtent(item.Text);
    return item.X1 < area.width() && item.Y1 < area.height() && item.X1 + cell.Width > 0 &&
           item.Y1 + cell.Height > 0;
  }
  return ClipSegment(Segment{item.X1, item.Y1, item.X2, item.Y2},
                     Rect{0, 0, area.width(), area.height()})
      .has_value();
}

// Gives an item's values in readable form for the message of a failed comparison.
QString Describe(const SvgItem& item) {
  return item.IsText ? QString("text %1 @ %2 %3 %4").arg(item.Text).arg(item.X1).arg(item.Y1).arg(item.Ink)
                     : QString("line %1 %2 %3 %4 %5%6")
                           .arg(item.X1).arg(item.Y1).arg(item.X2).arg(item.Y2).arg(item.Ink)
                           .arg(item.Dotted ? " dotted" : "");
}

// The window's own surface at `ratio`, as the window paints the scene.
QImage WindowPicture(const FigureRequest& request, qreal ratio) {
  // Supplies the picture a PNG is held against: DrawScene on the window's kind of surface, at the
  // same size and pixel ratio. The system colours are set to fixed values so that the desktop's
  // theme does not enter the result, and the scene is a copy, so the request stays as it was
  // parsed.
  QtSurface surface;
  surface.setSystemColours(Qt::white, Qt::black);
  SceneState scene = request.Scene;
  return test::SurfacePicture(surface, request.Size, ratio,
                              [&](QtSurface& s) { DrawScene(s, scene, request.SceneSwitches); });
}

// The result of a finished process. From RunCommand, a status of −1 means that the command did not
// exit by itself, for instance because a signal ended it.
struct Run {
  int Status = -1;
  QString Out, Err;
};

// `prepare` sets up the process before it starts: its output, its limits.
Run RunCommand(const QStringList& arguments, const QString& directory,
               const std::function<void(QProcess&)>& prepare = {}) {
  // Starts the command with an argument list and no shell, so quotes, blanks and $(...) reach it
  // as typed in the test. Relative output names land in the given directory, since that is the
  // child's working directory.
  QProcess process;
  process.setWorkingDirectory(directory);
  // Environment, output redirection and the child's limits take effect only when set before
  // start().
  if (prepare) prepare(process);
  process.start(VEVUVI_FIGURA_COMMAND, arguments);
  // waitForFinished is also false when the program could not be started, so a wrong command path
  // stops the run here too.
  if (!process.waitForFinished(kProcessTimeoutMs)) qFatal("vevuvi-figura did not finish");
  // exitCode means nothing after a crash. Mapping that case to −1 keeps it apart from 0, a written
  // figure, and 2, a refusal.
  return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
             QString::fromUtf8(process.readAllStandardOutput()),
             QString::fromUtf8(process.readAllStandardError())};
}

// Runs helper programs such as pdftotext from the test's own working directory, so callers pass
// full paths. A tool that cannot be started ends the run; one that starts and fails reports it
// through Status, which the caller has to check.
Run RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(kProcessTimeoutMs)) qFatal("%s did not finish", qPrintable(tool));
  return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
             QString::fromUtf8(process.readAllStandardError())};
}

// Hidden and system entries are included so that a temporary file with a leading dot, or a link
// whose target is gone, shows up when a test compares the folder's contents.
QStringList Entries(const QString& directory) {
  return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The colour nearest to `expected` among the pixels within one of (x, y).
int ColourDistance(const QImage& image, int x, int y, const QColor& expected) {
  // Returns the smallest sum of the three channel differences: for expected (128, 0, 0) a pixel of
  // (140, 10, 5) gives 12 + 10 + 5 = 27. The real maximum is 3·255 = 765, so the starting 1000 is
  // kept only when the whole neighbourhood lies outside the image, and then no caller's threshold
  // accepts it. Looking one pixel around the point absorbs rounding and softened edges.
  int best = 1000;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!image.rect().contains(x + dx, y + dy)) continue;
      const QColor c = image.pixelColor(x + dx, y + dy);
      best = std::min(best, std::abs(c.red() - expected.red()) + std::abs(c.green() - expected.green()) +
                                std::abs(c.blue() - expected.blue()));
    }
  }
  return best;
}

// A number as the help text writes it: decimal comma, or a fraction p/q.
double HelpNumber(const QString& text) {
  const QStringList parts = text.trimmed().split('/');
  const auto plain = [](QString s) { return s.replace(',', '.').toDouble(); };
  return parts.size() == 2 ? plain(parts[0]) / plain(parts[1]) : plain(parts[0]);
}

// How far a number the help text prints may lie from the exact value.
double HelpTolerance(const QString& text) {
  // A fraction is exact and gets no tolerance. A decimal may be off by half a unit of its last
  // digit: "-66,7" has one decimal, which gives 0.05, and "200" has none, which gives 0.5.
  if (text.contains('/')) return 0;
  const int comma = static_cast<int>(text.indexOf(','));
  const int decimals = comma < 0 ? 0 : static_cast<int>(text.trimmed().size()) - comma - 1;
  return 0.5 * std::pow(10.0, -decimals);
}

}  // namespace

// Qt Test runs each private slot as a test, calls the slot of the same name ending in _data first
// to build its rows, and puts init and cleanup around every row. A new test needs no registration,
// but a data slot works only while its name matches its test's.
class FigureTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check in init keeps the row from running, so no test works with a path to a folder
  // that was never created.
  void init() { QVERIFY(dir_.isValid()); }
  void cleanup() {
    // A failed row leaves its files and folders; the next starts empty.
    for (const QString& entry : Entries(dir_.path())) {
      // isDir follows links, so a link to a folder would look like a folder. Asking isSymLink as
      // well makes cleanup remove the link itself and leave the target's contents alone.
      const QString path = dir_.filePath(entry);
      if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) QDir(path).removeRecursively();
      else QFile::remove(path);
    }
  }

  void svgEqualsTheRecordedCalls_data() { AddScenes(); }
  // Writes the scene as an SVG, plays the same DrawScene call into a recorder, and walks both
  // lists in step. Order, ink, dots, text and position must agree, so a call that is lost, added
  // or moved in the file fails the row.
  void svgEqualsTheRecordedCalls() {
    QFETCH(QStringList, arguments);
    FigureRequest request = Parse(arguments + QStringList{dir_.filePath("f.svg")});
    // WriteFigure's result tests true when something went wrong, hence the negation here and in
    // the other tests.
    QVERIFY(!WriteFigure(request));

    const QSizeF area(request.Size);
    WindowFontRecorder recorder(Extent{area.width(), area.height()});
    SceneState scene = request.Scene;
    DrawScene(recorder, scene, request.SceneSwitches);

    const SvgPicture svg = ReadSvg(request.Output);
    QCOMPARE(svg.ViewBox, area);
    QCOMPARE(svg.Background, QString("#ffffff"));
    // The recorder keeps the top of a text and an SVG places text by its baseline; the font's
    // ascent is the distance between the two.
    const double ascent = QFontMetrics(WindowFont()).ascent();
    std::size_t next = 0;
    for (const auto& drawn : recorder.Items()) {
      const bool visible = Visible(drawn, area);
      // next points at the first SVG item not yet paired and moves only on a match. The pointer is
      // null once the SVG has run out, which then counts as no match.
      const SvgItem* svgItem = next < svg.Items.size() ? &svg.Items[next] : nullptr;
      const bool isText = drawn.What == WindowFontRecorder::Item::Kind::Text;
      bool matches = svgItem && svgItem->IsText == isText && svgItem->Ink == Hex(drawn.Ink);
      if (matches && isText) {
        matches = svgItem->Text == QString::fromStdString(drawn.Text) &&
                  std::abs(svgItem->X1 - (drawn.X1 + 0.5)) < kTextEpsilon &&
                  std::abs(svgItem->Y1 - (drawn.Y1 + ascent + 0.5)) < kTextEpsilon;
      } else if (matches) {
        matches = svgItem->Dotted == drawn.Dotted && SameLine(drawn, *svgItem, area);
      }
      if (matches) {
        ++next;
        continue;
      }
      // Only what lies wholly outside the area may be left out.
      if (visible) {
        // Reaching this point means that the call should be visible and the file has something
        // else, or nothing, in its place. The full log of calls is printed because the cause is
        // often an earlier item.
        QString log;
        for (const auto& call : recorder.Log()) log += QString::fromStdString(call) + "\n";
        QFAIL(qPrintable(QString("item %1 of the SVG is %2; the calls were:\n%3")
                             .arg(next)
                             .arg(svgItem ? Describe(*svgItem) : "missing")
                             .arg(log)));
      }
    }
    // A leftover means that the SVG draws something no call asked for; the loop alone would not
    // notice it.
    QCOMPARE(next, svg.Items.size());
  }

  void pngEqualsTheWindowSurface_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("scale");
    // Nine scenes at two scales and one more row at 5x make 19 rows.
    const QList<std::pair<const char*, QStringList>> scenes = {
        {"start-up", {}},
        {"example 2, virtual image", {"--objecte-x", "250"}},
        {"example 3, diverging lens", {"--lent", "divergent"}},
        {"example 4, larger area", {"--objecte-x", "150", "--mida", "700x316"}},
        {"inverted object", {"--alcada", "-50"}},
        {"grid on", {"--trama"}},
        {"rays off", {"--sense-raigs", "--objecte-x", "250"}},
        {"image far off the area", {"--objecte-x", "210"}},
        {"image ten million pixels away", {"--objecte-x", "199.999"}},
    };
    for (const auto& [name, arguments] : scenes) {
      // The loop variable goes into the row's name as well, since rows that differ only in scale
      // would otherwise share one.
      for (const double scale : {1.0, 2.0}) {
        QTest::addRow("%s at %gx", name, scale) << arguments << scale;
      }
    }
    QTest::newRow("start-up at 5x") << QStringList{} << 5.0;
  }
  void pngEqualsTheWindowSurface() {
    QFETCH(QStringList, arguments);
    QFETCH(double, scale);
    QStringList command = arguments;
    // At scale 1 the option is left out, so those rows also check that 1 is the default.
    // QString::number writes 2.0 as "2", which matters because the command refuses a scale that is
    // not written as a whole number.
    if (scale != 1) command << "--escala" << QString::number(scale);
    const FigureRequest request = Parse(command + QStringList{dir_.filePath("f.png")});
    QVERIFY(!WriteFigure(request));

    QImage png(request.Output);
    QVERIFY(!png.isNull());
    // Both images are brought to one format because QImage's comparison is meant for pixels of the
    // same layout. The size is compared first, as its message says more than a bare mismatch of
    // pixels.
    const QImage window = WindowPicture(request, scale).convertToFormat(QImage::Format_RGB32);
    png = png.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), window.size());
    QVERIFY(png == window);
    // It prints at the window's size: 96 pixels an inch at 1x.
    QCOMPARE(png.dotsPerMeterX(), static_cast<int>(std::lround(96 * scale / 0.0254)));
  }

  void legendGoesBelowTheSceneItDoesNotChange_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
    QTest::newRow("pdf") << "pdf";
  }
  // Picture turns each of the three formats into an image with one pixel per scene pixel, so the
  // same checks serve them. The figure with a caption must be taller by exactly LegendHeight,
  // equal to the plain one down to the plain one's height, and hold ink below it.
  void legendGoesBelowTheSceneItDoesNotChange() {
    QFETCH(QString, extension);
    const FigureRequest plain = Parse({"--objecte-x", "250", dir_.filePath("plain." + extension)});
    const FigureRequest captioned =
        Parse({"--objecte-x", "250", "--llegenda", dir_.filePath("legend." + extension)});
    QVERIFY(!WriteFigure(plain));
    QVERIFY(!WriteFigure(captioned));
    const QImage withLegend = Picture(captioned.Output);
    const QImage without = Picture(plain.Output);
    QCOMPARE(withLegend.width(), without.width());
    QCOMPARE(withLegend.height(), without.height() + static_cast<int>(std::lround(LegendHeight(captioned))));
    QVERIFY(withLegend.copy(QRect(QPoint(0, 0), without.size())) == without);
    // The caption holds dark text.
    const QImage caption = withLegend.copy(0, without.height(), withLegend.width(),
                                           withLegend.height() - without.height());
    // More than 100 dark pixels is far beyond stray softened edges; an empty caption strip of the
    // right height would pass the checks above.
    QVERIFY(CountDark(caption) > 100);
  }

  // The caption holds the window's line of measures where it says what the
  // legend does not: --mesures alone writes the line and nothing of the
  // legend; with --cartesia a legend ends with the Cartesian line; a legend
  // in the help's convention, which gives the same numbers, is as it was.
  void measuresLineEndsTheCaptionInEitherConvention_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("legend");
    // The line of measures keeps two decimals for A and uses the typographic minus sign, where the
    // legend writes "A = -1" with a hyphen. The expected strings have to keep these characters
    // exactly.
    QTest::newRow("measures, the help's signs")
        << QStringList{"--mesures"}
        << QString::fromUtf8("u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida")
        << false;
    QTest::newRow("legend and measures, the help's signs: the legend alone")
        << QStringList{"--llegenda", "--mesures"} << QString() << true;
    QTest::newRow("the convention alone changes nothing") << QStringList{"--cartesia"} << QString() << false;
    // In the Cartesian convention the object's distance is negative: s = −200, s′ = 200, β = s′/s
    // = −1, and the height of 50 px becomes y′ = −50.
    QTest::newRow("legend, Cartesian")
        << QStringList{"--llegenda", "--cartesia"}
        << QString::fromUtf8("s = −200 px   s′ = 200 px   f′ = 100 px   β = −1,00   y′ = −50 px") << true;
    // A diverging lens has f′ = −100, so 1/s′ = −1/100 − 1/200 and s′ = −66.7. Then β = −66.7/−200
    // = 0.33 and y′ = 50·0.33 = 16.7, an upright image.
    QTest::newRow("measures alone, diverging lens, Cartesian")
        << QStringList{"--mesures", "--cartesia", "--lent", "divergent"}
        << QString::fromUtf8("s = −200 px   s′ = −66,7 px   f′ = −100 px   β = 0,33   y′ = 16,7 px") << false;
    QTest::newRow("the switches from a scene text")
        << QStringList{"--escena", "objecte-x=150&mesures&cartesia"}
        << QString::fromUtf8("s = −150 px   s′ = 300 px   f′ = 100 px   β = −2,00   y′ = −100 px") << false;
    QTest::newRow("an exercise gives only s and f′")
        << QStringList{"--sense-imatge", "--llegenda", "--cartesia"} << QString::fromUtf8("s = −200 px   f′ = 100 px")
        << true;
  }
  // The PDF is used since pdftotext gives back its words. Both the words and the expected line go
  // through simplified(), which turns runs of blanks and line ends into single blanks, so wide
  // gaps and wrapping do not matter.
  void measuresLineEndsTheCaptionInEitherConvention() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(bool, legend);
    const FigureRequest request = Parse(arguments + QStringList{dir_.filePath("f.pdf")});
    QVERIFY(!WriteFigure(request));
    const Run text = RunTool("pdftotext", {request.Output, "-"});
    QCOMPARE(text.Status, 0);
    const QString words = text.Out.simplified();
    // An empty expected line means that no measures may appear. "f = 100 px A =" can only come
    // from the measures, because the legend puts the focal length at the end of its own line.
    if (line.isEmpty()) {
      // No line of measures: no "px   " run of it, and for the convention
      // alone no caption at all.
      QVERIFY2(!words.contains("f = 100 px A =") && !words.contains(QString::fromUtf8("f′ =")), qPrintable(words));
      if (!legend) QCOMPARE(LegendHeight(request), 0.0);
      return;
    }
    QVERIFY2(words.contains(line.simplified()), qPrintable(words));
    // The comma belongs to the legend's first line, so this pattern tells a legend apart from a
    // plain "Lent" among the scene's words.
    QCOMPARE(words.contains("Lent convergent,") || words.contains("Lent divergent,"), legend);
    if (arguments.contains("--sense-imatge")) QVERIFY2(!words.contains(QString::fromUtf8("s′")), qPrintable(words));
  }

  // --mesures marks both 2F points on the axis, and changes nothing else of
  // the scene; the line below it is one line high.
  void measuresMarkTheTwiceFocalPoints() {
    // The 2F points are at 300 − 200 = 100 and 300 + 200 = 500. The object usually stands at x =
    // 100, on top of the first one, so it is moved to 150 to leave white pixels there in the plain
    // figure.
    const FigureRequest plain = Parse({"--objecte-x", "150", dir_.filePath("plain.png")});
    const FigureRequest marked = Parse({"--objecte-x", "150", "--mesures", dir_.filePath("marked.png")});
    QVERIFY(!WriteFigure(plain));
    QVERIFY(!WriteFigure(marked));
    const QImage without = Picture(plain.Output);
    const QImage with = Picture(marked.Output);
    QCOMPARE(with.height(), without.height() + static_cast<int>(std::lround(LegendHeight(marked))));
    // The strip below the scene is 12 pixels of spacing and one line of text; a second line, or a
    // legend, would make it higher.
    QCOMPARE(LegendHeight(marked), 12 + WindowTextExtent("s").Height);
    const QImage scene = with.copy(QRect(QPoint(0, 0), without.size()));
    for (const QPoint mark : {QPoint(100, 171), QPoint(100, 179), QPoint(500, 179)}) {
      QCOMPARE(without.pixelColor(mark), QColor(Qt::white));
      QCOMPARE(scene.pixelColor(mark), QColor(Qt::black));
    }
    // Away from the axis's labels and marks, the same pixels.
    const QRect above(0, 0, without.width(), 165);
    QVERIFY(scene.copy(above) == without.copy(above));
  }

  // In a narrow figure the line breaks between its numbers, and every piece
  // ends inside the figure.
  void measuresLineWrapsBetweenItsNumbers() {
    // At 200 pixels wide the measures cannot fit on one line. The lens is moved to 150 because the
    // usual 300 would fall outside and be refused, and the object goes to 40 to stay left of it.
    const FigureRequest request =
        Parse({"--mida", "200x316", "--lent-x", "150", "--objecte-x", "40", "--mesures", dir_.filePath("f.png")});
    QVERIFY(!WriteFigure(request));
    const double lineHeight = WindowTextExtent("u").Height;
    // Three lines or more are demanded, on top of the 12 pixels of spacing, to show that the text
    // breaks and is not merely cut off.
    QVERIFY2(LegendHeight(request) >= 12 + 3 * lineHeight, qPrintable(QString::number(LegendHeight(request))));
    const QImage picture = Picture(request.Output);
    const QImage caption = picture.copy(0, 316 + 2, 200, picture.height() - 316 - 2);
    int rightmost = -1;
    for (int x = 0; x < caption.width(); ++x) {
      for (int y = 0; y < caption.height(); ++y) {
        if (qGray(caption.pixel(x, y)) < 128) rightmost = std::max(rightmost, x);
      }
    }
    // The rightmost dark column must exist, so a blank caption fails, and must be below 196, so a
    // piece that runs into the right edge fails too.
    QVERIFY2(rightmost >= 0 && rightmost < 200 - 4, qPrintable(QString("ink up to column %1").arg(rightmost)));
  }

  void pdfShowsTheSceneWhereItIs_data() { AddScenes(); }
  // A PDF is not compared pixel by pixel with the window. A few known points are probed for their
  // colours instead, and the words are checked through pdftotext. The caption is switched on so
  // that its lines are covered for each scene as well.
  void pdfShowsTheSceneWhereItIs() {
    QFETCH(QStringList, arguments);
    const FigureRequest request = Parse(arguments + QStringList{"--llegenda", dir_.filePath("f.pdf")});
    QVERIFY(!WriteFigure(request));
    const QImage page = Picture(request.Output);
    const int legend = static_cast<int>(std::lround(LegendHeight(request)));
    // pdftoppm draws at 96 dots an inch, which makes one page pixel equal one scene pixel. The
    // probes below rely on this.
    QCOMPARE(page.size(), request.Size + QSize(0, legend));

    const SceneState& s = request.Scene;
    // floor gives the index of the pixel a coordinate falls in, for fractional positions too.
    const int axisY = static_cast<int>(std::floor(s.AxisY));
    const int lensX = static_cast<int>(std::floor(s.LensX));
    // The axis left of the object, and the lens above the axis.
    QVERIFY(ColourDistance(page, static_cast<int>(std::floor(s.ObjectX)) / 2, axisY, Qt::black) < 40);
    // The lens is probed 100 pixels above the axis, or below it where that would leave the page:
    // with the axis at 60 the probe is at 160.
    const int lensY = axisY - 100 >= 0 ? axisY - 100 : axisY + 100;
    QVERIFY(ColourDistance(page, lensX, lensY, QColor(128, 128, 0)) < 40);
    // ComputeImage is empty where there is no image to draw, as with the object at the focus;
    // those rows skip the arrow.
    if (const auto image = ComputeImage(s, request.SceneSwitches.Lens)) {
      // Halfway up the image arrow's shaft, where it is inside the page.
      const int x = static_cast<int>(std::floor(image->ImageX));
      const int y = static_cast<int>(std::floor((s.AxisY + image->ImageTopY) / 2));
      // The probe stays two pixels inside the page because ColourDistance looks one pixel around
      // it, and a shaft of four pixels or less has no clear middle between the axis and the tip.
      if (QRect(2, 2, request.Size.width() - 4, request.Size.height() - 4).contains(x, y) &&
          std::abs(image->ImageTopY - s.AxisY) > 4) {
        QVERIFY2(ColourDistance(page, x, y, QColor(128, 0, 0)) < 60, "the image arrow");
      }
    }

    const Run text = RunTool("pdftotext", {request.Output, "-"});
    QCOMPARE(text.Status, 0);
    const QString words = text.Out.simplified();
    // The focus label is excused only when the focus on the right lies beyond the figure's width.
    QVERIFY2(words.contains("Focus") || s.LensX + s.FocalLength > request.Size.width(), qPrintable(words));
    QVERIFY2(words.contains("Lent"), qPrintable(words));
    QVERIFY2(words.contains("Objecte"), qPrintable(words));
    // LegendLines supplies the expected caption, so the PDF is checked against the same text the
    // other tests check by value.
    for (const std::string& line : LegendLines(s, request.SceneSwitches.Lens)) {
      QVERIFY2(words.contains(QString::fromStdString(line).simplified()), line.c_str());
    }
  }

  void legendAgreesWithTheHelpText_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scene");  // how the help text sets the scene up
    QTest::newRow("example 1, start-up scene") << 1 << QStringList{} << "L'escena inicial";
    QTest::newRow("example 2, magnifying glass") << 2 << QStringList{"--objecte-x", "250"} << "x = 250";
    QTest::newRow("example 3, diverging lens") << 3 << QStringList{"--lent", "divergent"} << "lent divergent";
    QTest::newRow("example 4, object between f and 2f") << 4 << QStringList{"--objecte-x", "150"} << "x = 150";
  }
  // Reads the numbers of a worked example out of the help text and those of the caption for the
  // same scene, and compares them within the rounding each is printed with. A change to either
  // text that alters a number, or the wording the patterns look for, shows up here.
  void legendAgreesWithTheHelpText() {
    QFETCH(int, example);
    QFETCH(QStringList, arguments);
    QFETCH(QString, scene);
    QFile help(VEVUVI_HELP_TEXT);
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(help.readAll());
    // Captures from "Exemple N." as little as possible up to the next example, a gap of two empty
    // lines or the end of the text. The option lets the dot cross line ends, without which the
    // block would stop at its first line.
    const QRegularExpression block(QString(R"(Exemple %1\.(.*?)(?=Exemple \d\.|\n\n\n|$))").arg(example),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QString text = block.match(all).captured(1);
    QVERIFY2(!text.isEmpty(), "the help text has this example");
    // Guards against examples being renumbered: the right numbers from the wrong example would
    // prove nothing.
    QVERIFY2(text.contains(scene), "the help text sets the scene up as this row does");

    const QString number = R"((-?\d+(?:,\d+)?))";
    // A missing quantity ends the run, since an empty capture would read as 0 and give a
    // misleading difference.
    const auto stated = [&](const QString& pattern) {
      const auto match = QRegularExpression(pattern).match(text);
      if (!match.hasMatch()) qFatal("example %d states no %s", example, qPrintable(pattern));
      return match.captured(1);
    };
    // The optional part skips a worked calculation: from "u = 300 - 100 = 200" the pattern
    // captures 200 and not 300.
    const QString u = stated(R"((?:^|[\s,(])u = (?:[^=,\n]*= )?)" + number);
    const QString f = stated(R"((?:^|[\s,(])f = )" + number);
    const QString v = stated(R"((?:^|[\s,(:])v = )" + number);
    QString a = stated(R"(\bA = ([^:]*):)");
    // What stands between "A =" and the colon may be a calculation, and only its last result
    // counts: "200/50 = 4" becomes "4". A value without an inner "= " is kept whole.
    a = a.mid(a.lastIndexOf("= ") < 0 ? 0 : a.lastIndexOf("= ") + 2);
    const QString kind = stated(R"(: ((?:real|virtual), (?:invertida|dreta)))");

    // The parser demands an output name, but nothing is written: only the parsed scene is used.
    const FigureRequest request = Parse(arguments + QStringList{"f.png"});
    const std::vector<std::string> lines = LegendLines(request.Scene, request.SceneSwitches.Lens);
    QCOMPARE(lines.size(), std::size_t{3});
    const QString caption = QString::fromStdString(lines[0] + "\n" + lines[1] + "\n" + lines[2]);
    const auto shown = [&](const QString& name) {
      const auto match = QRegularExpression("\\b" + name + " = " + number).match(caption);
      if (!match.hasMatch()) qFatal("the caption shows no %s: %s", qPrintable(name), qPrintable(caption));
      return match.captured(1);
    };
    // Half a unit of the caption's second decimal. It is added to the help text's own tolerance:
    // "-66,7" against "-66,67" differs by 0.03, within 0.05 + 0.005. The extra 1e-9 covers binary
    // rounding when a difference falls right on the limit.
    constexpr double kCaptionRounding = 0.005;  // two decimals
    for (const auto& [name, value] : {std::pair{"u", u}, std::pair{"f", f}, std::pair{"v", v}, std::pair{"A", a}}) {
      const double expected = HelpNumber(value);
      const double got = HelpNumber(shown(name));
      QVERIFY2(std::abs(got - expected) <= HelpTolerance(value) + kCaptionRounding + 1e-9,
               qPrintable(QString("%1: the help text says %2, the caption %3").arg(name, value).arg(got)));
    }
    QVERIFY2(caption.contains("Imatge " + kind), qPrintable(caption));
  }

  void legendSaysWhyThereIsNoImage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    // u = 300 − 200 = 100 equals the focal length, so the rays leave parallel and there is no
    // crossing point to compute.
    QTest::newRow("object at the focus of a converging lens")
        << QStringList{"--objecte-x", "200"} << "Sense imatge: l'objecte és al focus i els raigs surten paral·lels";
    QTest::newRow("diverging lens, zero height")
        << QStringList{"--lent", "divergent", "--alcada", "0"}
        << "Sense imatge: l'objecte no té alçada i els dos raigs coincideixen";
    // The lens does form these two; they only fall outside what can be drawn.
    QTest::newRow("image too tall for the pixel range")
        << QStringList{"--lent-x", "301", "--alcada", "170", "--focal", "200"}
        << "La imatge queda fora de la figura: seria massa alta per dibuixar-la";
    // Here A = −1, so the image is as tall as the object, a billion pixels, although it stands
    // only 200 pixels behind the lens. The message must blame the height and not the distance.
    QTest::newRow("a tall object, its image near")
        << QStringList{"--alcada", "1e9"} << "La imatge queda fora de la figura: seria massa alta per dibuixar-la";
    QTest::newRow("rays crossing beyond any number")
        << QStringList{"--objecte-x", "-1.7e308"}
        << "La imatge queda fora de la figura: cauria massa lluny per dibuixar-la";
  }
  // Each row must first have no image at all, and then the caption's last line must give the right
  // cause. In the row with the lens at 301, u = 201 and f = 200 give v = 201·200/1 = 40200 and A =
  // −200, so an object of 170 pixels gets an image 34000 pixels tall.
  void legendSaysWhyThereIsNoImage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const FigureRequest request = Parse(arguments + QStringList{"f.png"});
    QVERIFY(!ComputeImage(request.Scene, request.SceneSwitches.Lens));
    const auto lines = LegendLines(request.Scene, request.SceneSwitches.Lens);
    QCOMPARE(QString::fromStdString(lines.back()), reason);
  }

  // Covers the caption's number rules: at most two decimals, no trailing zeros, a comma, and an
  // exponent for very large values. A value such as −0.001 rounds to zero and must then lose its
  // sign too.
  void catalanNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 200.0 << "200";
    QTest::newRow("decimal comma, two decimals") << -200.0 / 3 << "-66,67";
    QTest::newRow("trailing zero dropped") << 2.5 << "2,5";
    QTest::newRow("no minus zero") << -0.001 << "0";
    QTest::newRow("an image very far away") << 1.5e17 << "1,500e+17";
  }
  void catalanNumbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(CatalanNumber(value)), text);
  }

  void extremeScenesWriteOnlyFiniteNumbers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("height 1e308") << QStringList{"--alcada", "1e308"};
    QTest::newRow("height 1e300 on a focal length of 1e-300") << QStringList{"--alcada", "1e300", "--focal", "1e-300"};
    QTest::newRow("height and focal length at the double's limit") << QStringList{"--focal", "1e308", "--alcada", "-1e308"};
    QTest::newRow("object a double's range from the lens")
        << QStringList{"--objecte-x", "-1.7e308", "--lent", "divergent"};
  }
  // The three formats go through the real command, since a number that overflows may end it as
  // well as spoil the file. The figure must also be readable afterwards.
  void extremeScenesWriteOnlyFiniteNumbers() {
    QFETCH(QStringList, arguments);
    for (const char* extension : {"svg", "pdf", "png"}) {
      const QString output = QString("f.") + extension;
      const Run run = RunCommand(arguments + QStringList{"--llegenda", "--sobreescriu", output}, dir_.path());
      QVERIFY2(run.Status == 0, qPrintable(run.Err));
      QVERIFY(!Picture(dir_.filePath(output)).isNull());
    }
    // Lower case catches NaN and INF in any spelling. The search covers the caption too, so a
    // caption with those letters inside a word would fail here.
    const QByteArray svg = ReadText(dir_.filePath("f.svg")).toLower();
    QVERIFY2(!svg.contains("nan") && !svg.contains("inf"), svg.constData());
  }

  void badInputIsRefusedWithoutAFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The messages are UTF-8 literals with accents and angle quotes, hence fromUtf8. A "%1" in a
    // message stands for the test folder, whose name is known only when the row runs.
    const auto row = [](const char* name, QStringList arguments, const char* message) {
      QTest::newRow(name) << arguments << QString::fromUtf8(message);
    };
    row("unknown option", {"--colors", "f.png"}, "opció desconeguda: --colors");
    row("unknown short option", {"-x", "f.png"}, "opció desconeguda: -x");
    row("a switch given a value", {"--trama=si", "f.png"}, "--trama: aquesta opció no porta cap valor");
    row("an option without its value", {"f.png", "--focal"}, "--focal: falta el valor");
    row("focal length not a number", {"--focal", "cent", "f.png"}, "--focal: «cent» no és un nombre finit");
    row("focal length not finite", {"--focal=inf", "f.png"}, "--focal: «inf» no és un nombre finit");
    row("height not a number", {"--alcada", "nan", "f.png"}, "--alcada: «nan» no és un nombre finit");
    row("axis beyond double", {"--eix-y", "1e999", "f.png"}, "--eix-y: «1e999» no és un nombre finit");
    row("focal length zero", {"--focal", "0", "f.png"}, "--focal: la distància focal ha de ser positiva");
    row("focal length negative", {"--focal", "-10", "f.png"}, "--focal: la distància focal ha de ser positiva");
    row("object at the lens", {"--objecte-x", "300", "f.png"},
        "--objecte-x: l'objecte (x = 300) ha de quedar més d'un píxel a l'esquerra de la lent (x = 300)");
    // The distance must be greater than one pixel, so exactly one is still refused.
    row("object one pixel from the lens", {"--objecte-x", "299", "f.png"},
        "--objecte-x: l'objecte (x = 299) ha de quedar més d'un píxel a l'esquerra de la lent (x = 300)");
    row("object and lens too far apart", {"--lent-x", "1.7e308", "--objecte-x", "-1.7e308", "f.png"},
        "--objecte-x: l'objecte és massa lluny de la lent");
    // The message names the option that was given, here the lens, although the rule ties the lens
    // to the object. The value shows that a decimal comma is read as well as a point.
    row("lens moved onto the object", {"--lent-x", "100,5", "f.png"},
        "--lent-x: l'objecte (x = 100) ha de quedar més d'un píxel a l'esquerra de la lent (x = 100,5)");
    row("unknown lens", {"--lent", "concava", "f.png"}, "--lent: «concava» no és convergent ni divergent");
    row("unknown extension", {"f.jpg"}, "SORTIDA: «f.jpg» no acaba en .png, .svg ni .pdf");
    row("no extension", {"figura"}, "SORTIDA: «figura» no acaba en .png, .svg ni .pdf");
    row("no output", {"--trama"}, "falta el fitxer de sortida (SORTIDA.png, .svg o .pdf)");
    row("two outputs", {"a.png", "b.png"}, "SORTIDA: sobra l'argument «b.png»");
    row("size not a size", {"--mida", "gran", "f.png"}, "--mida: «gran» no és una mida AMPLExALT, com ara 563x316");
    row("size zero", {"--mida", "0x316", "f.png"}, "--mida: l'amplada i l'alçada han de ser d'1 píxel o més");
    row("size too wide", {"--mida", "40000x10", "f.png"}, "--mida: cap costat no pot passar de 32767 píxels");
    // Each side is under 32767, but 20000·20000 is 400 million pixels. The limit holds for the
    // vector formats too, as the .svg shows.
    row("size over 100 megapixels", {"--mida", "20000x20000", "f.svg"},
        "--mida: la figura faria 20000x20000 píxels; el màxim és 100 megapíxels i 32767 per costat");
    row("scale zero", {"--escala", "0", "f.png"}, "--escala: «0» no és un nombre enter de l'1 al 16");
    row("scale above 16", {"--escala", "17", "f.png"}, "--escala: «17» no és un nombre enter de l'1 al 16");
    row("scale a fraction", {"--escala", "1.5", "f.png"}, "--escala: «1.5» no és un nombre enter de l'1 al 16");
    row("scale a billionth", {"--escala", "1e-9", "f.png"}, "--escala: «1e-9» no és un nombre enter de l'1 al 16");
    row("scale negative", {"--escala=-2", "f.png"}, "--escala: «-2» no és un nombre enter de l'1 al 16");
    row("lens right of the figure", {"--lent-x", "600", "f.png"},
        "--lent-x: la lent (x = 600) queda fora de la figura, que va de x = 0 a x = 563");
    row("lens left of the figure", {"--lent-x", "-1", "--objecte-x", "-50", "f.png"},
        "--lent-x: la lent (x = -1) queda fora de la figura, que va de x = 0 a x = 563");
    row("lens left outside by a narrow size", {"--mida", "200x316", "f.svg"},
        "--mida: la lent (x = 300) queda fora de la figura, que va de x = 0 a x = 200");
    // The height is 316, so the rows run from 0 to 315 and an axis at 316 is already outside.
    row("axis on the row below the figure", {"--eix-y", "316", "f.png"},
        "--eix-y: l'eix (y = 316) queda fora de la figura, que va de y = 0 a y = 316");
    row("axis above the figure", {"--eix-y", "-0,5", "f.png"},
        "--eix-y: l'eix (y = -0,5) queda fora de la figura, que va de y = 0 a y = 316");
    row("axis outside, from the scene text", {"--escena", "eix-y=400", "f.png"},
        "--escena: l'eix (y = 400) queda fora de la figura, que va de y = 0 a y = 316");
    row("a bad number in the scene text", {"--escena", "objecte-x=abc", "f.png"},
        "--escena: objecte-x: «abc» no és un nombre finit");
    row("the scene text's own bounds", {"--escena", "file:///v.html#objecte-x=350", "f.png"},
        "--escena: objecte-x: l'objecte (x = 350) ha de quedar més d'un píxel a l'esquerra de la lent (x = 300)");
    // The scene text is valid alone, with the object 50 pixels from the lens. The option brings it
    // to one pixel, so the message blames the option and not --escena.
    row("an option that breaks the scene text's bounds", {"--escena", "lent-x=400&objecte-x=350", "--objecte-x", "399", "f.png"},
        "--objecte-x: l'objecte (x = 399) ha de quedar més d'un píxel a l'esquerra de la lent (x = 400)");
    // In the rows with control characters, these must come back escaped in the message, so an
    // error stays on one line and cannot steer the terminal.
    row("a newline in a value", {"--focal", "1\n2", "f.png"}, "--focal: «1\\n2» no és un nombre finit");
    row("a terminal escape in a value", {"--mida", "esc\x1b[31mred.png"},
        "--mida: «esc\\e[31mred.png» no és una mida AMPLExALT, com ara 563x316");
    row("a control character in an option name", {"--tra\tma", "f.png"}, "opció desconeguda: --tra\\tma");
    row("a newline in a file name", {"a.png", "b\n.png"}, "SORTIDA: sobra l'argument «b\\n.png»");
    row("a terminal escape in the extension", {"f.\x1b[2Jpng"}, "SORTIDA: «f.\\e[2Jpng» no acaba en .png, .svg ni .pdf");
    row("scale over 100 megapixels", {"--mida", "5000x5000", "--escala", "4", "f.png"},
        "--escala: la figura faria 20000x20000 píxels; el màxim és 100 megapíxels i 32767 per costat");
    // The scene alone fits: 2040·16 = 32640 is under 32767. The caption adds 48 pixels, and (2040
    // + 48)·16 = 33408 is over. The product 2992·33408 stays just below 100 million, so the row
    // tests the side limit and not the area.
    row("caption taking the figure past the side limit",
        {"--mida", "187x2040", "--lent-x", "100", "--objecte-x", "50", "--escala", "16", "--llegenda", "f.png"},
        "--escala: la figura faria 2992x33408 píxels; el màxim és 100 megapíxels i 32767 per costat");
    row("the convention given a value", {"--cartesia=1", "f.png"}, "--cartesia: aquesta opció no porta cap valor");
    row("the measures given a value", {"--mesures=si", "f.png"}, "--mesures: aquesta opció no porta cap valor");
    row("the measures given a value in the scene text", {"--escena", "mesures=1", "f.png"},
        "--escena: mesures: aquest camp no porta cap valor");
    row("the convention twice in the scene text", {"--escena", "cartesia&objecte-x=150&cartesia", "f.png"},
        "--escena: cartesia: surt dues vegades");
    row("scale zero on a vector figure, checked as for a PNG", {"--escala", "0", "f.svg"},
        "--escala: «0» no és un nombre enter de l'1 al 16");
    row("folder that does not exist", {"no/hi/es/f.png"}, "SORTIDA: no es pot escriure a «%1/no/hi/es»: no existeix");
    row("a file as the folder", {"fitxer.txt/f.png"}, "SORTIDA: no es pot escriure a «%1/fitxer.txt»: no és una carpeta");
    row("a folder as the output", {"carpeta.png"}, "SORTIDA: «carpeta.png» és una carpeta");
  }
  // The folder gets a plain file and a folder with a figure's name, which the last rows run into.
  // Each refusal must give status 2, exactly one message on the error output, nothing on standard
  // output, and a folder with the same entries as before.
  void badInputIsRefusedWithoutAFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFile blocker(dir_.filePath("fitxer.txt"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(QDir(dir_.path()).mkdir("carpeta.png"));
    const QStringList before = Entries(dir_.path());

    const Run run = RunCommand(arguments, dir_.path());
    QCOMPARE(run.Status, 2);
    // The canonical path is used because the temporary folder may be reached through a link, while
    // the message shows the resolved path. Comparing the whole output also rules out any extra
    // line.
    QCOMPARE(run.Err, "vevuvi-figura: " + QString(message).replace("%1", QDir(dir_.path()).canonicalPath()) + "\n");
    QCOMPARE(run.Out, QString());
    QCOMPARE(Entries(dir_.path()), before);
  }

  // The umask is set here because the child process inherits it, and the permissions checked at
  // the end depend on it.
  void existingFileIsReplacedOnlyWhenAsked() {
    ::umask(022);
    const QString target = dir_.filePath("f.png");
    WriteText(target, "old");
    Run run = RunCommand({"f.png"}, dir_.path());
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Err, QString::fromUtf8("vevuvi-figura: SORTIDA: «f.png» ja existeix (amb --sobreescriu es substitueix)\n"));
    QCOMPARE(ReadText(target), QByteArray("old"));
    // Listing the folder shows that neither the refusal nor the later replacement leaves a
    // temporary file behind.
    QCOMPARE(Entries(dir_.path()), QStringList{"f.png"});

    run = RunCommand({"--sobreescriu", "f.png"}, dir_.path());
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Err, QString());
    QVERIFY(!QImage(target).isNull());
    QCOMPARE(Entries(dir_.path()), QStringList{"f.png"});
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0644u);  // as any new file under umask 022
  }

  // Writing through the link would overwrite the file it points to. The target must keep its text,
  // and the name in the folder must become a regular file holding the SVG.
  void symlinkIsReplacedNotFollowed() {
    const QString elsewhere = dir_.filePath("elsewhere.txt");
    WriteText(elsewhere, "keep");
    QVERIFY(QFile::link(elsewhere, dir_.filePath("f.svg")));
    QCOMPARE(RunCommand({"f.svg"}, dir_.path()).Status, 2);  // taken, even by a link
    QCOMPARE(RunCommand({"--sobreescriu", "f.svg"}, dir_.path()).Status, 0);
    QCOMPARE(ReadText(elsewhere), QByteArray("keep"));
    QVERIFY(!QFileInfo(dir_.filePath("f.svg")).isSymLink());
    QVERIFY(ReadText(dir_.filePath("f.svg")).contains("<svg"));
  }

  void outputNamesAreTakenLiterally() {
    // Spaces, quotes, a semicolon and $(...) are part of the name; nothing
    // runs from it, and a name starting with a dash follows "--".
    const QString name = "fig $(touch pwned); 'a' \"b\".pdf";
    QCOMPARE(RunCommand({name}, dir_.path()).Status, 0);
    QCOMPARE(RunCommand({"--", "-figura.png"}, dir_.path()).Status, 0);
    QStringList expected{name, "-figura.png"};
    // Both lists are sorted because the folder's listing has an order of its own.
    expected.sort();
    QStringList got = Entries(dir_.path());
    got.sort();
    QCOMPARE(got, expected);
    QVERIFY(ReadText(dir_.filePath(name)).startsWith("%PDF"));
  }

  void bothOptionFormsMeanTheSame() {
    QCOMPARE(RunCommand({"--objecte-x", "250", "--lent", "divergent", "--mida", "400x300", "a.png"}, dir_.path()).Status, 0);
    QCOMPARE(RunCommand({"--objecte-x=250", "--lent=divergent", "--mida=400x300", "b.png"}, dir_.path()).Status, 0);
    // This form also puts the output before the options, writes 250 with a decimal part after a
    // comma, and separates the size with a capital X.
    QCOMPARE(RunCommand({"c.png", "--objecte-x=250,0", "--lent=divergent", "--mida=400X300"}, dir_.path()).Status, 0);
    const QImage a(dir_.filePath("a.png"));
    QCOMPARE(a.size(), QSize(400, 300));
    QVERIFY(a == QImage(dir_.filePath("b.png")));
    QVERIFY(a == QImage(dir_.filePath("c.png")));
  }

  void helpAndVersion() {
    const Run help = RunCommand({"--help"}, dir_.path());
    QCOMPARE(help.Status, 0);
    QVERIFY(help.Err.isEmpty());
    QVERIFY(help.Out.startsWith(QString::fromUtf8("Ús: vevuvi-figura [OPCIONS] SORTIDA\n")));
    // Two blanks before and one after each name match the layout of an option's entry, so a
    // mention inside a sentence or a longer option with the same beginning does not count.
    for (const char* option : {"--lent", "--focal", "--lent-x", "--objecte-x", "--alcada", "--eix-y", "--trama",
                               "--sense-raigs", "--mesures", "--cartesia", "--mida", "--escala", "--llegenda",
                               "--sobreescriu", "--version"}) {
      QVERIFY2(help.Out.contains(QString("  ") + option + " "), option);
    }
    // Comparing with the long form's output is enough, as that was checked just above.
    QCOMPARE(RunCommand({"-h"}, dir_.path()).Out, help.Out);
    const Run version = RunCommand({"--version"}, dir_.path());
    QCOMPARE(version.Status, 0);
    QVERIFY(version.Out.startsWith("vevuvi-figura 0."));
    QVERIFY(Entries(dir_.path()).isEmpty());
  }

  // The help ends with the help text's worked examples, which its section on
  // figures and the manual page show too.
  void helpEndsWithTheWorkedExamples() {
    // Empty lines are dropped first, so that blank lines at the end do not count among the last
    // four.
    const QStringList lines = RunCommand({"--help"}, dir_.path()).Out.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(QString("the help has only %1 lines").arg(lines.size())));
    const QStringList examples = lines.mid(lines.size() - 4);
    QFile help(VEVUVI_HELP_TEXT);
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    const QString page = ManPage();
    for (int i = 0; i < 4; ++i) {
      // The files must be numbered in order, as in "exemple1." for the first. The extension is
      // read from the line itself, so an example may use any format.
      QVERIFY2(examples[i].startsWith("  vevuvi-figura ") && examples[i].endsWith(QString(" exemple%1.").arg(i + 1) +
                                                                                   QFileInfo(examples[i]).suffix()),
               qPrintable(examples[i]));
      QVERIFY2(text.contains(examples[i]), qPrintable(examples[i]));
      // The manual page writes each hyphen as \-, so the line is put in that form before the
      // search.
      QVERIFY2(page.contains(examples[i].trimmed().replace("-", "\\-")), qPrintable(examples[i]));
    }
  }

  // Every command line the help and the manual page give runs as a teacher
  // would type it into a shell, and writes its file; where it draws the
  // image (a solution, a captioned example), the image is inside the figure.
  void everyExampleRunsAndShowsItsImage_data() {
    QTest::addColumn<QString>("line");
    QStringList lines;
    // The help indents its command lines by two blanks, which tells them apart from the usage line
    // and running text.
    for (const QString& line : RunCommand({"--help"}, dir_.path()).Out.split('\n')) {
      if (line.startsWith("  vevuvi-figura ")) lines << line.trimmed();
    }
    bool example = false;
    // In the manual page an example stands between .nf and .fi, which switch line filling off and
    // on. Command names elsewhere in the text are passed over, and \- becomes a plain hyphen again
    // so that the line can be run.
    for (const QString& line : ManPage().split('\n')) {
      if (line == ".nf") example = true;
      else if (line == ".fi") example = false;
      else if (example && line.startsWith("vevuvi\\-figura ")) lines << QString(line).replace("\\-", "-");
    }
    // The help and the manual page share examples; without this the same command would run twice
    // under one row name.
    lines.removeDuplicates();
    // If the layout of either text changes, the patterns above could find nothing and the test
    // would pass without running a command. The lower limit prevents that.
    QVERIFY2(lines.size() >= 8, qPrintable(lines.join('\n')));
    for (const QString& line : lines) QTest::newRow(qPrintable(line)) << line;
  }
  void everyExampleRunsAndShowsItsImage() {
    QFETCH(QString, line);
    const QString rest = line.mid(QString("vevuvi-figura ").size());
    // The shell splits the line, quotes and all, as it would for the user.
    const Run words = RunTool("sh", {"-c", "set -- " + rest + "; printf '%s\\n' \"$@\""});
    const QStringList arguments = words.Out.split('\n', Qt::SkipEmptyParts);
    // Just one argument may end in a figure's extension; its name is needed to find the file
    // afterwards.
    const QStringList outputs = arguments.filter(QRegularExpression("\\.(png|svg|pdf)$"));
    QCOMPARE(outputs.size(), 1);

    const Run run = RunCommand(arguments, dir_.path());
    QVERIFY2(run.Status == 0 && run.Err.isEmpty(), qPrintable(run.Err));
    const QImage picture = Picture(dir_.filePath(outputs.first()));
    QVERIFY(!picture.isNull());

    // The same arguments are parsed in this process to learn the scene, which gives the expected
    // position of the image.
    const FigureRequest request = Parse(arguments);
    // An exercise hides its image on purpose, and an example without a caption makes no promise
    // about it; for those it is enough that they run and write a readable file.
    if (!request.ShowImage || !request.Legend) return;
    const auto image = ComputeImage(request.Scene, request.SceneSwitches.Lens);
    QVERIFY2(image, "the example has an image");
    const QRectF figure(0, 0, request.Size.width(), request.Size.height());
    QVERIFY2(figure.contains(image->ImageX, request.Scene.AxisY) && figure.contains(image->ImageX, image->ImageTopY),
             qPrintable(QString("the image at x = %1, its tip at y = %2").arg(image->ImageX).arg(image->ImageTopY)));
    // And the picture shows it: dark red halfway up its shaft.
    const int x = static_cast<int>(std::floor(image->ImageX));
    // Halfway between the axis and the tip only the shaft is expected, away from the arrow's head
    // and the axis line.
    const int y = static_cast<int>(std::floor((request.Scene.AxisY + image->ImageTopY) / 2));
    QVERIFY2(ColourDistance(picture, x, y, QColor(128, 0, 0)) < 60, "the image arrow is drawn");
  }

  // The worksheet: the exercise leaves out what the solution shows.
  void worksheetExerciseDiffersFromItsSolution() {
    QStringList sheet;
    for (const QString& line : RunCommand({"--help"}, dir_.path()).Out.split('\n')) {
      if (line.contains("exercici.png") || line.contains("solucio.png")) sheet << line;
    }
    // Exactly one line for the exercise and one for the solution; otherwise the comparison at the
    // end would have a file missing or replaced.
    QCOMPARE(sheet.size(), 2);
    for (const QString& line : sheet) {
      // The line is split at blanks and the command's name dropped. Quotes are not interpreted
      // here, so these two help lines have to stay free of them.
      QStringList words = line.simplified().split(' ');
      words.removeFirst();
      QCOMPARE(RunCommand(words, dir_.path()).Status, 0);
    }
    QVERIFY(QImage(dir_.filePath("exercici.png")) != QImage(dir_.filePath("solucio.png")));
  }

  // One loop over the three formats with the same options: --escala sets a
  // PNG's pixels and leaves a vector figure as it is, all three printing at
  // the same size.
  void scaleMakesOneLoopOverTheFormats() {
    const QStringList options{"--trama", "--llegenda", "--objecte-x", "250"};
    for (const char* extension : {"png", "svg", "pdf"}) {
      const Run scaled = RunCommand(options + QStringList{"--escala", "4", QString("escala4.") + extension}, dir_.path());
      QVERIFY2(scaled.Status == 0, qPrintable(scaled.Err));
      QCOMPARE(RunCommand(options + QStringList{QString("escala1.") + extension}, dir_.path()).Status, 0);
    }
    const QImage one(dir_.filePath("escala1.png")), four(dir_.filePath("escala4.png"));
    // A scale of 4 multiplies both sides by 4, caption included. The resolution grows by the same
    // factor, 4·96/0.0254 = 15118 dots a metre, so the printed size does not change.
    QCOMPARE(four.size(), one.size() * 4);
    QCOMPARE(four.dotsPerMeterX(), static_cast<int>(std::lround(4 * 96 / 0.0254)));
    // For the SVG even the bytes must agree. The PDFs are compared as drawn pages, which leaves
    // room for differences in the file that do not show.
    QCOMPARE(ReadText(dir_.filePath("escala4.svg")), ReadText(dir_.filePath("escala1.svg")));
    QVERIFY(Picture(dir_.filePath("escala4.pdf")) == Picture(dir_.filePath("escala1.pdf")));
    // The PDF's page is the PNG's printed size: its pixels at its resolution.
    const Run info = RunTool("pdfinfo", {dir_.filePath("escala4.pdf")});
    // pdfinfo gives the page in points, 72 to an inch.
    const auto page = QRegularExpression(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)").match(info.Out);
    QVERIFY2(page.hasMatch(), qPrintable(info.Out));
    const double inchesWide = four.width() / (four.dotsPerMeterX() * 0.0254);
    // For a width of 563 the PNG has 2252 pixels at 384 an inch, 5.865 inches, and the page should
    // have about 422 points, the same 5.865 inches. The tolerance of 0.01 inch is about one scene
    // pixel.
    QVERIFY2(std::abs(page.captured(1).toDouble() / 72 - inchesWide) < 0.01,
             qPrintable(page.captured(0) + QString(", PNG %1 in").arg(inchesWide)));
  }

  // Under a desktop's Catalan locale, whose C library writes a decimal
  // comma, the caption's numbers and the scene's are read and written as
  // anywhere else.
  void commaLocaleChangesNoNumber() {
    // The locale goes into the child's environment only; the test's own process keeps the one it
    // has.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "ca_ES.UTF-8");
    // locale -a lists the name as ca_ES.utf8, the C library's own spelling of what LC_ALL calls
    // ca_ES.UTF-8. If it is not installed, a copy is built in the test folder and LOCPATH points
    // the child to it.
    if (!RunTool("locale", {"-a"}).Out.contains("ca_ES.utf8")) {
      const QString folder = dir_.filePath("locales");
      QVERIFY(QDir(dir_.path()).mkdir("locales"));
      RunTool("localedef", {"-i", "ca_ES", "-f", "UTF-8", folder + "/ca_ES.UTF-8"});
      // The folder is looked for instead of checking the exit status, because what counts is
      // whether a locale came out.
      if (!QFileInfo::exists(folder + "/ca_ES.UTF-8")) QSKIP("no Catalan locale is installed or can be built here");
      environment.insert("LOCPATH", folder);
    }
    const auto catalan = [&](QProcess& process) { process.setProcessEnvironment(environment); };
    const Run run = RunCommand({"--objecte-x", "150.5", "--alcada=37,5", "--llegenda", "f.svg"}, dir_.path(), catalan);
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QByteArray svg = ReadText(dir_.filePath("f.svg"));
    // One input uses a point and the other a comma, and both must be read in full. u = 300 − 150.5
    // = 149.5 and v = 149.5·100/49.5 = 302.02, so A = −302.02/149.5 = −2.02. A number cut at its
    // separator would change these values.
    QVERIFY2(svg.contains("f = 100 px; u = 149,5 px, v = 302,02 px, A = -2,02;"), svg.constData());
    const Run refused = RunCommand({"--objecte-x", "299.5", "g.svg"}, dir_.path(), catalan);
    QCOMPARE(refused.Err, QString::fromUtf8("vevuvi-figura: --objecte-x: l'objecte (x = 299,5) ha de quedar més d'un "
                                            "píxel a l'esquerra de la lent (x = 300)\n"));
  }

  // A caption under a desktop's comma locale reads word for word as under C.
  void captionReadsTheSameUnderACommaLocale_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fractional object")
        << QStringList{"--objecte-x", "150.5", "--alcada", "37.5"} << false
        << QStringList{"Lent convergent, f = 100 px", "u = 149,5 px, v = 302,02 px, A = -2,02",
                       "Imatge real, invertida, més gran que l'objecte"};
    QTest::newRow("diverging lens, a third")
        << QStringList{"--lent", "divergent"} << false
        << QStringList{"Lent divergent, f = 100 px", "u = 200 px, v = -66,67 px, A = 0,33",
                       "Imatge virtual, dreta, més petita que l'objecte"};
    // u = 300 + 9999700 = 10000000 and v is about 100, so A is about −0.00001. Two decimals would
    // show it as 0, so the caption must use an exponent, also written with a comma.
    QTest::newRow("tiny magnification with an exponent")
        << QStringList{"--objecte-x", "-9999700"} << false
        << QStringList{"Lent convergent, f = 100 px", "u = 10000000 px, v = 100 px, A = -1,000e-05",
                       "Imatge real, invertida, més petita que l'objecte"};
    // An exercise's caption stops at the given data, f and u, so two lines are expected and not
    // three.
    QTest::newRow("exercise, fractional focal length")
        << QStringList{"--focal", "62.25"} << true << QStringList{"Lent convergent, f = 62,25 px", "u = 200 px"};
  }
  void captionReadsTheSameUnderACommaLocale() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, exercise);
    QFETCH(QStringList, lines);
    const FigureRequest request = Parse(arguments + QStringList{"f.png"});
    // A lambda, because the caption is built twice from one request: under the comma locale and
    // again under the C locale.
    const auto caption = [&] {
      QStringList got;
      for (const std::string& line : exercise ? ExerciseLegendLines(request.Scene, request.SceneSwitches.Lens)
                                              : LegendLines(request.Scene, request.SceneSwitches.Lens)) {
        got << QString::fromStdString(line);
      }
      return got;
    };
    if (!test::UseCommaLocale()) QSKIP("no locale with a decimal comma is installed or can be built here");
    const QStringList underComma = caption();
    // The C locale comes back before the first comparison. A failed QCOMPARE leaves the method at
    // once, and the tests after it would otherwise run under the comma locale.
    test::UseCLocale();
    QCOMPARE(underComma, lines);
    QCOMPARE(caption(), lines);
  }

  // The caption says what is true of the image the figure draws.
  void captionSaysWhatIsTrue_data() {
    QTest::addColumn<double>("lensX");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("focal");
    QTest::addColumn<QStringList>("lines");
    // With f enormous the lens barely bends the rays: v = 200·f/(200 − f) is about −200, so the
    // image falls on the object and A = 1. The words must then say "same size" and not "larger" or
    // "smaller".
    QTest::newRow("focal length 1e20: virtual, upright, A = 1")
        << 300.0 << 50.0 << 1e20
        << QStringList{"u = 200 px, v = -200 px, A = 1", "Imatge virtual, dreta, de la mateixa mida"};
    // With no height there is neither upright nor inverted, although A = −1; the caption has to
    // say that the image has no height either.
    QTest::newRow("object of no height: an image of no height")
        << 300.0 << 0.0 << 100.0
        << QStringList{"u = 200 px, v = 200 px, A = -1", "Imatge real, sense alçada, com l'objecte"};
    QTest::newRow("lens ten million pixels away: a tiny inverted image")
        << 1e7 << 50.0 << 100.0
        << QStringList{"u = 9999900 px, v = 100 px, A = -1,000e-05",
                       "Imatge real, invertida, més petita que l'objecte"};
    QTest::newRow("object a billion pixels tall: too tall, not too far")
        << 300.0 << 1e9 << 100.0
        << QStringList{"u = 200 px", "La imatge queda fora de la figura: seria massa alta per dibuixar-la"};
  }
  // The scene is filled in directly instead of parsed, because the command refuses a lens outside
  // the figure, such as the one at 1e7. Fields not set here keep the scene's defaults, with the
  // object at x = 100.
  void captionSaysWhatIsTrue() {
    QFETCH(double, lensX);
    QFETCH(double, height);
    QFETCH(double, focal);
    QFETCH(QStringList, lines);
    SceneState scene;
    scene.LensX = lensX;
    scene.ObjectHeight = height;
    scene.FocalLength = focal;
    QStringList got;
    for (const std::string& line : LegendLines(scene, LensType::Convergent)) got << QString::fromStdString(line);
    // The first line, with the lens and its focal length, is left out of the comparison.
    QCOMPARE(got.mid(1), lines);
  }

  // An exercise: the same figure without the image, its label and the rays.
  void exerciseFigureLeavesTheImageOut_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("start-up, real image") << QStringList{};
    QTest::newRow("virtual image with its construction lines") << QStringList{"--objecte-x", "250", "--trama"};
    QTest::newRow("diverging lens") << QStringList{"--lent", "divergent"};
    // u = 170 gives v = 170·100/70 = 242.9, so the image stands at x = 542.9, some 20 pixels from
    // the right edge, where its label has little room.
    QTest::newRow("image label at the right edge") << QStringList{"--objecte-x", "130"};
  }
  // The exercise is compared with the figure without rays and not with the full one, so that the
  // image and its construction lines are the only differences to explain.
  void exerciseFigureLeavesTheImageOut() {
    QFETCH(QStringList, arguments);
    QCOMPARE(RunCommand(arguments + QStringList{"--sense-imatge", "exercici.png"}, dir_.path()).Status, 0);
    QCOMPARE(RunCommand(arguments + QStringList{"--sense-raigs", "raigs.png"}, dir_.path()).Status, 0);
    const QImage exercise = Picture(dir_.filePath("exercici.png"));
    const QImage withImage = Picture(dir_.filePath("raigs.png"));
    QCOMPARE(exercise.size(), withImage.size());
    const QRgb red = QColor(128, 0, 0).rgb(), green = QColor(0, 128, 0).rgb();
    int imagePixels = 0;
    for (int y = 0; y < exercise.height(); ++y) {
      for (int x = 0; x < exercise.width(); ++x) {
        // Both figures have the same size, checked above, so one pair of coordinates serves both.
        const QRgb e = exercise.pixel(x, y), w = withImage.pixel(x, y);
        QVERIFY2(e != red && e != green, qPrintable(QString("image or ray pixel at %1,%2").arg(x).arg(y)));
        if (w == red) ++imagePixels;
        // Where they differ, the other figure shows the image: dark red, or
        // its label's softened edge, red over what lies below; or the
        // virtual image's construction lines, which stay without the rays.
        const bool imageInk = (qRed(w) > qGreen(w) && qGreen(w) == qBlue(w)) || w == green;
        // Dark red blended over a neutral colour lowers green and blue equally: halfway to white
        // gives about (192, 128, 128). So red above green, with green equal to blue, is taken as
        // the label's soft edge, and any other difference fails.
        QVERIFY2(e == w || imageInk,
                 qPrintable(QString("the scene differs at %1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY(imagePixels > 0);  // the same scene does have an image to leave out

    // Its caption gives the data and keeps the answer.
    QCOMPARE(RunCommand(arguments + QStringList{"--sense-imatge", "--llegenda", "e.svg"}, dir_.path()).Status, 0);
    // "u = " shows that there is a caption at all. "v = " would give away the answer, and "Imatge"
    // would come from the caption or from the image's label.
    const QByteArray svg = ReadText(dir_.filePath("e.svg"));
    QVERIFY2(svg.contains("u = ") && !svg.contains("v = ") && !svg.contains("Imatge"), svg.constData());
  }

  // A scene text, bare or as a link, draws what the same options draw, and
  // the options given beside it win.
  void sceneTextDrawsTheSameFigure_data() {
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("every field")
        << QStringList{"--escena", "lent=divergent&focal=80&lent-x=320&objecte-x=120&alcada=-40&eix-y=160&trama&sense-raigs"}
        << QStringList{"--lent", "divergent", "--focal", "80", "--lent-x", "320", "--objecte-x", "120", "--alcada", "-40",
                       "--eix-y", "160", "--trama", "--sense-raigs"};
    QTest::newRow("a page link")
        << QStringList{"--escena=file:///home/mestra/vevuvi.html#objecte-x=250&trama"}
        << QStringList{"--objecte-x", "250", "--trama"};
    QTest::newRow("options win over the text")
        << QStringList{"--escena", "objecte-x=120&alcada=30", "--objecte-x", "150"}
        << QStringList{"--objecte-x", "150", "--alcada", "30"};
    // Alone, objecte-x=350 would be refused with the lens at 300. The row passes only if the
    // bounds are checked after the options have been merged into the scene text.
    QTest::newRow("an option moves the lens the text left in the way")
        << QStringList{"--escena", "objecte-x=350", "--lent-x", "400"}
        << QStringList{"--objecte-x", "350", "--lent-x", "400"};
  }
  void sceneTextDrawsTheSameFigure() {
    QFETCH(QStringList, text);
    QFETCH(QStringList, options);
    const Run fromText = RunCommand(text + QStringList{"text.png"}, dir_.path());
    QVERIFY2(fromText.Status == 0, qPrintable(fromText.Err));
    QCOMPARE(RunCommand(options + QStringList{"options.png"}, dir_.path()).Status, 0);
    QVERIFY(QImage(dir_.filePath("text.png")) == QImage(dir_.filePath("options.png")));
    // If both forms were ignored, the two figures would be equal too, so the result must also
    // differ from the figure drawn without options.
    QVERIFY(QImage(dir_.filePath("text.png")) != Picture(DefaultFigure()));
  }

  // A write that fails part-way (here the file size limit, as a full disk
  // would) names the cause on one line, leaves no file, and leaves an old
  // file whole. The limit is inherited from the test, no root needed.
  void failedWriteKeepsTheOldFileWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "f.png";
    QTest::newRow("svg") << "f.svg";
    QTest::newRow("pdf") << "f.pdf";
  }
  // Passing the limit raises SIGXFSZ, which ends a process by default, and RunCommand would report
  // that as −1. Status 2 with a message therefore shows that the command outlives the failed write
  // and cleans up after it.
  void failedWriteKeepsTheOldFileWhole() {
    QFETCH(QString, name);
    WriteText(dir_.filePath(name), "old");
    const auto limitFileSize = [](QProcess& process) {
      // The modifier runs in the child just before the command starts, so the limit does not touch
      // the test's own files.
      process.setChildProcessModifier([] {
        const rlimit limit{512, 512};  // bytes: less than any figure
        ::setrlimit(RLIMIT_FSIZE, &limit);
      });
    };
    const Run run = RunCommand({"--sobreescriu", "--mida", "900x600", "--trama", name}, dir_.path(), limitFileSize);
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Err, QString::fromUtf8("vevuvi-figura: SORTIDA: no s'ha pogut escriure «%1»: el fitxer passaria "
                                        "de la mida màxima permesa\n").arg(name));
    // The old text must be whole and the folder hold nothing else, so a new figure may take the
    // old name only once it is completely written.
    QCOMPARE(ReadText(dir_.filePath(name)), QByteArray("old"));
    QCOMPARE(Entries(dir_.path()), QStringList{name});
  }

  // A really full disk, where the machine lets the test mount a small one
  // (as root); elsewhere the file size limit above stands for it.
  void fullDiskNamesTheCause() {
    const QString disk = dir_.filePath("disc");
    QVERIFY(QDir(dir_.path()).mkdir("disc"));
    if (RunTool("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", disk}).Status != 0) {
      QSKIP("a small tmpfs cannot be mounted here (needs root)");
    }
    // The destructor unmounts on every way out of the method, including a failed QCOMPARE, which
    // returns early. It runs before cleanup, which could not remove a folder that is still a mount
    // point.
    struct Unmount {
      QString path;
      ~Unmount() { RunTool("umount", {path}); }
    } unmount{disk};
    WriteText(disk + "/f.png", "old");
    // The folder the command runs in is the small disk itself, so a temporary file placed beside
    // the output meets the same lack of space.
    const Run run = RunCommand({"--sobreescriu", "--mida", "2000x2000", "--trama", "f.png"}, disk);
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Err, QString::fromUtf8("vevuvi-figura: SORTIDA: no s'ha pogut escriure «f.png»: no queda espai al "
                                        "disc\n"));
    QCOMPARE(ReadText(disk + "/f.png"), QByteArray("old"));
    QCOMPARE(Entries(disk), QStringList{"f.png"});
  }

  // The temporary name is short, so that a name of any legal length works.
  void namesUpToTheSystemsLimitAreWritten_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("248 bytes") << 248;
    QTest::newRow("255 bytes, the limit") << 255;
  }
  void namesUpToTheSystemsLimitAreWritten() {
    QFETCH(int, length);
    // Four characters are left for ".svg", so the whole name has the row's length; with ASCII
    // letters, characters and bytes are the same number.
    const QString name = QString(length - 4, QChar('a')) + ".svg";
    const Run run = RunCommand({name}, dir_.path());
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QCOMPARE(Entries(dir_.path()), QStringList{name});
    // Past the limit it is refused, in Catalan, with nothing left behind.
    const QString longer = QString(252, QChar('b')) + ".svg";
    // 252 letters and ".svg" make 256 bytes, one more than a file name may have.
    const Run refused = RunCommand({longer}, dir_.path());
    QCOMPARE(refused.Status, 2);
    QCOMPARE(refused.Err, QString::fromUtf8("vevuvi-figura: SORTIDA: no s'ha pogut escriure «%1»: el nom és massa "
                                            "llarg\n").arg(longer));
    QCOMPARE(Entries(dir_.path()), QStringList{name});
  }

  void helpAndVersionToAFullOutputFail_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("what");
    QTest::newRow("help") << "--help" << "l'ajuda";
    QTest::newRow("version") << "--version" << "la versió";
  }
  // /dev/full fails each write as a full disk does. Standard output is lost to it, but the error
  // output is still captured, so the message can be checked.
  void helpAndVersionToAFullOutputFail() {
    QFETCH(QString, option);
    QFETCH(QString, what);
    const Run run = RunCommand({option}, dir_.path(),
                               [](QProcess& process) { process.setStandardOutputFile("/dev/full"); });
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Err, QString::fromUtf8("vevuvi-figura: no s'ha pogut escriure %1 a la sortida estàndard: no queda "
                                        "espai al disc\n").arg(what));
  }

  // The replacement keeps the old file's permissions; a hard link to the old
  // file keeps the old content, as the manual page says.
  void overwriteKeepsTheModeAndBreaksHardLinks_data() {
    QTest::addColumn<uint>("mode");
    QTest::newRow("private") << 0600u;
    QTest::newRow("group readable") << 0640u;
    QTest::newRow("read-only") << 0444u;
  }
  // The hard link is made while the file holds "old", so both names share one file. Afterwards
  // copy.png must still read "old", which shows that the name was given a new file instead of the
  // old one being rewritten. The row with mode 0444 works because replacing a name needs write
  // permission on the folder and not on the file.
  void overwriteKeepsTheModeAndBreaksHardLinks() {
    QFETCH(uint, mode);
    ::umask(022);
    const QByteArray target = QFile::encodeName(dir_.filePath("f.png"));
    WriteText(dir_.filePath("f.png"), "old");
    QCOMPARE(::link(target.constData(), QFile::encodeName(dir_.filePath("copy.png")).constData()), 0);
    QCOMPARE(::chmod(target.constData(), mode), 0);
    const Run run = RunCommand({"--sobreescriu", "f.png"}, dir_.path());
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    struct stat status {};
    QCOMPARE(::stat(target.constData(), &status), 0);
    // The mask 07777 also takes in the set-user, set-group and sticky bits, so none of them may
    // appear along the way.
    QCOMPARE(status.st_mode & 07777, mode);
    QVERIFY(!QImage(dir_.filePath("f.png")).isNull());
    QCOMPARE(ReadText(dir_.filePath("copy.png")), QByteArray("old"));
  }

 private:
  // Gives any of the three formats as an RGB32 image, so results can be compared with ==. PDF and
  // SVG come out at one pixel per scene pixel, a PNG at the size it was written. A PNG that cannot
  // be read gives a null image, which callers check for.
  static QImage Picture(const QString& path) {
    if (!path.endsWith(".pdf") && !path.endsWith(".svg")) return QImage(path).convertToFormat(QImage::Format_RGB32);
    if (path.endsWith(".pdf")) {
      const QString prefix = path + "-page";
      // At 96 dots an inch a page pixel is a scene pixel. With -singlefile the result is named
      // prefix.png, with no page number added.
      const Run run = RunTool("pdftoppm", {"-r", "96", "-png", "-singlefile", path, prefix});
      if (run.Status != 0) qFatal("pdftoppm failed: %s", qPrintable(run.Err));
      QImage page(prefix + ".png");
      // The converted page is removed once loaded, so it does not turn up among the command's own
      // files.
      QFile::remove(prefix + ".png");
      return page.convertToFormat(QImage::Format_RGB32);
    }
    // An SVG, drawn by Qt's renderer at its own size.
    QSvgRenderer svg(path);
    // At its view box, one pixel a scene pixel.
    QImage image(svg.viewBoxF().size().toSize(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs a ground before the SVG is painted over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
  }
  static QString ManPage() {
    QFile man(VEVUVI_MAN_PAGE);
    if (!man.open(QIODevice::ReadOnly)) qFatal("cannot read %s", VEVUVI_MAN_PAGE);
    return QString::fromUtf8(man.readAll());
  }
  // Counts the pixels with a grey value below 100; the comparison adds 1 or 0.
  static int CountDark(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    }
    return dark;
  }
  // Draws the figure without options at most once per row. The check for an existing file is
  // needed because the command refuses to replace one unless asked, and cleanup removes it before
  // the next row.
  QString DefaultFigure() {
    const QString path = dir_.filePath("default.png");
    if (!QFileInfo::exists(path) && RunCommand({"default.png"}, dir_.path()).Status != 0) qFatal("no default figure");
    return path;
  }
  // Opening with WriteOnly empties a file that is already there, and the text is on disk when the
  // QFile goes out of scope, so a child process started afterwards sees it.
  static void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text);
  }
  // A file that cannot be read gives an empty array, the same as an empty file. Comparisons with
  // known text then fail, but a test that only looks for something absent has to make sure first
  // that the file was written.
  static QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Lives as long as the test object and is deleted with it; cleanup empties it between rows but
  // keeps the folder.
  QTemporaryDir dir_;
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc code has to be included here,
// after the class.
VEVUVI_OFFSCREEN_TEST_MAIN(FigureTest)
#include "figure_test.moc"
