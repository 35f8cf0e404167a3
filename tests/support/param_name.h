// Names for the cases of parameterised tests, so that test listings read the same on every run
// and `ctest -R` can pick a case.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace rf::test {

// `text` as a test name: letters and digits kept, a minus sign before a digit spelled out, every
// other run of characters one '_'.
inline std::string testNameOf(std::string_view text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i + 1 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            name += "minus";
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "empty" : name;
}

// Names each case after its printed parameter: PrintTo for the test's own case types, gtest's
// printing for numbers and strings. `numbered` puts the case's place in front, for cases whose
// printed parameters may differ in punctuation only.
struct PrintedParamName {
    bool numbered = false;

    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        const std::string name = testNameOf(::testing::PrintToString(info.param));
        return numbered ? std::to_string(info.index) + "_" + name : name;
    }
};

}  // namespace rf::test
