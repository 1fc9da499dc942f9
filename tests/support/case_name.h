#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace vevuvi::test {

// A row of a GoogleTest table: a struct whose `name` says the physical case.
template <class Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string>;
};

// Names a parameterised test after the `name` field of its case, so that a
// failure reads "ObjectInsideFVirtualImage" rather than "/3".
struct CaseName {
  template <NamedCase Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Prints a case by its name where GoogleTest would print its bytes
// ("GetParam() = 48-byte object <...>"). A table's file brings it into the
// case's namespace with `using test::PrintTo;`.
template <NamedCase Case>
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

}  // namespace vevuvi::test
