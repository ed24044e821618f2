// Constants that the code cannot hold whole, and numbers followed by characters they cannot hold,
// are errors at their line: a 12-bit division or ** and */ beside a constant above 65535 (the core
// has no 32-bit routine), a delay count above 65535 or below 0, a constant above 65535 in four or
// more operands (which compute in WORDs), 1_000, 12AB, $-1, a UTF-8 dash for a minus.
// The forms next to them compile cleanly.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace wide_constant_errors_test {

struct WideCase {
    const char* device;
    const char* source;
    const char* message; // a text the messages must contain; "" for a clean compile
    bool compiles = false;
    int line = 5; // the statement's line: the head takes four
};

const char* const kHead = "DIM B AS BYTE\nDIM W AS WORD\nDIM T AS BIT\n";
const char* const kUnrecognised = "Unrecognised character";

const WideCase kCases[] = {
    // The 12-bit core cannot divide or multiply in 32 bits.
    {"16F505", "W = 70000 / W\n", "The quotient of a constant above 65535 not supported with 12-bit core devices"},
    {"16F505", "B = 65536 / B\n", "The quotient of a constant above 65535 not supported with 12-bit core devices"},
    {"16F505", "W = 70000 // W\n", "The remainder of a constant above 65535 not supported with 12-bit core devices"},
    {"16F505", "W = W ** 70000\n", "MULTIPLY HIGH of a constant above 65535 not supported with 12-bit core devices"},
    {"16F505", "W = 70000 */ B\n", "MULTIPLY MIDDLE of a constant above 65535 not supported with 12-bit core devices"},
    {"16F505", "W = 65535 / W\nW = W ** 65535\nW = W */ 65535\nW = 65535 // W\n", "", true},
    {"16F877A", "W = 70000 / W\nW = W ** 70000\nW = 70000 */ W\nW = 70000 // B\n", "", true},
    // A delay the routine cannot count.
    {"16F877A", "DELAYMS 70000\n", "Constant 70000 is out of range: 0 to 65535 allowed here"},
    {"16F877A", "PAUSE 100000\n", "Constant 100000 is out of range"},
    {"16F877A", "SLEEP 70000\n", "Constant 70000 is out of range"},
    {"16F877A", "DELAYMS 65536\n", "Constant 65536 is out of range"},
    {"18F452", "DELAYUS 100000\n", "Constant 100000 is out of range"},
    {"16F505", "DELAYMS $10000\n", "Constant $10000 is out of range"},
    {"16F877A", "DELAYMS 65535\nDELAYUS 65535\nDELAYMS 0\nPAUSEUS 65535\n", "", true},
    // A constant expression is held to the count as the number it folds to.
    {"16F877A", "DELAYMS 1000 * 70\n", "Constant 1000 * 70 is out of range: 0 to 65535 allowed here"},
    {"16F877A", "DELAYUS 40000 + 40000\n", "Constant 40000 + 40000 is out of range: 0 to 65535 allowed here"},
    {"16F877A", "DELAYMS 10 - 20\n", "Constant 10 - 20 is out of range"},
    {"16F877A", "DELAYMS 1.5 * 50000\n", "Constant 1.5 * 50000 is out of range"},
    {"18F452", "DELAYUS (300 << 8)\n", "Constant (300 << 8) is out of range"},
    {"16F505", "DELAYMS 256 * 256\n", "Constant 256 * 256 is out of range"},
    {"16F877A", "PAUSE 500 * 200\n", "Constant 500 * 200 is out of range"},
    {"16F877A", "FREQOUT PORTB.0, 1000 * 70, 1000\n", "Constant 1000 * 70 is out of range"},
    {"16F877A", "SOUND PORTB.0, [100, 150 * 2]\n", "Constant 150 * 2 is out of range: 0 to 255 allowed here"},
    {"16F877A", "PULSOUT PORTB.0, 35000 * 2\n", "Constant 35000 * 2 is out of range"},
    {"18F452", "FREQOUT PORTB.0, 100, 35000 + 35000\n", "Constant 35000 + 35000 is out of range"},
    {"16F877A", "DELAYMS 1000 * 65\nDELAYUS 40000 + 25535\nPAUSE 1000 / 0.5\nSOUND PORTB.0, [100, 127 * 2]\n", "", true},
    // The durations, periods and counts of the other timed commands.
    {"16F877A", "FREQOUT PORTB.0, 70000, 1000\n", "Constant 70000 is out of range: 0 to 65535 allowed here"},
    {"16F877A", "FREQOUT PORTB.0, 100, 65536\n", "Constant 65536 is out of range"},
    {"16F877A", "FREQOUT PORTB.0, 100, 1000, 70000\n", "Constant 70000 is out of range"},
    {"16F877A", "SOUND PORTB.0, [100, 300]\n", "Constant 300 is out of range: 0 to 255 allowed here"},
    {"16F877A", "SOUND PORTB.0, [256, 10]\n", "Constant 256 is out of range"},
    {"16F877A", "SOUND2 PORTB.1, PORTB.2, [100\\200\\70000]\n", "Constant 70000 is out of range"},
    {"16F877A", "PULSOUT PORTB.0, 70000\n", "Constant 70000 is out of range"},
    {"16F877A", "COUNT PORTB.0, 70000, W\n", "Constant 70000 is out of range"},
    {"16F877A", "PWM PORTB.1, 64, 70000\n", "Constant 70000 is out of range"},
    {"16F877A", "PWM PORTB.1, 300, 10\n", "Constant 300 is out of range"},
    {"16F877A", "POT PORTB.2, 300, B\n", "Constant 300 is out of range"},
    {"16F877A", "DTMFOUT PORTB.1, 70000, [1]\n", "Constant 70000 is out of range"},
    {"16F877A", "SEROUT PORTB.0, 84, 70000, [1]\n", "Constant 70000 is out of range"},
    {"16F505", "PULSOUT PORTB.0, 70000\n", "Constant 70000 is out of range"},
    {"16F505", "SOUND PORTB.0, [100, 300]\n", "Constant 300 is out of range"},
    {"18F452", "FREQOUT PORTB.0, 70000, 1000\n", "Constant 70000 is out of range"},
    {"16F877A",
     "FREQOUT PORTB.0, 65535, 1000\nSOUND PORTB.0, [255, 255]\nPULSOUT PORTB.0, 65535\nCOUNT PORTB.0, 65535, W\n"
     "PWM PORTB.1, 255, 65535\nPOT PORTB.2, 255, B\nSOUND PORTB.0, [100, B + 1]\nFREQOUT PORTB.0, W * 2, 100\n",
     "", true},
    // A negative delay is a 32-bit two's complement, beyond any count.
    {"16F877A", "DELAYMS -1\n", "Constant -1 is out of range: 0 to 65535 allowed here"},
    {"16F877A", "PAUSE -300\n", "Constant -300 is out of range: 0 to 65535 allowed here"},
    {"18F452", "DELAYUS ~0\n", "Constant ~0 is out of range"},
    {"16F877A", "PAUSEUS -(5)\n", "Constant -(5) is out of range"},
    {"16F877A", "KNEG CON -40000\nDELAYMS KNEG\n", "Constant KNEG is out of range", false, 6},
    {"18F452", "KNEG CON -300\nPAUSE KNEG\n", "Constant KNEG is out of range", false, 6},
    {"16F505", "DELAYMS -1\n", "Constant -1 is out of range"},
    {"16F877A", "KPOS CON 300\nPAUSE KPOS\nDELAYMS --5\nDELAYUS 0\n", "", true},
    // Four or more operands compute in WORDs: a constant above 65535 there is refused, not cut.
    {"16F877A", "W = W * 70000 / 4 + B\n", "Constants above 65535 not supported in multi-part expressions"},
    {"18F452", "W = B + 70000 + 1 + 1\n", "Constants above 65535 not supported in multi-part expressions"},
    {"16F877A", "W = B + 300 * 300 + 1 + 1\n", "Constants above 65535 not supported in multi-part expressions"},
    {"18F452", "B = -70000 + B + W + 1\n", "Constants above 65535 not supported in multi-part expressions"},
    {"16F877A", "W = W * 7000 / 4 + B\nW = W * 70000 / 4\nW = B + 300 * 200 + 1 + 1\n", "", true},
    // A number ends where a character it cannot hold follows.
    {"16F877A", "W = 1_000\n", kUnrecognised},
    {"16F877A", "W = 12AB\n", kUnrecognised},
    {"16F877A", "W = $-1\n", kUnrecognised},
    {"16F877A", "W = 0X1G\n", kUnrecognised},
    {"16F877A", "W = $FG\n", kUnrecognised},
    {"16F877A", "W = W + 1_000\n", kUnrecognised},
    {"16F877A", "IF W = 1_0 THEN B = 1\n", kUnrecognised},
    {"16F877A", "DELAYMS 1_000\n", kUnrecognised},
    {"16F877A", "HSEROUT [DEC 12AB]\n", kUnrecognised},
    {"16F877A", "SYMBOL LIMIT = 12AB\n", kUnrecognised},
    {"16F877A", "LIMIT CON 1_000\n", kUnrecognised},
    {"18F452", "DIM F AS FLOAT\nF = 1..5\n", kUnrecognised, false, 6},
    {"18F452", "DIM F AS FLOAT\nF = 2.5X\n", kUnrecognised, false, 6},
    {"16F877A", "B = \xE2\x80\x93" "5\n", "Unrecognised"},
    {"16F877A", "B = 2 \xE2\x80\x93 1\n", "Unrecognised"},
    {"16F877A",
     "W = $FF\nW = %101\nW = 0X1F\nW = 0B11\nW = \"A\"\nW = -5\nW = 5 : B = 1\nW = W + $1F\n"
     "DIM B12 AS BYTE\nB12 = 1\nW = B12\n' a comment with \xE2\x80\x93 a dash\nHSEROUT [\"\xE2\x80\x93\"]\n",
     "", true},
    {"18F452", "DIM F AS FLOAT\nF = 1.5\nF = .5\nF = 2.\nF = 1E3\nF = 2.5E-3\nF = 1.5 + F\n", "", true},
};

TEST(WideConstantErrors, EachIsReportedAtItsLineAndTheSoundFormsCompile) {
    for (const WideCase& k : kCases) {
        TempDir dir;
        const std::string source = std::string("DEVICE ") + k.device + "\n" + kHead + k.source + "END\n";
        const auto out = CompileText(dir, source);
        const std::string messages = out.ResultText();
        if (k.compiles) {
            EXPECT_TRUE(out.succeeded) << k.device << ": " << k.source << "\n" << messages;
            EXPECT_EQ(messages.find("Warning"), std::string::npos) << k.device << ": " << k.source << "\n" << messages;
            continue;
        }
        EXPECT_FALSE(out.succeeded) << k.device << ": " << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.device << ": " << k.source;
        EXPECT_NE(messages.find(k.message), std::string::npos) << k.device << ": " << k.source << "\n" << messages;
        const std::string at = "Error at Line [" + std::to_string(k.line) + "]";
        EXPECT_NE(messages.find(at), std::string::npos) << k.device << ": " << k.source << "\n" << messages;
    }
}

} // namespace wide_constant_errors_test
