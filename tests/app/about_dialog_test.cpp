/*
 * Checks the About dialog in two ways. Built directly and never shown, it gives up its geometry,
 * texts, fonts and colours; opened through AboutDialog::showModal, it is driven by focus, keys and
 * the mouse. showModal returns only once the dialog has closed, so those tests first hand
 * test::WhenModalOpens a callback that acts on the open dialog. Flags set in the callback are
 * checked after showModal returns, so a callback that never ran or stopped early still fails the
 * test.
 */
#include "app/about_dialog.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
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
    // pointSizeF gives -1 for a font sized in pixels, so this also holds the title to a size set
    // in points.
    QCOMPARE(title->font().pointSizeF(), 24.0);
    QVERIFY(title->font().bold());
    // A serif face stands in for Times New Roman where it is missing.
    QVERIFY(QFontInfo(title->font()).styleHint() == QFont::Serif ||
            QFontInfo(title->font()).family().contains("Serif") ||
            QFontInfo(title->font()).family().contains("Times"));

    for (const char* credit : {"subjectLabel", "topicLabel"}) {
      auto* label = Child<QLabel>(&dialog, credit);
      QVERIFY(!label->text().isEmpty());
      QCOMPARE(label->font().pointSizeF(), 9.0);
      QVERIFY(label->font().bold());
      QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
    }

    auto* picture = Child<QLabel>(&dialog, "pictureLabel");
    QCOMPARE(picture->pixmap().size(), QSize(200, 133));
    QVERIFY(!picture->toolTip().isEmpty());

    auto* button = Child<QPushButton>(&dialog, "okButton");
    // The ampersand makes the A the access key, which eachKeyClosesIt presses as Alt+A.
    QCOMPARE(button->text(), QString("D'&acord"));
    QVERIFY(button->isDefault());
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
