#include "app/form2.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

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

Form2::Form2(QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Parlant de...");
  setFixedSize(kClientSize);
  setFont(DialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // button face
  setPalette(palette);

  const QColor windowText = palette.color(QPalette::WindowText);
  Label1 = MakeLabel(this, "Label1", "Vevuvi Dorivazada", {16, 8, 273, 41}, SerifFont(24, true),
                     kTitleColour);
  Label2 = MakeLabel(this, "Label2", "Òptica geomètrica a classe", {24, 56, 257, 17},
                     SerifFont(9, true), windowText);
  Label3 = MakeLabel(this, "Label3", "Lents primes, raigs i imatges", {24, 80, 265, 17},
                     SerifFont(9, true), windowText);

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(48, 112, 202, 135);
  Picture1->setFrameShape(QFrame::Box);  // a one-pixel frame; the picture sits inside it
  Picture1->setLineWidth(1);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setPixmap(QPixmap::fromImage(AboutPicture()));
  Picture1->setToolTip("Una lent convergent forma la imatge real i invertida d'un objecte");
  Picture1->setAutoFillBackground(true);
  QPalette picturePalette = Picture1->palette();
  picturePalette.setColor(QPalette::Window, palette.color(QPalette::Base));
  Picture1->setPalette(picturePalette);

  Command1 = new QPushButton("D'&acord", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(112, 256, 97, 33);
  Command1->setDefault(true);  // Enter presses it wherever the focus is
  Command1->setFocus();
  connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
}

void Form2::Command1_Click() { accept(); }

void Form2::ShowModal() {
  Form2 dialog;  // created afresh for every showing, destroyed on return
  dialog.exec();
}

}  // namespace vevuvi
