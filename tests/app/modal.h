#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vevuvi::testing {

// Runs `act` on the application's modal dialog as soon as one is open,
// checking again every few milliseconds until it is. For code that opens a
// dialog with exec() and only returns once it has been closed. Whatever `act`
// does, even when one of its checks fails half way, the dialog is closed
// afterwards, so that a failing test fails instead of hanging; a test that
// expects `act` itself to close the dialog must check that inside `act`.
inline void WhenModalOpens(std::function<void(QWidget*)> act) {
  QTimer::singleShot(5, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
      if (modal->isVisible()) modal->close();
    } else {
      WhenModalOpens(act);
    }
  });
}

}  // namespace vevuvi::testing
