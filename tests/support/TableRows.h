#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kelvadro::test_support {

// Rows of a case table carry a `name`: it names the test and stands for the row when printed, so
// each row reports on its own. Tables bring RowName and PrintTo in with using-declarations.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

}  // namespace kelvadro::test_support
