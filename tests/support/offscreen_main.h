#pragma once

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but defaulting to Qt's offscreen platform, so that the
// window tests run (and can be listed) where there is no display. A platform
// named in QT_QPA_PLATFORM still wins.
#define VEVUVI_OFFSCREEN_TEST_MAIN(TestClass)                                    \
  int main(int argc, char** argv) {                                               \
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication app(argc, argv);                                                 \
    TestClass test;                                                               \
    return QTest::qExec(&test, argc, argv);                                       \
  }
