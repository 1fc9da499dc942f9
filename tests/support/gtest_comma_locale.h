#pragma once

#include <gtest/gtest.h>

#include "support/comma_locale.h"

namespace vevuvi::test {

// A test that runs under a locale with a decimal comma, and puts C back.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is installed or can be built here";
  }
  void TearDown() override { UseCLocale(); }
};

}  // namespace vevuvi::test
