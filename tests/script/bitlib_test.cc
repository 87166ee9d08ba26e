// The integer operations scripts use on flags: 32-bit values, shift counts taken mod 32.
#include "script/script_fixture.h"

#include <string>

namespace {

using bitlib_test = script_test;

// Evaluates script expressions in a state started without an init script and compares the results,
// which come back as doubles, or looks for the error text.
TEST_F(bitlib_test, OperationsWorkOnThirtyTwoBits) {
    start_with(nullptr);
    // A count of 33 shifts by 1, so lshift(1, 33) is 2. Results are signed, so bit 31 alone reads
    // as -2147483648.
    const struct {
        const char *expression;
        double value;
    } cases[] = {
        {"bAnd(12, 10, 6)", 0},     {"bAnd(12, 10)", 8},        {"bOr(5)", 5},
        {"bOr(1, 2, 4, 8)", 15},    {"bXor(7, 1, 2)", 4},       {"bNot(0)", -1},
        {"rshift(-1, 28)", 15},     {"arshift(-1, 28)", -1},    {"lshift(1, 33)", 2},
        {"rshift(8, 33)", 4},       {"arshift(-8, 33)", -4},    {"lshift(1, 31)", -2147483648.0},
        {"iMod(7, 3)", 1},          {"iMod(-7, 3)", -1},        {"iMod(7, -3)", 1},
        {"bAnd(4294967295, 255)", 255},
    };
    for (const auto &c : cases) EXPECT_EQ(number(c.expression), c.value) << c.expression;
}

TEST_F(bitlib_test, ImpossibleRemaindersAreScriptErrors) {
    start_with(nullptr);
    EXPECT_NE(run("x = iMod(5, 0)").find("iMod"), std::string::npos);
    // The quotient would be 2147483648, which a signed 32-bit integer cannot hold, so this pair
    // must be refused just as a zero divisor is.
    EXPECT_NE(run("x = iMod(-2147483648, -1)").find("iMod"), std::string::npos);
    EXPECT_NE(run("x = bAnd('twelve', 1)"), "");
    EXPECT_EQ(number("iMod(-2147483647, -1)"), 0);  // the state still works
}

}  // namespace
