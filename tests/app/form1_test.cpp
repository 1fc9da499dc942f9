/*
 * Checks the form by its pixels: each test loads it, shows it, waits until it is exposed, and
 * compares single points of the client area with the expected colours. Points count from the
 * client area's top left corner, below the menu bar.
 */
#include "app/form1.h"

#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "render/colour.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

QColor Rgb(Colour c) { return QColor(c.R, c.G, c.B); }

// What the client area shows on the screen right now.
QImage OnScreen(Form1& form) { return form.Client()->grab().toImage(); }

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void opensWithCaptionClientSizeAndStartUpScene() {
    Form1 form;
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QString("Vevuvi dorivazada - Lent convergent - Lent divergent"));
    QCOMPARE(form.Client()->size(), QSize(563, 316));
    QVERIFY(form.Client()->y() >= form.menuBar()->height());  // the menu bar sits on top

    const QImage shown = OnScreen(form);
    // One point each on the axis, the lens and the object, then one on bare background.
    QCOMPARE(shown.pixelColor(50, 175), Rgb(colours::Black));
    QCOMPARE(shown.pixelColor(300, 100), Rgb(colours::DarkYellow));
    QCOMPARE(shown.pixelColor(100, 150), Rgb(colours::DarkBlue));
    QCOMPARE(shown.pixelColor(50, 100), form.Client()->palette().color(QPalette::Base));
  }

  void enlargingShowsMoreOfTheSameDrawing() {
    Form1 form;
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(1000, 600);
    // Only the width can be compared with the size asked for, since the menu bar takes part of the
    // 600 in height.
    QTRY_COMPARE(form.Client()->width(), 1000);
    const QImage shown = OnScreen(form);
    QCOMPARE(shown.size(), form.Client()->size());
    // Scaled with the width, by 1000/563 or about 1.78, the axis would have moved to about y 311.
    QCOMPARE(shown.pixelColor(50, 175), Rgb(colours::Black));     // the axis stays at y 175
    QCOMPARE(shown.pixelColor(900, 175), Rgb(colours::Black));    // and now shows further
    QCOMPARE(shown.pixelColor(300, 300), Rgb(colours::DarkYellow));  // lens ends at 305
    QCOMPARE(shown.pixelColor(300, 310), form.Client()->palette().color(QPalette::Base));
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(Form1Test)
#include "form1_test.moc"
