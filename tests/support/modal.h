#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace vevuvi::test {

// How long a test waits for the modal dialog it expects.
inline constexpr std::chrono::milliseconds kModalDeadline{10000};

// Runs `act` on the application's modal dialog as soon as one is open, for
// code that opens a dialog with exec() and only returns once it is closed.
// Whatever `act` does, even when one of its checks fails half way, the dialog
// is closed afterwards, so that a failing test fails instead of hanging; a
// test that expects `act` itself to close the dialog must check that inside
// `act`.
//
// The watch belongs to `context`, an object of the test (its window, or a
// local QObject): it ends with it, so that it can never act in a later test.
// The test fails if no dialog has opened by `deadline`, or by the time the
// context goes.
inline void WhenModalOpens(QObject* context, std::function<void(QWidget*)> act,
                           std::chrono::milliseconds deadline = kModalDeadline) {
  struct Watch {
    std::function<void(QWidget*)> act;
    QDeadlineTimer deadline;
    QByteArray test = QTest::currentTestFunction();
    QByteArray row = QTest::currentDataTag();
    bool done = false;
    // Failures go to the test that armed the watch, and to no other.
    void Fail(const char* why) {
      done = true;
      if (test == QTest::currentTestFunction() && row == QTest::currentDataTag()) {
        QTest::qFail(why, __FILE__, __LINE__);
      }
    }
  };
  auto watch = std::make_shared<Watch>(Watch{std::move(act), QDeadlineTimer(deadline)});
  auto* poll = new QTimer(context);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, watch] {
    if (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
      poll->stop();
      watch->done = true;
      watch->act(modal);
      if (modal && modal->isVisible()) modal->close();
      poll->deleteLater();
    } else if (watch->deadline.hasExpired()) {
      poll->stop();
      watch->Fail("no modal dialog opened before the deadline");
      poll->deleteLater();
    }
  });
  QObject::connect(poll, &QObject::destroyed, [watch] {
    if (!watch->done) watch->Fail("the test ended before the modal dialog it waited for opened");
  });
  poll->start();
}

}  // namespace vevuvi::test
