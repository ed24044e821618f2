// FLOAT expressions that must fail, with the message each must give: the integer operators that
// refuse a FLOAT operand, those whose left operand cannot be a BIT even into a FLOAT, DIG of a
// DWORD, the complement of a FLOAT, and a relation where a value is assigned.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct FloatErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kFloatHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nDIM T AS BIT\nDIM F AS FLOAT\nDIM G AS FLOAT\n";

const FloatErrorCase kFloatCases[] = {
    {"F = G ^ B\n", "This type of expression not supported in BITWISE XOR"},
    {"F = B | G\n", "This type of expression not supported in BITWISE OR"},
    {"B = G << 2\n", "This type of expression not supported in BITWISE SHIFT LEFT"},
    {"F = G // 3\n", "This type of expression not supported in MODULUS"},
    {"F = B & W\n", "This type of expression not supported in BITWISE AND"},
    {"F = T << B\n", "This type of expression not supported in SHIFT LEFT"},
    {"F = T >> 2\n", "This type of expression not supported in SHIFT RIGHT"},
    {"F = T REV 4\n", "This type of expression not supported in REVERSE"},
    {"F = T MIN W\n", "This type of expression not supported in MIN"},
    {"F = T MAX D\n", "This type of expression not supported in MAX"},
    {"F = T // B\n", "This type of expression not supported in MODULUS"},
    {"F = D DIG 2\n", "Unsupported DIG operation"},
    {"F = B DIG D\n", "Unsupported DIG operation"},
    {"F = ~G + 1\n", "Cannot complement a FLOAT type variable"},
    // A relation is no operator of an assignment: never dropped in silence.
    {"B = F > G\n", "Unrecognised characters ' > G '"},
};

TEST(FloatOperatorErrors, EachMistakeIsReportedWithItsMessage) {
    for (const FloatErrorCase& k : kFloatCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kFloatHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

} // namespace
