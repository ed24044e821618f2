// A fold of constants whose value lies outside 32 bits is refused at its line, as the literal of
// that value is, in every operator and wherever the two constants meet (a group, a whole expression
// of constants, one step among variables); a divisor that is the constant 0 between two constants,
// written so or folded from a group, is refused too; a negative constant in an ordering with an
// unsigned variable is refused however it is written. The forms beside them compile.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace constant_fold_errors_test {

struct FoldCase {
    const char* statement;
    const char* message; // "" when the statement compiles
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nKN CON -5\nSYMBOL SN = -5\n";
constexpr int kStatementLine = 7;

const FoldCase kCases[] = {
    {"D = 70000 * 70000", "Value 4900000000 does not fit in 32 bits"},
    {"D = 4294967295 + 1", "Value 4294967296 does not fit in 32 bits"},
    {"D = $FFFFFFFF + 2", "Value 4294967297 does not fit in 32 bits"},
    {"D = -2147483648 - 1", "Value -2147483649 does not fit in 32 bits"},
    {"D = 0 - 4294967295", "Value -4294967295 does not fit in 32 bits"},
    {"D = -(4294967295)", "Value -4294967295 does not fit in 32 bits"},
    {"D = 65536 ** 65536", "Value 4294967296 does not fit in 32 bits"},
    {"D = 16777216 */ 256", "Value 4294967296 does not fit in 32 bits"},
    {"D = B + (70000 * 70000)", "Value 4900000000 does not fit in 32 bits"},
    {"D = B + 70000 * 70000", "Value 4900000000 does not fit in 32 bits"},
    {"D = B + 65536 * 65536", "Value 4294967296 does not fit in 32 bits"},
    {"IF W = 70000 * 70000 THEN B = 1", "Value 4900000000 does not fit in 32 bits"},
    {"KX CON 70000 * 70000", "Value 4900000000 does not fit in 32 bits"},
    {"B = 65 / (141 / 1000) - B", "Division by Zero error"},
    {"B = 65 / 0 - B", "Division by Zero error"},
    {"B = 65 // (1 - 1) + B", "Division by Zero error"},
    {"W = 7 / (3 - 3)", "Division by Zero error"},
    {"IF B < -(5) THEN W = 1", "SIGN comparison on an unsigned variable"},
    {"IF W > KN THEN W = 1", "SIGN comparison on an unsigned variable"},
    {"IF B >= (0 - 5) THEN W = 1", "SIGN comparison on an unsigned variable"},
    {"IF B <= ~(4) THEN W = 1", "SIGN comparison on an unsigned variable"},
    {"IF SN < W THEN W = 1", "SIGN comparison on an unsigned variable"},
    {"W = LOOKUPL B, [3, -70000, 400]", "Value out of range for LOOKUPL"},
    {"B = LOOKUP B, [3, -(300)]", "Constant value too large for LOOKUP command. Use LOOKUPL instead"},
    // Beside them, what 32 bits hold: the largest and smallest values, a shift that moves bits out.
    {"D = 4294967294 + 1", ""},
    {"D = -2147483647 - 1", ""},
    {"D = 65535 ** 65535", ""},
    {"D = (1 << 31) + (1 << 40)", ""},
    {"D = ~4294967295 + 1", ""},
    {"D = B + 65536 * 65535", ""},
};

TEST(ConstantFoldErrors, EachIsRefusedAtItsLineAndTheRestCompile) {
    for (const FoldCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.statement + "\nEND\n");
        const std::string messages = out.ResultText();
        if (*k.message == '\0') {
            EXPECT_TRUE(out.succeeded) << k.statement << "\n" << messages;
            continue;
        }
        EXPECT_FALSE(out.succeeded) << k.statement;
        EXPECT_NE(messages.find("Error at Line [" + std::to_string(kStatementLine) + "]"), std::string::npos) << k.statement << "\n" << messages;
        EXPECT_NE(messages.find(k.message), std::string::npos) << k.statement << "\n" << messages;
    }
}

} // namespace constant_fold_errors_test
