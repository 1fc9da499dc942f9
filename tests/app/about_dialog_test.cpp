#include "app/about_dialog.h"

#include "app/about_picture.h"
#include "app/picture_tools.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "support/modal.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

// A name that is missing, or that belongs to a control of another class than W, ends the whole run
// through qFatal. Callers can therefore use the result without a null check.
template <class W>
W* Child(QWidget* dialog, const char* name) {
  auto* w = dialog->findChild<W*>(name);
  if (!w) qFatal("no control %s", name);
  return w;
}

}  // namespace

class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void eachControlHasItsPlace_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("titleLabel") << QRect(16, 8, 273, 41);
    QTest::newRow("subjectLabel") << QRect(24, 56, 257, 17);
    QTest::newRow("topicLabel") << QRect(24, 80, 265, 17);
    QTest::newRow("pictureLabel") << QRect(48, 112, 202, 135);
    QTest::newRow("okButton") << QRect(112, 256, 97, 33);
  }
  void eachControlHasItsPlace() {
    QFETCH(QRect, geometry);
    AboutDialog dialog;
    // The row's tag doubles as the control's object name, so a row cannot be renamed freely.
    // Asking for a plain QWidget lets one lookup serve labels and button alike.
    QCOMPARE(Child<QWidget>(&dialog, QTest::currentDataTag())->geometry(), geometry);
  }

  void textsFontsAndColours() {
    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Parlant de..."));
    QCOMPARE(dialog.size(), AboutDialog::kSize);

    auto* title = Child<QLabel>(&dialog, "titleLabel");
    QCOMPARE(title->text(), QString("Vevuvi Dorivazada"));
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QCOMPARE(title->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QCOMPARE(title->font().pointSizeF(), 24.0);
    QVERIFY(title->font().bold());
    // A serif face stands in for Times New Roman where it is missing.
    QVERIFY(QFontInfo(title->font()).styleHint() == QFont::Serif ||
            QFontInfo(title->font()).family().contains("Serif") ||
            QFontInfo(title->font()).family().contains("Times"));

    struct Credit {
      const char* label;
      const char* text;
    };
    for (const Credit credit : {Credit{"subjectLabel", "Òptica geomètrica a classe"},
                                Credit{"topicLabel", "Lents primes, raigs i imatges"}}) {
      auto* label = Child<QLabel>(&dialog, credit.label);
      QCOMPARE(label->text(), QString::fromUtf8(credit.text));
      QCOMPARE(label->font().pointSizeF(), 9.0);
      QVERIFY(label->font().bold());
      QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
    }

    auto* picture = Child<QLabel>(&dialog, "pictureLabel");
    QCOMPARE(picture->pixmap().size(), QSize(200, 133));
    QCOMPARE(picture->toolTip(), QString("Una lent convergent forma la imatge real i invertida d'un objecte"));

    auto* button = Child<QPushButton>(&dialog, "okButton");
    QCOMPARE(button->text(), QString("D'&acord"));
    QVERIFY(button->isDefault());
  }

  // The credits take the window's text colour where it reads on their grey
  // (4.5:1 or more), and black where it would not, as under a dark scheme.
  void creditsReadOnTheirGreyWhateverTheWindowText_data() {
    QTest::addColumn<QColor>("windowText");
    QTest::addColumn<QColor>("credits");
    QTest::newRow("black, a light scheme's") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("dark grey, 7:1 there, kept") << QColor(0x32, 0x32, 0x32) << QColor(0x32, 0x32, 0x32);
    QTest::newRow("white, a dark scheme's: 1.8:1") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("light grey, 1.3:1") << QColor(0xdc, 0xdc, 0xdc) << QColor(Qt::black);
  }
  void creditsReadOnTheirGreyWhateverTheWindowText() {
    QFETCH(QColor, windowText);
    QFETCH(QColor, credits);
    const QPalette original = QApplication::palette();
    QPalette scheme = original;
    scheme.setColor(QPalette::WindowText, windowText);
    QApplication::setPalette(scheme);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    AboutDialog dialog;
    for (const char* credit : {"subjectLabel", "topicLabel"}) {
      QCOMPARE(Child<QLabel>(&dialog, credit)->palette().color(QPalette::WindowText), credits);
    }
    // The title keeps its own yellow.
    QCOMPARE(Child<QLabel>(&dialog, "titleLabel")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  }

  // The grid drawn by one row and one column is QPainter's own drawing of
  // the whole lines, with a pen one pixel wide, at every ratio and place.
  void gridIsQPaintersOwn_data() {
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("rows");
    const QList<int> every20{10, 30, 50, 70, 90, 110, 130, 150, 170, 190}, rows20{10, 30, 50, 70, 90, 110, 130};
    const QList<int> uneven{0, 1, 3, 4, 57, 58, 133, 199, 200}, unevenRows{0, 2, 3, 66, 131, 132, 133};
    QTest::newRow("the picture's") << QPen(QColor(200, 205, 215), 1) << every20 << rows20;
    QTest::newRow("uneven, at and past the edges") << QPen(QColor(200, 205, 215), 1) << uneven << unevenRows;
    QTest::newRow("black, uneven") << QPen(QColor(0, 0, 0), 1) << uneven << unevenRows;
    QTest::newRow("see-through") << QPen(QColor(0, 40, 200, 90), 1) << every20 << unevenRows;
  }
  void gridIsQPaintersOwn() {
    QFETCH(QPen, pen);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    const QSize size(200, 133);
    const QColor background(250, 250, 244);
    QList<qreal> ratios{4.0 / 3, 5.0 / 3, 2.7, 0.5};
    for (int hundredths = 100; hundredths <= 400; hundredths += 5) ratios << hundredths / 100.0;
    for (const qreal ratio : ratios) {
      QImage whole(int(size.width() * ratio), int(size.height() * ratio), QImage::Format_RGB32);
      whole.setDevicePixelRatio(ratio);
      whole.fill(background);
      {
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        for (const int x : columns) p.drawLine(x, 0, x, size.height());
        for (const int y : rows) p.drawLine(0, y, size.width(), y);
      }
      const QImage grid = GridImage(size, ratio, background, pen, columns, rows);
      QCOMPARE(grid.devicePixelRatio(), ratio);
      QVERIFY2(grid == whole, qPrintable(QString("at %1x").arg(ratio)));
    }
  }

  // The picture's colours are those Qt's conversion to 8 bits per pixel with
  // a threshold gives a picture of more than 256 colours: every level of each
  // channel, in an image that has 65 536 colours.
  void pictureColoursAreQtsEightBitCube() {
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) % 256));
    }
    const QImage byQt =
        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32);
    InColourCube(image);
    QCOMPARE(image, byQt);
    // The picture itself is in the cube already, at 1x and at 2x.
    for (const qreal ratio : {1.0, 2.0}) {
      const QImage picture = AboutPicture(ratio);
      QCOMPARE(picture.format(), QImage::Format_RGB32);
      QImage again = picture;
      InColourCube(again);
      QCOMPARE(again, picture);
    }
  }

  void opensWithTheFocusOnTheButton() {
    QObject test;
    bool checked = false;
    // A failed check in the lambda returns from the lambda alone, not from the test, so `checked`
    // is set only after the last of them.
    test::WhenModalOpens(&test, [&](QWidget* dialog) {
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "okButton"));
      for (const char* label : {"titleLabel", "subjectLabel", "topicLabel", "pictureLabel"}) {
        QCOMPARE(Child<QWidget>(dialog, label)->focusPolicy(), Qt::NoFocus);
      }
      checked = true;
      dialog->close();
    });
    AboutDialog::showModal(nullptr);
    QVERIFY(checked);
  }

  void eachKeyClosesIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("space bar") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Alt+A, the access key") << int(Qt::Key_A) << int(Qt::AltModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }
  void eachKeyClosesIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Opened twice in a row, as from the menu: the same dialog each time.
    for (int showing = 0; showing < 2; ++showing) {
      QObject test;
      QWidget* seen = nullptr;
      bool closedByKey = false;
      test::WhenModalOpens(&test, [&](QWidget* dialog) {
        seen = dialog;
        // Keys reach the button, and Alt+A its access key, once the dialog
        // is the active window with the focus on its button.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        // The key goes to the focused button, not to the dialog: the space bar presses only a
        // focused button, while Escape, which the button ignores, travels up to the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An access key presses the button visibly: the click comes a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 2000);
        closedByKey = true;
      });
      AboutDialog::showModal(nullptr);
      QVERIFY(seen);
      QVERIFY(closedByKey);
      QVERIFY(!QApplication::activeModalWidget());
    }
  }

  void buttonClickClosesAndDestroysIt() {
    QObject test;
    // A QPointer turns null when its widget is destroyed, so it can be asked after showModal, when
    // a raw pointer would dangle.
    QPointer<QWidget> opened;
    bool closedByClick = false;
    test::WhenModalOpens(&test, [&](QWidget* dialog) {
      opened = dialog;
      QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
      // Read while the dialog still exists; after showModal there is nothing left to ask.
      closedByClick = !dialog->isVisible();
    });
    AboutDialog::showModal(nullptr);
    QVERIFY(closedByClick);
    QVERIFY(!opened);  // created afresh for each showing, gone once closed
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
