/*
 * Draws lines, text and whole scenes through QtSurface into a QImage and judges the result by its
 * pixels. Some tests look at chosen pixels, rows or ink bounds; others draw the same thing a
 * second time through plain QPainter and want the two images equal to the last pixel. Render makes
 * the QtSurface picture in both cases, on a new surface that is cleared first, so one test's
 * colour or line style cannot reach the next. Sizes and drawing coordinates are logical pixels,
 * while the images read back are in device pixels, so checks at a ratio other than 1 scale what
 * they expect.
 */
#include "qtdraw/qt_surface.h"

#include <QLineF>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <random>

#include "qtdraw/qt_convert.h"
#include "render/draw_scene.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"
#include "support/plain_qpainter_surface.h"
#include "support/scene_builder.h"
#include "support/surface_picture.h"

using namespace vevuvi;
using vevuvi::test::SceneOf;

// Test tables keep their cells in QVariant, so a type used with addColumn and QFETCH needs this
// declaration. It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(vevuvi::SceneState)
Q_DECLARE_METATYPE(vevuvi::Switches)


namespace {

// Both ways of drawing get this same colour, or no two pictures could match. The ink helpers below
// also take it as the mark of an untouched pixel.
const QColor kBackground(255, 255, 255);

// Draws with `paint` on a fresh surface of `size` logical pixels.
template <class Paint>
QImage Render(Paint paint, QSize size = kClientSize, qreal ratio = 1) {
  QtSurface surface;
  // Set before anything is drawn, because the picture is cleared first and the checks then tell
  // ink from empty area by comparing with kBackground.
  surface.setSystemColours(kBackground, Qt::black);
  return test::SurfacePicture(surface, size, ratio, [&](QtSurface& s) {
    s.Clear();
    paint(s);
  });
}

// The reference picture. It must get the same scene, switches and ratio as the Render call it is
// compared with.
QImage RenderPlain(const SceneState& scene, const Switches& switches, qreal ratio) {
  return test::PlainPicture(scene, switches, ratio, kBackground);
}

using test::PictureDifference;

// The smallest rectangle holding every pixel that is not the background;
// empty when there is none.
QRect InkBox(const QImage& image) {
  // A default QRect is null, and uniting it with another rectangle gives that other one, so the
  // first ink pixel starts the box. Ink at (3, 5) and (7, 6) gives left 3, top 5, right 7 and
  // bottom 6: QRect's right and bottom are the last pixels inside, not the edge after them.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != kBackground) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Device rows of column `x` that hold `colour`.
QList<int> RowsOf(const QImage& image, int x, const QColor& colour) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    // The match is exact, so a blended pixel does not count. Rows come out in ascending order,
    // which lets callers read the extent of a line from the first and last entries.
    if (image.pixelColor(x, y) == colour) rows.append(y);
  }
  return rows;
}

// Whether every pixel is either the background or one of `colours`: no
// blended, blurred pixel anywhere.
bool OnlyCrispColours(const QImage& image, const QList<QColor>& colours) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != kBackground && !colours.contains(c)) return false;
    }
  }
  return true;
}

}  // namespace

// Qt Test runs the private slots as tests, and one with a `_data` twin once for each row that the
// twin adds. QVERIFY and QCOMPARE return from the slot when they fail, so later lines may rely on
// the checks before them.
class QtSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpSceneHasItsColoursInPlace() {
    SceneState scene;
    const QImage image = Render([&](QtSurface& s) { DrawScene(s, scene, Switches{}); });
    QCOMPARE(image.size(), kClientSize);
    QCOMPARE(image.pixelColor(50, 175), ToQColor(colours::Black));        // axis
    QCOMPARE(image.pixelColor(400, 172), ToQColor(colours::Black));       // focal mark
    QCOMPARE(image.pixelColor(300, 100), ToQColor(colours::DarkYellow));  // lens
    QCOMPARE(image.pixelColor(100, 150), ToQColor(colours::DarkBlue));    // object shaft
    // The ray leaves the object's tip, 50 above the axis at 175, and so runs along row 125 until
    // it meets the lens.
    QCOMPARE(image.pixelColor(200, 125), ToQColor(colours::DarkGreen));   // parallel ray
    // The object stands 200 left of the lens and the focal length is 100, so the image lies 100 *
    // 200 / (200 - 100) = 200 to the right, at x 500. It is inverted and just as tall, reaching
    // from 175 down to 225, and row 200 is half way along its shaft.
    QCOMPARE(image.pixelColor(500, 200), ToQColor(colours::DarkRed));     // image shaft
    // A spot the scene leaves empty: without it, a picture with too much drawn on it could still
    // pass.
    QCOMPARE(image.pixelColor(50, 100), kBackground);
  }

  void linesFarBeyondTheAreaAreClipped() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::Black);
      s.DrawLine(-1e7, 10, 1e7, 10);
      // 3e9 is beyond the range of a 32-bit int, which ends near 2.1e9, so the ends have to be
      // clipped before they become whole pixels. The line runs through points with x equal to y,
      // which is why (150, 150) and (300, 300) are looked at below.
      s.DrawLine(-3e9, -3e9, 3e9, 3e9);  // through the area diagonally
      s.DrawLine(1e8, 1e8, 2e8, -5e7);   // wholly outside
      // A line without length has no direction to work with. Here the call only has to return;
      // that such a line leaves ink is checked among the sloped lines.
      s.DrawLine(20, 20, 20, 20);        // a point
    });
    for (int x = 0; x < image.width(); ++x) QCOMPARE(image.pixelColor(x, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(150, 150), QColor(Qt::black));
    QCOMPARE(image.pixelColor(300, 300), QColor(Qt::black));
  }

  void colourArgumentLeavesTheCurrentColour() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkBlue);
      s.DrawLine(10, 10, 100, 10);
      s.DrawLine(10, 20, 100, 20, colours::DarkGreen);
      // Drawn without a colour of its own right after the green line: it would come out green if
      // the argument had replaced the current colour.
      s.DrawLine(10, 30, 100, 30);
    });
    QCOMPARE(image.pixelColor(50, 10), ToQColor(colours::DarkBlue));
    QCOMPARE(image.pixelColor(50, 20), ToQColor(colours::DarkGreen));
    QCOMPARE(image.pixelColor(50, 30), ToQColor(colours::DarkBlue));
  }

  void dottedStyleIsVisiblyDottedAndRegular() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkGreen);
      s.SetLineStyle(LineStyle::Dotted);
      s.DrawLine(10, 50, 310, 50);
      // Going back to solid on the same surface shows that the dots end with the style and do not
      // carry on into the next line.
      s.SetLineStyle(LineStyle::Solid);
      s.DrawLine(10, 60, 310, 60);
    });
    QList<int> dots;
    for (int x = 10; x < 300; ++x) {
      if (image.pixelColor(x, 50) == ToQColor(colours::DarkGreen)) dots.append(x);
    }
    // Also guards the loop after it, which would compare nothing and pass if there were fewer than
    // two dots. The 290 columns looked at, with one dot in three, hold about 97.
    QVERIFY(dots.size() > 50 && dots.size() < 200);  // about a third of the pixels
    for (int i = 1; i < dots.size(); ++i) QCOMPARE(dots[i] - dots[i - 1], 3);
    for (int x = 10; x < 300; ++x) QCOMPARE(image.pixelColor(x, 60), ToQColor(colours::DarkGreen));
  }

  void textCellStartsAtItsY() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkBlue);
      s.DrawText("Objecte", 100, 40);
    });
    const QRect ink = InkBox(image);
    // The y given is the top of the text cell, not the baseline: with a baseline at 40 the letters
    // would stand above that row. The few rows allowed leave room for the gap between the cell's
    // top and the tallest letter.
    QVERIFY2(ink.top() >= 40 && ink.top() <= 44, qPrintable(QString("top %1").arg(ink.top())));
    // One line of an 11-pixel font.
    QVERIFY2(ink.height() >= 7 && ink.height() <= 15, qPrintable(QString("height %1").arg(ink.height())));
    QVERIFY2(ink.left() >= 100 && ink.left() <= 102, qPrintable(QString("left %1").arg(ink.left())));
  }

  // The scene places labels by their cells: a label fitted inside an area by
  // its cell must be drawn there whole, its last glyph's ink included.
  void textCellsHoldTheirInk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    for (const char* text : {texts::Focus, texts::Lens, texts::Object, texts::Image, texts::VirtualImage,
                             texts::HoverHint}) {
      // Six labels at three ratios make 18 rows. 1.5 matters because cell edges can then fall
      // between device pixels.
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("%s at %gx", text, ratio) << QString::fromUtf8(text) << ratio;
      }
    }
  }
  void textCellsHoldTheirInk() {
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    const QByteArray utf8 = text.toUtf8();
    constexpr double kAt = 10;  // client pixels from the area's corner
    Extent cell{};
    const QImage image = Render([&](QtSurface& s) {
      // Measured on the surface that draws the label and at the ratio under test, then kept
      // outside the callback for the checks that follow.
      cell = s.TextExtent(utf8.constData());
      s.DrawText(utf8.constData(), kAt, kAt);
    }, {400, 40}, ratio);
    const QRect ink = InkBox(image);
    QVERIFY2(!ink.isEmpty(), "no ink at all");
    // The extent is in logical pixels and the ink in device pixels, so the cell is scaled up: at
    // 1.5x a cell placed at 10 starts at device pixel 15.
    const QRectF cellPixels(kAt * ratio, kAt * ratio, cell.Width * ratio, cell.Height * ratio);
    const auto describe = [&] {
      return QString("ink %1,%2 to %3,%4 outside the cell %5,%6 to %7,%8 (device pixels)")
          .arg(ink.left()).arg(ink.top()).arg(ink.right() + 1).arg(ink.bottom() + 1)
          .arg(cellPixels.left()).arg(cellPixels.top()).arg(cellPixels.right()).arg(cellPixels.bottom());
    };
    // One is added to the right and bottom because QRect gives the last pixel inside. Ink whose
    // last column is 74 ends at edge 75, and that edge is what must not pass the cell's.
    QVERIFY2(ink.left() >= cellPixels.left() && ink.right() + 1 <= cellPixels.right() &&
                 ink.top() >= cellPixels.top() && ink.bottom() + 1 <= cellPixels.bottom(),
             qPrintable(describe()));
  }

  void textPartlyOffTheAreaShowsTheRest() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkRed);
      s.DrawText("Prem butó esquerra i arrossega", -30, -4);
      s.DrawText("Imatge", 1e7, 20);  // wholly outside: nothing, no failure
    });
    bool any = false;
    for (int x = 0; x < 100 && !any; ++x) {
      // Each look overwrites `any`, so both loops must stop at the first hit; otherwise a later
      // empty pixel would set it back to false.
      for (int y = 0; y < 10 && !any; ++y) any = image.pixelColor(x, y) != kBackground;
    }
    QVERIFY(any);
  }

  // Dots are squares of one line width at every scale, evenly spaced.
  void dottedLinesAreEvenSquareDots_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("1x") << qreal(1) << 1;
    // One logical pixel is 1.5 device pixels here, and the dot is expected to be rounded up to 2,
    // the same as at 2x.
    QTest::newRow("1.5x") << qreal(1.5) << 2;
    QTest::newRow("2x") << qreal(2) << 2;
  }
  void dottedLinesAreEvenSquareDots() {
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    const QColor green = ToQColor(colours::DarkGreen);
    const QImage image = Render(
        [](QtSurface& s) {
          s.SetLineStyle(LineStyle::Dotted);
          s.DrawLine(300, 125, 200, 175, colours::DarkGreen);  // the divergent extension
        },
        {400, 250}, ratio);
    // Points outside the image count as not green, so the ring around a dot at the edge can be
    // looked at without reading past the image.
    const auto green_at = [&](int x, int y) {
      return image.rect().contains(x, y) && image.pixelColor(x, y) == green;
    };
    QList<QPoint> corners;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (!green_at(x, y)) continue;
        if (green_at(x - 1, y) || green_at(x, y - 1)) continue;  // not a top-left corner
        corners << QPoint(x, y);
        // Covers the square and a ring one pixel wide around it. For a width of 2 that is 4 by 4
        // pixels: the inner 4 must be green and the other 12 must not, which also shows that no
        // two dots touch.
        for (int j = -1; j <= width; ++j) {
          for (int i = -1; i <= width; ++i) {
            const bool inside = i >= 0 && j >= 0 && i < width && j < width;
            QVERIFY2(green_at(x + i, y + j) == inside, "a dot is not a clean square");
          }
        }
      }
    }
    QVERIFY(corners.size() > 10);
    // The corners were found row by row, from the top. This line falls to the left, so in that
    // order x would go down; sorting by x makes neighbours in the list neighbours on the line.
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    for (int i = 1; i < corners.size(); ++i) {
      // A dot and its gap take three line widths. At width 2 that is 6, and steps of 5 to 7 pass,
      // because positions are rounded to whole device pixels.
      QVERIFY(std::abs(corners[i].x() - corners[i - 1].x() - 3 * width) <= 1);
    }
  }

  // The surface writes most pixels itself; it must give exactly what drawing
  // every call through plain QPainter gives. Named scenes, then random ones.
  void sameAsPlainQPainter_data() {
    QTest::addColumn<SceneState>("scene");
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<qreal>("ratio");
    const Switches usual{};
    const Switches everything{LensType::Convergent, true, true};
    const Switches diverging{LensType::Divergent, true, true};
    QTest::newRow("start-up") << SceneState{} << usual << qreal(1);
    QTest::newRow("start-up with the grid") << SceneState{} << everything << qreal(1);
    QTest::newRow("diverging lens, dotted extension") << SceneState{} << diverging << qreal(1);
    // The object is 50 from a lens of focal length 100, so the image distance is 100 * 50 / (50 -
    // 100) = -100: on the object's own side, at x 200, upright and twice as tall.
    QTest::newRow("object inside f, virtual image") << SceneOf({175, 300, 250, 50, 100}) << everything << qreal(1);
    QTest::newRow("object at 2f, image at 2f") << SceneOf({175, 300, 100, 50, 100}) << everything << qreal(1);
    QTest::newRow("object far away, image near the focus")
        << SceneOf({175, 300, 5, 50, 100}) << everything << qreal(1);
    QTest::newRow("inverted object") << SceneOf({175, 300, 100, -60, 100}) << everything << qreal(1);
    QTest::newRow("axis near the top, labels over it") << SceneOf({22, 300, 100, 50, 100}) << usual << qreal(1);
    QTest::newRow("fractional geometry") << SceneOf({175.25, 300.5, 100.75, 49.5, 100.25}) << diverging << qreal(1);
    QTest::newRow("hint at the right edge") << test::WithHint(SceneState{}, 410, 110) << usual << qreal(1);
    QTest::newRow("hint at the bottom edge") << test::WithHint(SceneState{}, 311, 310) << usual << qreal(1);
    QTest::newRow("hint left of and above the area") << test::WithHint(SceneState{}, -30, -4) << usual << qreal(1);
    QTest::newRow("start-up at 2x") << test::WithHint(SceneState{}, 311, 70) << everything << qreal(2);
    QTest::newRow("diverging lens at 1.5x") << SceneState{} << diverging << qreal(1.5);

    // The fixed seed gives the same scenes on each run of the same build, so a failing row can be
    // run again by its name. Adding or moving a draw inside the loop changes the scenes after it.
    std::mt19937 random(2024);
    // The gap is taken off the lens position to place the object, which keeps the object to the
    // left of the lens. Rounding to quarters can bring 1.01 down to 1, but no lower.
    std::uniform_real_distribution<double> axis(-50, 400), lens(0, 600), gap(1.01, 400), height(-200, 200),
        focal(0.25, 400), hint(-20, 600);
    std::bernoulli_distribution coin(0.5), quarter(0.25);
    // A quarter of the values on quarter pixels, where rounding meets its edges.
    const auto quantised = [&](double v) { return quarter(random) ? std::round(v * 4) / 4 : v; };
    for (int i = 1; i <= 200; ++i) {
      const Switches switches{coin(random) ? LensType::Convergent : LensType::Divergent, coin(random),
                              coin(random)};
      const double lensX = quantised(lens(random));
      SceneState scene = SceneOf({quantised(axis(random)), lensX, lensX - quantised(gap(random)),
                                  quantised(height(random)), quantised(focal(random))});
      if (coin(random)) scene = test::WithHint(scene, quantised(hint(random)), static_cast<std::int16_t>(hint(random)));
      QTest::newRow(qPrintable(QString("random scene %1").arg(i))) << scene << switches << qreal(1);
    }
    // Then at the ratios whose lines are two device pixels wide, where the
    // sloped lines are filled rectangles rather than the one-pixel walk.
    std::mt19937 scaled(2026);
    for (int i = 1; i <= 100; ++i) {
      // Odd rows are drawn at 1.5 and even ones at 2, fifty of each.
      const qreal ratio = i % 2 ? 1.5 : 2;
      const Switches switches{coin(scaled) ? LensType::Convergent : LensType::Divergent, true, coin(scaled)};
      const double lensX = std::round(lens(scaled) * 4) / 4;
      const SceneState scene = SceneOf({std::round(axis(scaled) * 4) / 4, lensX, lensX - gap(scaled),
                                        height(scaled), focal(scaled)});
      QTest::newRow(qPrintable(QString("random scene %1 at %2x").arg(i).arg(ratio))) << scene << switches << ratio;
    }
  }
  void sameAsPlainQPainter() {
    QFETCH(SceneState, scene);
    QFETCH(Switches, switches);
    QFETCH(qreal, ratio);
    const QImage fast = Render([&](QtSurface& s) { DrawScene(s, scene, switches); }, kClientSize, ratio);
    const QImage plain = RenderPlain(scene, switches, ratio);
    // Compares the whole images, so a single differing pixel fails the row; the message then tells
    // how they differ.
    QVERIFY2(fast == plain, qPrintable(PictureDifference(fast, plain)));
  }

  // Sloped lines of every kind the scene can make, alone, at each ratio: the
  // surface writes their pixels itself and must set the ones Qt's stroker sets.
  void slopedLinesSameAsPlainQPainter_data() {
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<qreal>("ratio");
    struct Sloped {
      const char* name;
      QLineF line;  // logical pixels, on an area of 120 x 90
    };
    const Sloped lines[] = {
        {"steep, fractional ends", {10.3, 2.7, 17.9, 85.2}},
        {"shallow, fractional ends", {1.25, 40.6, 118.4, 52.1}},
        {"45 degrees down-right on whole pixels", {20, 20, 50, 50}},
        {"45 degrees up-left on half pixels", {80.5, 70.5, 50.5, 40.5}},
        {"45 degrees down-left on quarter pixels", {60.25, 10.75, 30.25, 40.75}},
        {"an arrowhead stroke", {70, 30, 64, 36}},
        {"nearly flat", {5, 30, 115, 30.02}},
        {"nearly upright", {40, 3, 40.03, 87}},
        {"shorter than a pixel", {30.4, 30.6, 31.1, 31.3}},
        {"a point off the pixel grid", {33.3, 44.6, 33.3, 44.6}},
        {"cut at the left edge", {-40.3, 10.2, 60.7, 80.9}},
        {"cut at the right and bottom edges", {90.1, 50.2, 200.6, 140.4}},
        {"across the area, cut at both ends", {-30, -20, 150, 110}},
        {"ending on the right edge", {60, 20, 120, 50}},
        {"along the top edge", {0, 0, 120, 1.5}},
        {"from millions of pixels away", {-1e6, 30.3, 1e6, 60.7}},
    };
    for (const Sloped& l : lines) {
      // Sixteen lines at five ratios make 80 rows. The fractional ratios move the line ends onto
      // other parts of a pixel, where rounding can go either way.
      for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        QTest::newRow(qPrintable(QString("%1 at %2x").arg(l.name).arg(ratio))) << l.line << ratio;
      }
    }
  }
  void slopedLinesSameAsPlainQPainter() {
    QFETCH(QLineF, line);
    QFETCH(qreal, ratio);
    const QSize area(120, 90);
    // Takes the surface by its base class so that the very same calls go to both ways of drawing.
    const auto draw = [&](DrawingSurface& s) {
      s.Clear();
      s.DrawLine(line.x1(), line.y1(), line.x2(), line.y2(), colours::DarkRed);
    };
    const QImage fast = Render(draw, area, ratio);
    // The size comes from the first picture because 90 * 1.25 is 112.5 and the rounding should not
    // be repeated here. QImages of different formats compare as unequal, so this format must stay
    // the one Render's picture has.
    QImage plain(fast.size(), QImage::Format_RGB32);
    test::PlainQPainterSurface surface(plain, ratio, kBackground, Qt::black);
    draw(surface);
    // Ends the painting on `plain` before the image is read.
    surface.end();
    // Two empty pictures would be equal, so the line must first be shown to leave ink.
    QVERIFY2(InkBox(fast).isValid(), "the line draws nothing");
    QVERIFY2(fast == plain, qPrintable(PictureDifference(fast, plain)));
  }

  // Scenes that dragging can reach, whose rays and images end millions of
  // pixels away: they draw like any other, with the axis in its place, and
  // both ways of drawing agree.
  void extremeGeometryDrawsSafely_data() {
    QTest::addColumn<SceneState>("scene");
    QTest::addColumn<int>("lens");
    struct Extreme { const char* name; SceneState scene; };
    // In the first row the object is 100.001 from a lens of focal length 100, so the image lies
    // 100 * 100.001 / 0.001, about 1e7 pixels, away. It is magnified 100,000 times, which is why
    // the height is only 0.0001: the image is then about 10 tall. The second row puts the object
    // just inside the focal length and sends the image as far the other way.
    const Extreme extremes[] = {
        {"image 1e7 pixels to the right", SceneOf({175, 300, 199.999, 0.0001, 100})},
        {"virtual image 1e7 pixels to the left", SceneOf({175, 300, 200.001, 0.0001, 100})},
        {"focal length just above 1, tall object", SceneOf({175, 300, 100, 1e6, 1.0000001})},
        {"object 1 pixel from the lens", SceneOf({175, 300, 298.9999999, 50, 100})},
        {"height of 1e6", SceneOf({175, 300, 100, 1e6, 100})},
        {"inverted height of 1e6", SceneOf({175, 300, 100, -1e6, 100})},
        {"axis far above", SceneOf({-1e7, 300, 100, 50, 100})},
        {"lens far to the right", SceneOf({175, 1e7, 100, 50, 3e6})},
        {"object far to the left", SceneOf({175, 300, -1e7, 1e6, 1.5})},
        // Scenes only a text or a link can set: rays whose ends lie
        // 1e150 pixels and more away, and ends 1e308 pixels apart.
        {"lens 1e157 pixels right, object 1e150 left", SceneOf({175, 1e157, -1e150, 50, 100})},
        {"lens and object 1e308 pixels apart", SceneOf({175, 5e307, -5e307, 1e308, 100})},
    };
    for (const Extreme& e : extremes) {
      // The hint as far off as its fields reach, too.
      const SceneState scene = test::WithHint(e.scene, 1e7, -32768);
      // The lens type travels as an int, which a table column takes without a metatype
      // declaration, and is cast back in the test.
      QTest::newRow(qPrintable(QString("%1, converging").arg(e.name))) << scene << int(LensType::Convergent);
      QTest::newRow(qPrintable(QString("%1, diverging").arg(e.name))) << scene << int(LensType::Divergent);
    }
  }
  void extremeGeometryDrawsSafely() {
    QFETCH(SceneState, scene);
    QFETCH(int, lens);
    const Switches switches{LensType(lens), true, true};
    const QImage fast = Render([&](QtSurface& s) { DrawScene(s, scene, switches); });
    const QImage plain = RenderPlain(scene, switches, 1);
    QVERIFY2(fast == plain, qPrintable(PictureDifference(fast, plain)));
    // Comparing the two pictures would not notice a fault they share, so the axis is also looked
    // for directly. One scene has its axis at -1e7, outside the picture, and has no such row to
    // look at.
    if (scene.AxisY > 0 && scene.AxisY < kClientSize.height()) {
      QCOMPARE(fast.pixelColor(12, int(scene.AxisY)), ToQColor(colours::Black));
    }
    // The remainder keeps the row inside the picture whatever height kClientSize has.
    QCOMPARE(fast.pixelColor(25, 400 % kClientSize.height()), ToQColor(colours::Grey));  // the grid is there
  }

  // A one-pixel line is one logical pixel, made of whole device pixels.
  void scaledLinesAreWholeDevicePixels_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("rows");
    QTest::newRow("1x: one device row") << qreal(1) << 1;
    QTest::newRow("1.5x: two device rows") << qreal(1.5) << 2;
    QTest::newRow("2x: two device rows") << qreal(2) << 2;
    QTest::newRow("3x: three device rows") << qreal(3) << 3;
  }
  void scaledLinesAreWholeDevicePixels() {
    QFETCH(qreal, ratio);
    QFETCH(int, rows);
    SceneState scene;
    const QImage image = Render([&](QtSurface& s) { DrawScene(s, scene, Switches{LensType::Convergent, true, true}); },
                                kClientSize, ratio);
    // A size that does not scale to whole pixels is rounded up, so that the image covers the whole
    // area.
    QCOMPARE(image.width(), int(std::ceil(kClientSize.width() * ratio)));
    // The axis at a column with nothing else on it.
    const QList<int> axisRows = RowsOf(image, int(30 * ratio + 1), ToQColor(colours::Black));
    QCOMPARE(axisRows.size(), rows);
    // With the count already right, this shows that the rows touch: two rows must be exactly 1
    // apart. The check before it also keeps first() and last() off an empty list.
    QCOMPARE(axisRows.last() - axisRows.first(), rows - 1);
    // At 1.5x the axis belongs at 262.5, so row 262 or 263 will do.
    QVERIFY(std::abs(axisRows.first() - 175 * ratio) <= 1);
    // No blended pixels from the lines (text is antialiased, so leave it out).
    const QImage below = image.copy(0, int(40 * ratio), image.width(), image.height() - int(40 * ratio));
    // Any colour outside this list counts as blended, so a new line colour in the scene has to be
    // added here.
    QVERIFY(OnlyCrispColours(below, {ToQColor(colours::Black), ToQColor(colours::Grey), ToQColor(colours::DarkBlue),
                                     ToQColor(colours::DarkGreen), ToQColor(colours::DarkRed),
                                     ToQColor(colours::DarkYellow)}));
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(QtSurfaceTest)
#include "qt_surface_test.moc"
