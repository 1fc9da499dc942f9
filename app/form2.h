#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vevuvi {

// The About dialog: the title, two credit lines and a picture of what the
// program teaches. It has no state; its one button closes it.
class Form2 final : public QDialog {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);

  // Shows a new dialog modally, without an owner window, and returns once it
  // has been closed and destroyed.
  static void ShowModal();

 private:
  void Command1_Click();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;
};

}  // namespace vevuvi
