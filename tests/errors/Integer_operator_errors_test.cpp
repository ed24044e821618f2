// Shifts and REV with operands they cannot take must fail with the message each gives, and nothing
// else on the line may mask it; the forms next to them compile.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain; empty: the line compiles
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nDIM T AS BIT\nDIM F AS FLOAT\n";

const ErrorCase kCases[] = {
    {"B = T << 1\n", "This type of expression not supported in SHIFT LEFT"},
    {"B = B << T\n", "This type of expression not supported in SHIFT LEFT"},
    {"W = W >> T\n", "This type of expression not supported in SHIFT RIGHT"},
    {"D = T >> B\n", "This type of expression not supported in SHIFT RIGHT"},
    {"D = B >> T\n", "This type of expression not supported in SHIFT RIGHT"},
    {"D = T REV D\n", "Unsupported REV operation"},
    {"B = B & F\n", "This type of expression not supported in BITWISE AND"},
    {"B = F | B\n", "This type of expression not supported in BITWISE OR"},
    {"B = 3 REV 2\n", "Unnecessary REV expression of two constant values"},
    // A BYTE shifted left by a BIT into a DWORD is the one shift with a BIT operand.
    {"D = B << T\n", ""},
    {"D = T REV W\n", ""},
    {"T = T ^ T\n", ""},
};

TEST(IntegerOperatorErrors, EachRefusalIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        const std::string messages = out.ResultText();
        if (*k.message == '\0') {
            EXPECT_TRUE(out.succeeded) << k.source << "\n" << messages;
            continue;
        }
        EXPECT_FALSE(out.succeeded) << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(messages.find(k.message), std::string::npos) << k.source << "\n" << messages;
    }
}

} // namespace
