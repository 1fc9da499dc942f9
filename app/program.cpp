#include "app/program.h"

#include <QApplication>

#include "app/main_window.h"

namespace vevuvi {

int RunProgram(QApplication& app) {
  MainWindow window;
  window.load();  // returns once the About dialog has been closed
  window.show();
  return app.exec();
}

}  // namespace vevuvi
