#include <QApplication>

#include "app/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("vevuvi");

  vevuvi::Form1 form;
  form.Form_Load();  // runs before the window is first shown
  form.show();
  return app.exec();
}
