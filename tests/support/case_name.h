#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vevuvi::testing {

// Names a parameterised test after the `name` field of its case, so that a
// failure reads "ObjectInsideFVirtualImage" rather than "/3".
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace vevuvi::testing
