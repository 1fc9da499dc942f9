// Labels copied from Qt's own drawing must be Qt's pixels: at each ratio,
// over the colours a scene puts under them, at any fraction of a pixel, and
// frame after frame of a drag, where the copies are reused.
#include "qtdraw/label_stamps.h"

#include <QPainter>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <random>

#include "support/plain_qpainter_surface.h"
#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/qt_surface.h"
#include "render/draw_scene.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"
#include "support/surface_picture.h"

using namespace vevuvi;

Q_DECLARE_METATYPE(vevuvi::TextOffset)

namespace {

const QColor kBackground(255, 255, 255);
const char* const kTexts[] = {texts::Focus, texts::Lens, texts::Object, texts::Image, texts::VirtualImage,
                              texts::HoverHint};

QStaticText LaidOut(const char* text, const QFont& font) {
  QStaticText laid(QString::fromUtf8(text));
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font);
  return laid;
}

// Qt's own text on `image`, with the surface's painter settings.
void QtText(QImage& image, const QStaticText& laid, const QFont& font, const QColor& colour, QPointF at) {
  QPainter painter(&image);
  painter.setClipRect(image.rect());
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawStaticText(at, laid);
}

// What a scene puts under its labels: the background, grid lines, the axis
// and a lens; and for the hint anything at all.
QImage Underlay(QSize size, int colours) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  const QColor lines[] = {ToQColor(colours::Grey), ToQColor(colours::Black),
                          ToQColor(colours::DarkYellow)};
  for (int k = 0; k + 1 < colours && k < 3; ++k) {
    for (int x = 7 + 5 * k; x < size.width(); x += 16) painter.fillRect(x, 0, 1 + k, size.height(), lines[k]);
    painter.fillRect(0, 9 + 11 * k, size.width(), 1 + k, lines[k]);
  }
  // Past four colours, a fifth in every fifth column: under any text.
  if (colours > 4) {
    for (int x = 2; x < size.width(); x += 5) painter.fillRect(x, 0, 1, size.height(), QColor(20, 100, 30));
  }
  return image;
}

using test::PictureDifference;

// The scene through the program's surface, which is kept from frame to frame
// as the window keeps it.
QImage RenderFast(QtSurface& surface, const SceneState& scene, const Switches& switches, qreal ratio) {
  QImage image = test::SurfacePicture(surface, kClientSize, ratio,
                                      [&](QtSurface& s) { DrawScene(s, scene, switches); });
  image.setDevicePixelRatio(1);
  return image;
}

QImage RenderPlain(const SceneState& scene, const Switches& switches, qreal ratio) {
  return test::PlainPicture(scene, switches, ratio, kBackground);
}

}  // namespace

class LabelStampsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt keeps a text's position in 1/64 pixel, cut towards zero; a rounded
  // position would put a label one step off at every other fraction.
  void offsetIsQtsFixedPointCut_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<TextOffset>("offset");
    QTest::newRow("whole pixels") << QPointF(20, 7) << TextOffset{20, 7, 0, 0};
    QTest::newRow("half pixels") << QPointF(20.5, 7.5) << TextOffset{20, 7, 32, 32};
    QTest::newRow("just short of a step is the step below") << QPointF(1.0 / 64 - 1e-9, 3.999) << TextOffset{0, 3, 0, 63};
    QTest::newRow("a third of a pixel at 1.5x") << QPointF(100 + 1.0 / 3, 30) << TextOffset{100, 30, 21, 0};
    QTest::newRow("left of the area: cut towards zero") << QPointF(-0.3, -2.5) << TextOffset{-1, -3, 45, 32};
    QTest::newRow("just left of zero is the pixel before") << QPointF(-1.0 / 64, 0) << TextOffset{-1, 0, 63, 0};
    QTest::newRow("less than a step left of zero is zero") << QPointF(-1e-9, -0.01) << TextOffset{0, 0, 0, 0};
  }
  void offsetIsQtsFixedPointCut() {
    QFETCH(QPointF, at);
    QFETCH(TextOffset, offset);
    const TextOffset got = TextOffsetAt(at);
    QVERIFY2(got == offset, qPrintable(QString("(%1 + %2/64, %3 + %4/64)")
                                           .arg(got.pixelX)
                                           .arg(got.stepX)
                                           .arg(got.pixelY)
                                           .arg(got.stepY)));
  }

  // Each label at random fractions of a pixel over one to four colours: the
  // first draw at an offset is left to Qt, every later one is copied, and is
  // exactly what Qt draws there.
  void copiesAreQtsText_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << qreal(1);
    QTest::newRow("1.5x") << qreal(1.5);
    QTest::newRow("2x") << qreal(2);
  }
  void copiesAreQtsText() {
    QFETCH(qreal, ratio);
    const QFont font = WindowFont(ratio);
    const QColor inks[] = {ToQColor(colours::DarkRed), ToQColor(colours::DarkBlue), Qt::black};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> fraction(0, 1);
    std::uniform_int_distribution<int> colours(1, 4), ink(0, 2), whole(0, 40);
    LabelStamps stamps;
    for (int i = 0; i < 120; ++i) {
      const char* text = kTexts[i % std::size(kTexts)];
      const QStaticText laid = LaidOut(text, font);
      const QImage under = Underlay(QSize(int(420 * ratio), int(50 * ratio)), colours(random));
      const QColor colour = inks[ink(random)];
      const QPointF at(10 + whole(random) + fraction(random), 10 + fraction(random) * 10);
      QImage expected = under;
      QtText(expected, laid, font, colour, at);

      QImage first = under;
      QVERIFY2(!stamps.draw(first, text, laid, font, colour, at), "a first draw at an offset is Qt's");
      QCOMPARE(first, under);
      QImage copied = under;
      QVERIFY2(stamps.draw(copied, text, laid, font, colour, at), text);
      QVERIFY2(copied == expected, qPrintable(QString("%1 at (%2, %3): %4")
                                                  .arg(QString::fromUtf8(text))
                                                  .arg(at.x(), 0, 'g', 17)
                                                  .arg(at.y(), 0, 'g', 17)
                                                  .arg(PictureDifference(copied, expected))));
    }
  }

  // Where a copy cannot stand for Qt's drawing, nothing is drawn, and the
  // caller is told to draw it.
  void leavesToQtWhatItCannotCopy_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("colours");
    QTest::newRow("across the left edge") << QPointF(-3.25, 10) << 1;
    QTest::newRow("across the top edge") << QPointF(20, 0.5) << 1;
    QTest::newRow("across the right edge") << QPointF(160, 10) << 1;
    QTest::newRow("across the bottom edge") << QPointF(20, 40) << 1;
    QTest::newRow("over five colours") << QPointF(20, 10) << 5;
    QTest::newRow("far away") << QPointF(1e12, 10) << 1;
  }
  void leavesToQtWhatItCannotCopy() {
    QFETCH(QPointF, at);
    QFETCH(int, colours);
    const QFont font = WindowFont(1);
    const QStaticText laid = LaidOut(texts::Object, font);
    const QImage under = Underlay(QSize(200, 50), colours);
    LabelStamps stamps;
    for (int draw = 0; draw < 3; ++draw) {
      QImage image = under;
      QVERIFY(!stamps.draw(image, texts::Object, laid, font, Qt::black, at));
      QCOMPARE(image, under);
    }
  }

  // Copies of ever new fractions are not kept for ever: past their bound
  // they are all forgotten (the first one is Qt's again), and what is
  // copied after that is still Qt's text.
  void forgetsCopiesPastItsBound() {
    const qreal ratio = 2;
    const QFont font = WindowFont(ratio);
    const QStaticText laid = LaidOut(texts::HoverHint, font);
    const QImage under = Underlay(QSize(int(420 * ratio), int(50 * ratio)), 2);
    LabelStamps stamps;
    // Whether the first and the second draw at `at` were copied, the second
    // one giving Qt's text.
    const auto drawTwice = [&](QPointF at) {
      QImage first = under, second = under;
      const bool firstCopied = stamps.draw(first, texts::HoverHint, laid, font, Qt::black, at);
      const bool secondCopied = stamps.draw(second, texts::HoverHint, laid, font, Qt::black, at);
      QImage expected = under;
      QtText(expected, laid, font, Qt::black, at);
      return std::pair{firstCopied, secondCopied && second == expected};
    };
    const QPointF start(10, 10);
    QCOMPARE(drawTwice(start), std::pair(false, true));
    // 64 x 64 fractions of copies of some 60 kB each: far past any bound a
    // window's labels need.
    bool forgotten = false;
    for (int step = 1; step < 64 * 64 && !forgotten; ++step) {
      QCOMPARE(drawTwice(start + QPointF((step % 64) / 64.0, (step / 64) / 64.0)), std::pair(false, true));
      QImage image = under;
      forgotten = !stamps.draw(image, texts::HoverHint, laid, font, Qt::black, start);
      if (forgotten) {
        QCOMPARE(image, under);
        QCOMPARE(drawTwice(start + QPointF(0.5, 0.5)), std::pair(false, true));
      }
    }
    QVERIFY(forgotten);
  }

  // Random scenes dragged back and forth, the surface kept across frames as
  // the window keeps it, against every call through plain QPainter: each
  // frame the same pixels.
  void dragsDrawAsPlainQPainter_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << qreal(1);
    QTest::newRow("1.5x") << qreal(1.5);
    QTest::newRow("2x") << qreal(2);
  }
  void dragsDrawAsPlainQPainter() {
    QFETCH(qreal, ratio);
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> axis(30, 300), lens(40, 540), gap(1.01, 300), height(-150, 150),
        focal(5, 300), step(-12, 12), hint(0, 560);
    std::bernoulli_distribution coin(0.5), quarter(0.25);
    const auto quantised = [&](double v) { return quarter(random) ? std::round(v * 4) / 4 : v; };
    QtSurface surface;
    surface.setSystemColours(kBackground, Qt::black);
    int frames = 0;
    for (int figure = 0; figure < 24; ++figure) {
      const Switches switches{coin(random) ? LensType::Convergent : LensType::Divergent, coin(random),
                              coin(random)};
      SceneState scene;
      scene.AxisY = quantised(axis(random));
      scene.LensX = quantised(lens(random));
      scene.ObjectX = scene.LensX - quantised(gap(random));
      scene.ObjectHeight = quantised(height(random));
      scene.FocalLength = quantised(focal(random));
      scene.HintVisible = coin(random);
      scene.HintX = hint(random);
      scene.HintY = static_cast<std::int16_t>(hint(random) / 2);
      // Out along random steps and back along the same ones, so that every
      // position comes twice and the second time is copied.
      std::vector<double> steps(4);
      for (double& s : steps) s = quantised(step(random));
      const bool movesLens = coin(random);
      std::vector<SceneState> drag{scene};
      for (double s : steps) {
        SceneState next = drag.back();
        (movesLens ? next.LensX : next.ObjectX) += s;
        next.HintX += s;
        drag.push_back(next);
      }
      for (int k = int(drag.size()) - 2; k >= 0; --k) drag.push_back(drag[std::size_t(k)]);
      for (const SceneState& frame : drag) {
        const QImage fast = RenderFast(surface, frame, switches, ratio);
        const QImage plain = RenderPlain(frame, switches, ratio);
        QVERIFY2(fast == plain, qPrintable(QString("figure %1, frame %2: %3")
                                               .arg(figure)
                                               .arg(frames)
                                               .arg(PictureDifference(fast, plain))));
        ++frames;
      }
    }
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(LabelStampsTest)
#include "label_stamps_test.moc"
