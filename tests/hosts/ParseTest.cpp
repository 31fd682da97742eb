#include "Parse.h"
#include "NumberOption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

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
             Case{"+-1", std::nullopt},  // one sign only
             Case{"-+1", std::nullopt},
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

// Whole numbers, as every number option of the command lines and scripts reads them: one sign
// at most, and a number too big told apart from a slip of the keyboard.
TEST(ParseTest, WholeNumbersTakeOneSignAtMost) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
        const char* error;  // readWholeOption's, for --market
    };
    for (const Case& c : {
             Case{"5", 5, ""},
             Case{"+5", 5, ""},
             Case{"-5", -5, ""},
             Case{"+-5", std::nullopt, "--market needs a whole number, not '+-5'"},
             Case{"++5", std::nullopt, "--market needs a whole number, not '++5'"},
             Case{"-+5", std::nullopt, "--market needs a whole number, not '-+5'"},
             Case{"--5", std::nullopt, "--market needs a whole number, not '--5'"},
             Case{"+", std::nullopt, "--market needs a whole number, not '+'"},
             Case{"", std::nullopt, "--market needs a whole number, not ''"},
             Case{"5.0", std::nullopt, "--market needs a whole number, not '5.0'"},
             Case{"2147483648", std::nullopt, "--market 2147483648 is out of range (-2147483648 to 2147483647)"},
             Case{"+99999999999999999999", std::nullopt,
                  "--market +99999999999999999999 is out of range (-2147483648 to 2147483647)"},
         }) {
        const bool fitsInt = c.value && *c.value >= INT32_MIN && *c.value <= INT32_MAX;
        EXPECT_EQ(host::parseInt(c.text), fitsInt ? std::optional<int>(static_cast<int>(*c.value)) : std::nullopt)
            << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(host::parseInt64(c.text), c.value) << '"' << c.text << '"';
        }
        std::string error;
        EXPECT_EQ(host::readWholeOption("--market", c.text, INT32_MIN, INT32_MAX, error), c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
