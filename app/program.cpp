#include "app/program.h"

#include <QApplication>

#include "app/form1.h"

namespace vevuvi {

int RunProgram(QApplication& app) {
  Form1 form;
  form.Form_Load();  // returns once the About dialog has been closed
  form.show();
  return app.exec();
}

}  // namespace vevuvi
