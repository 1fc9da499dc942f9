#include "app/qt_surface.h"

#include <QTest>
#include <random>

#include "render/draw_scene.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

const QColor kBackground(255, 255, 255);

QColor Rgb(Colour c) { return QColor(c.R, c.G, c.B); }

// Draws with `paint` on a fresh surface of `size` logical pixels.
template <class Paint>
QImage Render(Paint paint, QSize size = {563, 316}, qreal ratio = 1,
              QtSurface::Mode mode = QtSurface::Mode::Fast) {
  QtSurface surface(mode);
  surface.SetSystemColours(kBackground, Qt::black);
  surface.Begin(size, ratio);
  surface.Clear();
  paint(surface);
  surface.End();
  return surface.Image();
}

// The scene drawn by the fast path and by plain QPainter calls.
std::pair<QImage, QImage> BothWays(const SceneState& scene, const Switches& switches) {
  SceneState fast = scene, plain = scene;
  return {Render([&](QtSurface& s) { DrawScene(s, fast, switches); }),
          Render([&](QtSurface& s) { DrawScene(s, plain, switches); }, {563, 316}, 1, QtSurface::Mode::Plain)};
}

SceneState Geometry(double axisY, double lensX, double objectX, double height, double focal) {
  SceneState scene;
  scene.AxisY = axisY;
  scene.LensX = lensX;
  scene.ObjectX = objectX;
  scene.ObjectHeight = height;
  scene.FocalLength = focal;
  return scene;
}

// Device rows of column `x` that hold `colour`.
QList<int> RowsOf(const QImage& image, int x, const QColor& colour) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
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

class QtSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpSceneHasItsColoursInPlace() {
    SceneState scene;
    const QImage image = Render([&](QtSurface& s) { DrawScene(s, scene, Switches{}); });
    QCOMPARE(image.size(), QSize(563, 316));
    QCOMPARE(image.pixelColor(50, 175), Rgb(colours::Black));        // axis
    QCOMPARE(image.pixelColor(400, 172), Rgb(colours::Black));       // focal mark
    QCOMPARE(image.pixelColor(300, 100), Rgb(colours::DarkYellow));  // lens
    QCOMPARE(image.pixelColor(100, 150), Rgb(colours::DarkBlue));    // object shaft
    QCOMPARE(image.pixelColor(200, 125), Rgb(colours::DarkGreen));   // parallel ray
    QCOMPARE(image.pixelColor(500, 200), Rgb(colours::DarkRed));     // image shaft
    QCOMPARE(image.pixelColor(50, 100), kBackground);
  }

  void linesFarBeyondTheAreaAreClipped() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::Black);
      s.DrawLine(-1e7, 10, 1e7, 10);
      s.DrawLine(-3e9, -3e9, 3e9, 3e9);  // through the area diagonally
      s.DrawLine(1e8, 1e8, 2e8, -5e7);   // wholly outside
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
      s.DrawLine(10, 30, 100, 30);
    });
    QCOMPARE(image.pixelColor(50, 10), Rgb(colours::DarkBlue));
    QCOMPARE(image.pixelColor(50, 20), Rgb(colours::DarkGreen));
    QCOMPARE(image.pixelColor(50, 30), Rgb(colours::DarkBlue));
  }

  void dottedStyleIsVisiblyDottedAndRegular() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkGreen);
      s.SetLineStyle(LineStyle::Dotted);
      s.DrawLine(10, 50, 310, 50);
      s.SetLineStyle(LineStyle::Solid);
      s.DrawLine(10, 60, 310, 60);
    });
    QList<int> dots;
    for (int x = 10; x < 300; ++x) {
      if (image.pixelColor(x, 50) == Rgb(colours::DarkGreen)) dots.append(x);
    }
    QVERIFY(dots.size() > 50 && dots.size() < 200);  // about a third of the pixels
    for (int i = 1; i < dots.size(); ++i) QCOMPARE(dots[i] - dots[i - 1], 3);
    for (int x = 10; x < 300; ++x) QCOMPARE(image.pixelColor(x, 60), Rgb(colours::DarkGreen));
  }

  void textCellStartsAtItsY() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkBlue);
      s.DrawText("Objecte", 100, 40);
    });
    int top = image.height(), left = image.width(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != kBackground) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
        }
      }
    }
    QVERIFY2(top >= 40 && top <= 44, qPrintable(QString("top %1").arg(top)));
    QVERIFY(bottom - top >= 6 && bottom - top <= 14);  // one line of an 11-pixel font
    QVERIFY(left >= 100 && left <= 102);
  }

  void textPartlyOffTheAreaShowsTheRest() {
    const QImage image = Render([](QtSurface& s) {
      s.SetColour(colours::DarkRed);
      s.DrawText("Prem butó esquerra i arrossega", -30, -4);
      s.DrawText("Imatge", 1e7, 20);  // wholly outside: nothing, no failure
    });
    bool any = false;
    for (int x = 0; x < 100 && !any; ++x) {
      for (int y = 0; y < 10 && !any; ++y) any = image.pixelColor(x, y) != kBackground;
    }
    QVERIFY(any);
  }

  // Dots are squares of one line width at every scale, evenly spaced.
  void dottedLinesAreEvenSquareDots_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("1x") << qreal(1) << 1;
    QTest::newRow("1.5x") << qreal(1.5) << 2;
    QTest::newRow("2x") << qreal(2) << 2;
  }
  void dottedLinesAreEvenSquareDots() {
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    const QColor green = Rgb(colours::DarkGreen);
    const QImage image = Render(
        [](QtSurface& s) {
          s.SetLineStyle(LineStyle::Dotted);
          s.DrawLine(300, 125, 200, 175, colours::DarkGreen);  // the divergent extension
        },
        {400, 250}, ratio);
    const auto green_at = [&](int x, int y) {
      return image.rect().contains(x, y) && image.pixelColor(x, y) == green;
    };
    QList<QPoint> corners;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (!green_at(x, y)) continue;
        if (green_at(x - 1, y) || green_at(x, y - 1)) continue;  // not a top-left corner
        corners << QPoint(x, y);
        for (int j = -1; j <= width; ++j) {
          for (int i = -1; i <= width; ++i) {
            const bool inside = i >= 0 && j >= 0 && i < width && j < width;
            QVERIFY2(green_at(x + i, y + j) == inside, "a dot is not a clean square");
          }
        }
      }
    }
    QVERIFY(corners.size() > 10);
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    for (int i = 1; i < corners.size(); ++i) {
      QVERIFY(std::abs(corners[i].x() - corners[i - 1].x() - 3 * width) <= 1);
    }
  }

  // The fast path writes pixels itself; it must give exactly what drawing
  // every call through QPainter gives.
  void fastPathMatchesPlainQPainter_data() {
    QTest::addColumn<int>("seed");
    for (int seed = 0; seed < 12; ++seed) QTest::newRow(qPrintable(QString("scenes %1").arg(seed))) << seed;
  }
  void fastPathMatchesPlainQPainter() {
    QFETCH(int, seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> axis(-50, 400), lens(0, 600), gap(1.01, 400), height(-200, 200),
        focal(0.25, 400), hint(-20, 600);
    std::bernoulli_distribution coin(0.5), quarter(0.25);
    const auto quantised = [&](double v) { return quarter(random) ? std::round(v * 4) / 4 : v; };
    for (int i = 0; i < 40; ++i) {
      Switches switches{coin(random) ? LensType::Convergent : LensType::Divergent, coin(random), coin(random)};
      SceneState scene;  // the first is the start-up scene
      if (seed > 0 || i > 0) {
        const double lensX = quantised(lens(random));
        scene = Geometry(quantised(axis(random)), lensX, lensX - quantised(gap(random)),
                         quantised(height(random)), quantised(focal(random)));
        scene.HintVisible = coin(random);
        scene.HintX = quantised(hint(random));
        scene.HintY = static_cast<std::int16_t>(hint(random));
      }
      const auto [fast, plain] = BothWays(scene, switches);
      if (fast != plain) {
        int differing = 0;
        QPoint first;
        for (int y = 0; y < fast.height(); ++y) {
          for (int x = 0; x < fast.width(); ++x) {
            if (fast.pixel(x, y) != plain.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
          }
        }
        QFAIL(qPrintable(QString("scene %1: %2 pixels differ, first at (%3, %4)")
                             .arg(i).arg(differing).arg(first.x()).arg(first.y())));
      }
    }
  }

  // Scenes that dragging can reach, whose rays and images end millions of
  // pixels away: they draw like any other, with the axis in its place, and
  // both ways of drawing agree.
  void extremeGeometryDrawsSafely_data() {
    QTest::addColumn<double>("axisY");
    QTest::addColumn<double>("lensX");
    QTest::addColumn<double>("objectX");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("focal");
    QTest::newRow("image 1e7 pixels to the right") << 175.0 << 300.0 << 199.999 << 0.0001 << 100.0;
    QTest::newRow("virtual image 1e7 pixels to the left") << 175.0 << 300.0 << 200.001 << 0.0001 << 100.0;
    QTest::newRow("focal length just above 1, tall object") << 175.0 << 300.0 << 100.0 << 1e6 << 1.0000001;
    QTest::newRow("object 1 pixel from the lens") << 175.0 << 300.0 << 298.9999999 << 50.0 << 100.0;
    QTest::newRow("height of 1e6") << 175.0 << 300.0 << 100.0 << 1e6 << 100.0;
    QTest::newRow("inverted height of 1e6") << 175.0 << 300.0 << 100.0 << -1e6 << 100.0;
    QTest::newRow("axis far above") << -1e7 << 300.0 << 100.0 << 50.0 << 100.0;
    QTest::newRow("lens far to the right") << 175.0 << 1e7 << 100.0 << 50.0 << 3e6;
    QTest::newRow("object far to the left") << 175.0 << 300.0 << -1e7 << 1e6 << 1.5;
  }
  void extremeGeometryDrawsSafely() {
    QFETCH(double, axisY);
    QFETCH(double, lensX);
    QFETCH(double, objectX);
    QFETCH(double, height);
    QFETCH(double, focal);
    for (const LensType lens : {LensType::Convergent, LensType::Divergent}) {
      SceneState scene = Geometry(axisY, lensX, objectX, height, focal);
      scene.HintVisible = true;
      scene.HintX = 1e7;
      scene.HintY = -32768;
      const auto [fast, plain] = BothWays(scene, Switches{lens, true, true});
      QCOMPARE(fast, plain);
      if (axisY > 0 && axisY < 316) QCOMPARE(fast.pixelColor(12, int(axisY)), Rgb(colours::Black));
      QCOMPARE(fast.pixelColor(25, 400 % 316), Rgb(colours::Grey));  // the grid is there
    }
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
                                {563, 316}, ratio);
    QCOMPARE(image.width(), int(std::ceil(563 * ratio)));
    // The axis at a column with nothing else on it.
    const QList<int> axisRows = RowsOf(image, int(30 * ratio + 1), Rgb(colours::Black));
    QCOMPARE(axisRows.size(), rows);
    QCOMPARE(axisRows.last() - axisRows.first(), rows - 1);
    QVERIFY(std::abs(axisRows.first() - 175 * ratio) <= 1);
    // No blended pixels from the lines (text is antialiased, so leave it out).
    const QImage below = image.copy(0, int(40 * ratio), image.width(), image.height() - int(40 * ratio));
    QVERIFY(OnlyCrispColours(below, {Rgb(colours::Black), Rgb(colours::Grey), Rgb(colours::DarkBlue),
                                     Rgb(colours::DarkGreen), Rgb(colours::DarkRed),
                                     Rgb(colours::DarkYellow)}));
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(QtSurfaceTest)
#include "qt_surface_test.moc"
