// The maths value functions, RANDOM, SEED, INKEY and the tone commands: programs that must fail, with the message each must
// give, and the reminder that a 14-bit program gets when it uses the integer SIN, COS or SQR.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* device;
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kMathsHead = "DIM B AS BYTE\nDIM V AS WORD\nDIM D AS DWORD\nDIM T AS BIT\nDIM F AS FLOAT\n"
                          "DIM A[4] AS BYTE\nM1 MACRO\nENDM\n";

const ErrorCase kCases[] = {
    {"16F877A", "B = ABS M1\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "B = ABS\n", "Variable or Value is Missing"},
    {"18F452", "F = ABS T\n", "FLOAT is an unsupported variable type/value at this position"},
    {"16F505", "V = ABS 70000\n", "DWORD type variables not supported with ABS on 12-bit core devices"},
    {"16F877A", "B = NCD 70000\n", "Values larger than 65535 not supported with NCD"},
    {"16F877A", "B = NCD D\n", "DWORD type variables not supported with NCD"},
    {"16F877A", "B = NCD 1.5\n", "Floating point values not supported with NCD"},
    {"18F452", "B = NCD F\n", "FLOAT type variables not supported with NCD"},
    {"16F877A", "B = SQR D\n", "32-bit square root only available on 16-bit core devices"},
    {"16F877A", "B = SQR D + 1\n", "32-bit square root only available on 16-bit core devices"},
    {"16F877A", "B = SQR 1.5\n", "Floating point values not supported with SQR."},
    {"16F877A", "B = SQR F\n", "FLOAT type variables not supported with SQR"},
    {"16F877A", "V = DCD D\n", "DWORD type variables not supported with DCD"},
    {"16F877A", "V = DCD 2.5\n", "Floating point values not supported with DCD"},
    {"18F452", "V = DCD F\n", "FLOAT type variables not supported with DCD"},
    {"18F452", "D = DCD T\n", "DWORD type variables not supported with DCD"},
    {"16F877A", "F = TAN B\n", "Floating Point TAN only available with 16-bit core devices"},
    {"16F877A", "F = LOG10 B\n", "Floating Point LOG10 only available with 16-bit core devices"},
    {"16F877A", "F = ACOS B\n", "Floating Point ACOS only available with 16-bit core devices"},
    {"18F452", "F = COS ~F\n", "Cannot complement a FLOAT type variable"},
    {"18F452", "F = LOG M1\n", "Cannot use macro call M1 at this position"},
    {"18F452", "F = ATAN\n", "Variable or Value is Missing"},
    {"16F877A", "SEED\n", "Variable or Value is Missing"},
    {"16F877A", "RANDOM\n", "Variable or Value is Missing"},
    {"12F509", "B = INKEY\n", "Not Enough pins for a KEYPAD on this device"},
    {"12F509", "FREQOUT GPIO.1, 100, 440\n", "FREQOUT not supported with 12-bit core devices"},
    {"12F509", "DTMFOUT GPIO.1, [1]\n", "DTMFOUT not supported with 12-bit core devices"},
    {"16F877A", "FREQOUT M1, 100, 440\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "DTMFOUT PORTB.1, [1, 2,]\n", "Extra Comma found"},
    {"16F877A", "SOUND PORTB.1, [100, 10, 20]\n", "Comma missing"},
    {"16F877A", "SOUND2 PORTB.1, PORTB.2, [100, 200, 300]\n", "Seperator '\\' missing"},
    {"16F505", "SOUND2 PORTB.1, PORTB.2, [100\\200\\300]\n", "SOUND2 command not available on 12-bit core devices"},
};

TEST(MathsFunctionErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + kMathsHead + k.source);
        ASSERT_FALSE(out.result.empty()) << k.device << ": " << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.device << ": " << k.source << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.device << ": " << k.source << "\n" << out.ResultText();
    }
}

// A floating-point constant in parentheses is the constant itself: SQR(2.5) is refused as SQR 2.5
// is, with the same message at the same line, nested parentheses, blanks and a sign included, on
// every core where the function is the integer one (SQR is the float function on the 16-bit core),
// without the reminder that integer maths stands in the float function's place.
TEST(MathsFunctionErrors, AFloatConstantInParenthesesIsRefusedAsTheBareConstant) {
    struct Function {
        const char* call; // "%" stands where the argument goes
        const char* message;
        bool integerOn16Bit;
    };
    const Function functions[] = {
        {"B = SQR %", "Floating point values not supported with SQR.", false},
        {"B = NCD %", "Floating point values not supported with NCD", true},
        {"V = DCD %", "Floating point values not supported with DCD", true},
        {"V = DIG %, 1", "Floating point values not supported with DIG", true},
    };
    const char* const spellings[] = {"2.5", "(2.5)", " ( 2.5 ) ", "((16.9))", "(-2.5)", "-2.5", "-(2.5)", " - ( 2.5 ) ", "-((16.9))", "(-(2.5))"};
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const Function& f : functions) {
            if (std::string(device) == "18F452" && !f.integerOn16Bit) continue;
            for (const char* argument : spellings) {
                std::string call = f.call;
                call.replace(call.find('%'), 1, argument);
                TempDir dir;
                const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM B AS BYTE\nDIM V AS WORD\nB = 1\n" + call + "\nB = 2\n");
                const std::string what = std::string(device) + ": " + call + "\n" + out.ResultText();
                ASSERT_FALSE(out.result.empty()) << what;
                EXPECT_EQ(out.result[0], "ERROR") << what;
                EXPECT_EQ(out.exitStatus, 1) << what;
                EXPECT_NE(out.ResultText().find("Error at Line [5]\tIn file [PROG.BAS]\t\t*** " + std::string(f.message) + "! ***"),
                          std::string::npos)
                    << what;
                // Nothing is compiled in the refused call's place, so no reminder says otherwise.
                EXPECT_EQ(out.ResultText().find("integer maths in its place"), std::string::npos) << what;
            }
        }
    }
}

// Off the 16-bit core SIN, COS and SQR compile to their 8-bit routines, with a reminder each time.
TEST(MathsFunctionErrors, IntegerFormsOffThe16BitCoreAreRemindedOf) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM B AS BYTE\nB = SIN B\nB = SIN B\nB = SQR B\n");
    ASSERT_FALSE(out.result.empty());
    EXPECT_NE(out.result[0], "ERROR") << out.ResultText();
    const std::string text = out.ResultText();
    const std::string reminder = "Floating Point SIN only available with 16-bit core devices. The compiler will use 8-bit integer maths in its place";
    const size_t first = text.find(reminder);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(reminder, first + 1), std::string::npos) << text;
    EXPECT_NE(text.find("Floating Point SQR only available"), std::string::npos) << text;
}

} // namespace
