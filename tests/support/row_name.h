// Names the rows of a parameterised test after their Label field.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct TRowLabel {
  template <typename TRow>
  std::string operator()(const ::testing::TestParamInfo<TRow>& row) const {
    return row.param.Label;
  }
};
