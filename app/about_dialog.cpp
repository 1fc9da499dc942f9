#include "app/about_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

#include "app/about_picture.h"
#include "app/fonts.h"

namespace vevuvi {

namespace {

constexpr QSize kClientSize{304, 305};  // pixels
const QColor kLabelBackground(192, 192, 192);
const QColor kTitleColour(255, 255, 0);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QFont& font, const QColor& textColour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kLabelBackground);
  palette.setColor(QPalette::WindowText, textColour);
  label->setPalette(palette);
  return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutDialog");
  setWindowTitle("Parlant de...");
  setFixedSize(kClientSize);
  setFont(DialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // button face
  setPalette(palette);

  const QColor windowText = palette.color(QPalette::WindowText);
  titleLabel = MakeLabel(this, "titleLabel", "Vevuvi Dorivazada", {16, 8, 273, 41}, SerifFont(24, true),
                     kTitleColour);
  subjectLabel = MakeLabel(this, "subjectLabel", "Òptica geomètrica a classe", {24, 56, 257, 17},
                     SerifFont(9, true), windowText);
  topicLabel = MakeLabel(this, "topicLabel", "Lents primes, raigs i imatges", {24, 80, 265, 17},
                     SerifFont(9, true), windowText);

  pictureLabel = new QLabel(this);
  pictureLabel->setObjectName("pictureLabel");
  pictureLabel->setGeometry(48, 112, 202, 135);
  pictureLabel->setFrameShape(QFrame::Box);  // a one-pixel frame; the picture sits inside it
  pictureLabel->setLineWidth(1);
  pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pictureLabel->setPixmap(QPixmap::fromImage(AboutPicture()));
  pictureLabel->setToolTip("Una lent convergent forma la imatge real i invertida d'un objecte");
  pictureLabel->setAutoFillBackground(true);
  QPalette picturePalette = pictureLabel->palette();
  picturePalette.setColor(QPalette::Window, palette.color(QPalette::Base));
  pictureLabel->setPalette(picturePalette);

  okButton = new QPushButton("D'&acord", this);
  okButton->setObjectName("okButton");
  okButton->setGeometry(112, 256, 97, 33);
  okButton->setDefault(true);  // Enter presses it wherever the focus is
  okButton->setFocus();
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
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
