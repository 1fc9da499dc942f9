#pragma once

#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using VevuviTestApplication = QApplication;
#else
#include <QGuiApplication>
using VevuviTestApplication = QGuiApplication;  // a test of drawing alone
#endif

// Like QTEST_MAIN, but defaulting to Qt's offscreen platform, so that the
// window tests run (and can be listed) where there is no display. A platform
// named in QT_QPA_PLATFORM still wins.
#define VEVUVI_OFFSCREEN_TEST_MAIN(TestClass)                                    \
  int main(int argc, char** argv) {                                               \
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    VevuviTestApplication app(argc, argv);                                        \
    TestClass test;                                                               \
    return QTest::qExec(&test, argc, argv);                                       \
  }
