#pragma once
// Readable names for the cases of a parameterised test whose cases carry no name of their
// own: a text of the case, its letters and digits kept and every other run turned into one
// '_', after the case's index so that two cases never share a name. A failure then says
// which case failed ("Steps/GoodLineTest.ReadsTheStep/3_seconds_2").

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace testnames {

inline std::string CaseName(std::size_t index, std::string_view text) {
  constexpr std::size_t kLongest = 60;
  std::string name = std::to_string(index);
  bool gap = true;
  for (char c : text) {
    if (name.size() >= kLongest) break;
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P that names each case after one of its
// text fields.
template <class Param, class Text>
auto NameFrom(Text Param::*field) {
  return [field](const ::testing::TestParamInfo<Param>& info) {
    return CaseName(info.index, std::string_view(info.param.*field));
  };
}

}  // namespace testnames
