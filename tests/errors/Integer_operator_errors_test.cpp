// Shifts and REV with operands they cannot take must fail with the message each gives; a shift of a
// DWORD by 32 places or more compiles with a warning; the forms next to them compile cleanly.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain (an error, or a warning)
    bool compiles = false;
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
    // A constant count above 255 into a DWORD is taken for a mistake, whatever the value's width,
    // prefix and direction (a count written negative is above 255 in 32 bits); from 32 up it warns.
    {"D = D << 256\n", "Arithmetic overflow in expression"},
    {"D = B << 300\n", "Arithmetic overflow in expression"},
    {"D = D >> 1000\n", "Arithmetic overflow in expression"},
    {"D = B >> 300\n", "Arithmetic overflow in expression"},
    {"D = B >> -6\n", "Arithmetic overflow in expression"},
    {"D = ~B >> -6\n", "Arithmetic overflow in expression"},
    {"D = -B << -6\n", "Arithmetic overflow in expression"},
    {"D = W >> -1\n", "Arithmetic overflow in expression"},
    {"D = ~W << 256\n", "Arithmetic overflow in expression"},
    {"D = D >> -6\n", "Arithmetic overflow in expression"},
    {"D = D >> 32\n", "Possible Arithmetic overflow in expression", true},
    {"D = D << 255\n", "Possible Arithmetic overflow in expression", true},
    // A BYTE shifted left by a BIT into a DWORD is the one shift with a BIT operand.
    {"D = B << T\n", "", true},
    {"D = T REV W\n", "", true},
    {"T = T ^ T\n", "", true},
    {"D = D << 31\n", "", true},
    {"D = B >> 255\n", "", true},
    {"D = ~B >> 255\n", "Possible Arithmetic overflow in expression", true},
    // In a 16-bit step a count is 16 bits: -6 is 65530, which shifts everything out.
    {"W = B >> -6\n", "", true},
    {"W = ~B >> -6\n", "", true},
};

TEST(IntegerOperatorErrors, EachRefusalIsReportedWithItsMessage) {
    for (const std::string device : {"16F877A", "18F452"})
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        std::string head = kHead;
        head.replace(head.find("16F877A"), 7, device);
        const auto out = CompileText(dir, head + k.source);
        const std::string messages = out.ResultText();
        if (k.compiles) {
            EXPECT_TRUE(out.succeeded) << device << " " << k.source << "\n" << messages;
            if (*k.message == '\0') EXPECT_EQ(messages.find("Warning"), std::string::npos) << k.source << "\n" << messages;
            else EXPECT_NE(messages.find(k.message), std::string::npos) << k.source << "\n" << messages;
            continue;
        }
        EXPECT_FALSE(out.succeeded) << device << " " << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(messages.find(k.message), std::string::npos) << k.source << "\n" << messages;
    }
}

} // namespace
