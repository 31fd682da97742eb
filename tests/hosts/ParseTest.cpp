#include "Parse.h"

#include <gtest/gtest.h>

#include <optional>

// parseDouble reads through from_chars where the C++ library has it, through strtod where not
// (the web build): both must accept and refuse the same texts.
TEST(ParseTest, DoublesReadTheSameWithAndWithoutFromChars) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {
             Case{"1.5", 1.5},
             Case{"+2", 2.0},
             Case{"-0.25", -0.25},
             Case{"3.", 3.0},
             Case{".5", 0.5},
             Case{"1e3", 1000.0},
             Case{"1E+2", 100.0},
             Case{"2.5e-1", 0.25},
             Case{"", std::nullopt},
             Case{"+", std::nullopt},
             Case{"++1", std::nullopt},
             Case{"+-1", -1.0},
             Case{"--1", std::nullopt},
             Case{" 1", std::nullopt},
             Case{"1 ", std::nullopt},
             Case{"1e", std::nullopt},
             Case{"1.5s", std::nullopt},
             Case{"0x10", std::nullopt},
             Case{"nan", std::nullopt},
             Case{"inf", std::nullopt},
             Case{"-infinity", std::nullopt},
             Case{"1e999", std::nullopt},
         }) {
        EXPECT_EQ(host::parseDouble(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(host::parseDoubleWithStrtod(c.text), c.value) << "strtod: \"" << c.text << '"';
    }
}
