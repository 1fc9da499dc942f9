#include "app/about_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/about_picture.h"
#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "render/contrast.h"

namespace vevuvi {

namespace {

const QColor kLabelBackground(192, 192, 192);
const QColor kTitleColour(255, 255, 0);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QColor& textColour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kLabelBackground);
  palette.setColor(QPalette::WindowText, textColour);
  label->setPalette(palette);
  return label;
}

// On Wayland the title bar is Qt's own and offers maximize even on a window
// of fixed size, and the compositor may then demand any size: a window that
// does not take the size it acknowledged is disconnected. There the dialog
// only keeps its size as a minimum and grows with its controls where they are.
bool TitleBarCanForceAnySize() { return QGuiApplication::platformName().startsWith("wayland"); }

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutDialog");
  setWindowTitle("Parlant de...");
  resize(kSize);
  setMinimumSize(kSize);
  if (!TitleBarCanForceAnySize()) setMaximumSize(kSize);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // button face
  setPalette(palette);

  // The credits keep the window's text colour where it reads on their grey;
  // a dark scheme's light text would not.
  const QColor windowText =
      ToQColor(ReadableText(FromQColor(palette.color(QPalette::WindowText)), FromQColor(kLabelBackground)));
  titleLabel_ = MakeLabel(this, "titleLabel", "Vevuvi Dorivazada", {16, 8, 273, 41}, kTitleColour);
  subjectLabel_ = MakeLabel(this, "subjectLabel", "Òptica geomètrica a classe", {24, 56, 257, 17}, windowText);
  topicLabel_ = MakeLabel(this, "topicLabel", "Lents primes, raigs i imatges", {24, 80, 265, 17}, windowText);
  // A screen reader speaks, as a dialog opens, its name and only the labels
  // of three words or more: the program's name comes with the dialog's.
  setAccessibleName(windowTitle() + ' ' + titleLabel_->text());

  pictureLabel_ = new QLabel(this);
  pictureLabel_->setObjectName("pictureLabel");
  pictureLabel_->setGeometry(48, 112, 202, 135);
  pictureLabel_->setFrameShape(QFrame::Box);  // a one-pixel frame; the picture sits inside it
  pictureLabel_->setLineWidth(1);
  pictureLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pictureLabel_->setToolTip("Una lent convergent forma la imatge real i invertida d'un objecte");
  pictureLabel_->setAccessibleDescription(pictureLabel_->toolTip());  // what a screen reader says of it
  pictureLabel_->setAutoFillBackground(true);
  QPalette picturePalette = pictureLabel_->palette();
  picturePalette.setColor(QPalette::Window, palette.color(QPalette::Base));
  pictureLabel_->setPalette(picturePalette);

  okButton_ = new QPushButton("D'&acord", this);
  okButton_->setObjectName("okButton");
  okButton_->setGeometry(112, 256, 97, 33);
  okButton_->setDefault(true);  // Enter presses it wherever the focus is
  okButton_->setFocus();
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  fitToScreen();
}

void AboutDialog::fitToScreen() {
  // The fonts as many pixels high as at 96 dpi, so that each text fits its
  // box whole; the picture in the screen's device pixels.
  const qreal dpi = logicalDpiY();
  setFont(AtLayoutPixels(DialogFont(), dpi));  // the button's caption
  titleLabel_->setFont(AtLayoutPixels(SerifFont(24, true), dpi));
  subjectLabel_->setFont(AtLayoutPixels(SerifFont(9, true), dpi));
  topicLabel_->setFont(AtLayoutPixels(SerifFont(9, true), dpi));
  pictureLabel_->setPixmap(QPixmap::fromImage(AboutPicture(devicePixelRatioF())));
}

void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!followsScreen_ && windowHandle()) {
    connect(windowHandle(), &QWindow::screenChanged, this, &AboutDialog::fitToScreen);
    followsScreen_ = true;
  }
}

void AboutDialog::showModal(QWidget* owner) {
  AboutDialog dialog;  // created afresh for every showing, destroyed on return
  if (owner && owner->windowHandle()) {
    // A transient parent, not a parent widget: the dialog stays a window of
    // its own, placed by the window manager, but is never left behind the
    // window it blocks.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
  }
  dialog.exec();
}

}  // namespace vevuvi
