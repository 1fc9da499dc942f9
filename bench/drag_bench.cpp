// One accepted drag move through the real window: the mouse event, the drag
// step, the redraw and the paint that puts it on the screen; against the same
// event path into a bare widget whose paint only clears.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "app/main_window.h"
#include "app/scene_canvas.h"

namespace {

using namespace vevuvi;

void SendMove(QWidget* target, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
  QCoreApplication::processEvents();  // the paint that shows the new picture
}

void DragMoveMainWindow(benchmark::State& state) {
  MainWindow form;  // the start-up scene; the load step's dialog is not part of a drag
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("no window");
  QWidget* client = form.canvas();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 250), client->mapToGlobal(QPointF(300, 250)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(client, &press);
  int i = 0;
  for (auto _ : state) SendMove(client, QPointF(320 + (i++ % 40), 250), Qt::LeftButton);
  if (form.canvas()->scene().LensX < 320) state.SkipWithError("the drag did not move the lens");
}

class BareWidget final : public QWidget {
 public:
  BareWidget() {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(563, 316);
  }

 protected:
  void mouseMoveEvent(QMouseEvent*) override { update(); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

void DragMoveBare(benchmark::State& state) {
  BareWidget widget;
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) state.SkipWithError("no window");
  int i = 0;
  for (auto _ : state) SendMove(&widget, QPointF(320 + (i++ % 40), 250), Qt::LeftButton);
}

BENCHMARK(DragMoveMainWindow)->Name("DragMove/MainWindow")->UseRealTime();
BENCHMARK(DragMoveBare)->Name("DragMove/bare")->UseRealTime();

}  // namespace
