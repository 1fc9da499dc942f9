#pragma once

#include <QDialog>
#include <QSize>

class QLabel;
class QPushButton;

namespace vevuvi {

// The About dialog: the title, two credit lines and a picture of what the
// program teaches. It has no state; its one button closes it.
class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  // The client area, in pixels: the boxes inside are laid out in it.
  static constexpr QSize kSize{304, 305};

  explicit AboutDialog(QWidget* parent = nullptr);

  // Shows a new dialog modally and returns once it has been closed and
  // destroyed. The dialog is a top-level window of its own; with an `owner`
  // (the main window, once it exists) the window system keeps it above that
  // window.
  static void showModal(QWidget* owner);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Fonts and picture for the screen the dialog is on.
  void fitToScreen();

  bool followsScreen_ = false;
  QLabel* titleLabel_ = nullptr;
  QLabel* subjectLabel_ = nullptr;
  QLabel* topicLabel_ = nullptr;
  QLabel* pictureLabel_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace vevuvi
