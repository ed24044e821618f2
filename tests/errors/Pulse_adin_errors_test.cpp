// PULSIN, PULSOUT, RCIN, POT, COUNTER, PWM, HPWM, SERVO, BUTTON, ADIN and the count statements: programs that must
// fail, with the message each must give. An operand that holds no pin number, count or channel is
// refused by name instead of compiling to nothing.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kHead = "DIM B AS BYTE\nDIM V AS WORD\nDIM T AS BIT\nDIM A[4] AS BYTE\nM1 MACRO\nENDM\nL1:\n";

const ErrorCase kCases[] = {
    // the pin
    {"PULSIN M1, 1, V\n", "Cannot use macro call M1 at this position"},
    {"PULSIN B + 1, 1, V\n", "Expressions not supported as a PIN declaration"},
    {"RCIN A[1], 1, V\n", "Arrays not allowed as a PIN declaration"},
    {"POT , 10, B\n", "Variable or Value is Missing"},
    {"COUNTER L1, 10, V\n", "L1 is an unsupported variable type/value at this position"},
    {"PWM L1, 10, 10\n", "L1 is an unsupported variable type/value at this position"},
    {"PULSOUT PORTB.1 10\n", "Comma missing"},
    // the state of PULSIN and RCIN
    {"PULSIN PORTB.0, B, V\n", "Must be a CONSTANT declaration for the STATE"},
    {"RCIN PORTB.0, B + 1, V\n", "Expressions cannot be used for STATE value"},
    {"PULSIN PORTB.0, , V\n", "Value Expected"},
    // PULSOUT's initial state
    {"PULSOUT B, 10, HIGH\n", "Optional HIGH/LOW only allowed when PORT.BIT used for PIN assignment"},
    {"PULSOUT PORTB.1, 10,\n", "Initial state condition missing"},
    {"PULSOUT PORTB.1, 10, MIDDLE\n", "Invalid 'initial state' condition. HIGH or LOW only"},
    // destinations
    {"PULSIN PORTB.0, 1\n", "Comma missing"},
    {"COUNTER PORTB.0, 10, L1\n", "L1 is an unsupported variable type/value at this position"},
    {"POT PORTB.0, 10, B X\n", "Unrecognised character"},
    // SERVO
    {"SERVO B, 1500\n", "Must be a PORT.BIT declaration for the SERVO pin"},
    {"SERVO 3, 1500\n", "Must be a PORT.BIT declaration for the SERVO pin"},
    {"SERVO PORTB.1, L1\n", "L1 is an unsupported variable type/value at this position"},
    {"SERVO PORTB.1, M1\n", "Cannot use macro call M1 at this position"},
    // ADIN
    {"ADIN M1, V\n", "Cannot use macro call M1 at this position"},
    {"ADIN L1, V\n", "L1 is an unsupported variable type/value at this position"},
    {"ADIN 0 V\n", "Comma missing"},
    {"ADIN 0, V X\n", "Unrecognised character"},
    // CHS2:CHS0 name channels 0 to 7 on both parts
    {"ADIN 8, V\n", "ADIN channel 8 is beyond the converter's channel select (0 to 7)"},
    {"V = ADIN 9\n", "ADIN channel 9 is beyond the converter's channel select (0 to 7)"},
    // BUTTON
    {"BUTTON PORTB.0, 0, 10, 3, B + 1, 1, L1\n", "User variable in BUTTON cannot be an expression"},
    {"BUTTON PORTB.0, 0, 10, 3, T, 1, L1\n", "User variable in BUTTON must be of a suitable type. BYTE, WORD or DWORD"},
    {"BUTTON PORTB.0, 0, 10, 3, A[1], 1, L1\n", "User variable in BUTTON must be of a suitable type. BYTE, WORD or DWORD"},
    {"BUTTON PORTB.0, 0, 10, 3, B, 1, L1 + 1\n", "User LABEL for BUTTON cannot be an expression"},
    {"BUTTON PORTB.0, 0, 10, 3, B, 1,\n", "LABEL Missing"},
    {"BUTTON PORTB.0, 0, 10, 3, B, 1, NOWHERE\n", "NOWHERE"},
    {"BUTTON L1, 0, 10, 3, B, 1, L1\n", "L1 is an unsupported variable type/value at this position"},
    {"BUTTON PORTB.0, 0, 10 3, B, 1, L1\n", "Comma missing"},
    // HPWM (at the default 4 MHz Timer2 makes 245 to 65535 Hz)
    {"HPWM B + 1, 128, 1000\n", "Expressions not supported for the HPWM channel"},
    {"HPWM L1, 128, 1000\n", "L1 is an unsupported variable type/value at this position"},
    {"HPWM 1, 128, 100\n", "HPWM frequency 100 Hz is beyond Timer2's reach at 4MHz (245 to 65535 Hz)"},
    {"HPWM 1, 128, 0\n", "HPWM frequency 0 Hz is beyond Timer2's reach"},
    {"HPWM 1, 128 1000\n", "Comma missing"},
    // counts that hold no number
    {"DELAYUS L1\n", "L1 is an unsupported variable type/value at this position"},
    {"DELAYMS L1\n", "L1 is an unsupported variable type/value at this position"},
    {"NAP L1\n", "L1 is an unsupported variable type/value at this position"},
};

TEST(PulseAdinErrors, EachMistakeIsReportedWithItsMessage) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const ErrorCase& k : kCases) {
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\n" + kHead + k.source);
            ASSERT_FALSE(out.result.empty()) << device << ": " << k.source;
            EXPECT_EQ(out.result[0], "ERROR") << device << ": " << k.source << "\n" << out.ResultText();
            EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << device << ": " << k.source << "\n" << out.ResultText();
        }
    }
}

// BUTTON on the 12-bit core words its refusals its own way.
TEST(PulseAdinErrors, ButtonOnTheTwelveBitCore) {
    const ErrorCase cases[] = {
        {"BUTTON PORTB.0, 0, 10, 3, B + 1, 1, L1\n", "User variable in BUTTON command cannot be an expression"},
        {"BUTTON PORTB.0, 0, 10, 3, T, 1, L1\n", "User variable in BUTTON command must be of a suitable type"},
        {"BUTTON PORTB.0, 0, 10, 3, B, 1, L1 + 1\n", "LABEL in BUTTON command cannot be an expression"},
    };
    for (const ErrorCase& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F505\n") + kHead + k.source);
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

// A part whose CCP output pins are not known refuses HPWM without the DECLARE of the channel's pin,
// and takes it with the DECLARE: a guessed pin would drive one that is not the CCP output.
TEST(PulseAdinErrors, HpwmOnAPartWithoutAKnownCcpPin) {
    for (const char* device : {"18F24J11", "16C717"}) {
        TempDir dir;
        const auto refused = CompileText(dir, "DEVICE " + std::string(device) + "\nHPWM 1, 128, 1000\n");
        ASSERT_FALSE(refused.result.empty()) << device;
        EXPECT_EQ(refused.result[0], "ERROR") << device;
        EXPECT_NE(refused.ResultText().find(std::string("The CCP1 output pin of the ") + device + " is not known: DECLARE CCP1_PIN before HPWM"),
                  std::string::npos)
            << refused.ResultText();
        TempDir dir2;
        const auto taken = CompileText(dir2, "DEVICE " + std::string(device) + "\nDECLARE CCP1_PIN PORTB.3\nHPWM 1, 128, 1000\n");
        ASSERT_FALSE(taken.result.empty()) << device;
        EXPECT_NE(taken.result[0], "ERROR") << device << taken.ResultText();
    }
}

// PWM is a function of the CCP module: a device without one refuses HPWM.
TEST(PulseAdinErrors, HpwmNeedsACcpModule) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F84\nHPWM 1, 128, 1000\n");
    ASSERT_FALSE(out.result.empty());
    EXPECT_EQ(out.result[0], "ERROR");
    EXPECT_NE(out.ResultText().find("PICmicro device does not contain a CCP module"), std::string::npos) << out.ResultText();
}

// A constant HPWM channel must name a CCP module of the part: channel 2 on a part with one module,
// or 0 or 3 on one with two, would set up another module's PWM (or none), so it is refused at its
// line by number and part. The channels the part has still compile.
TEST(PulseAdinErrors, HpwmChannelTheDeviceLacks) {
    struct ChannelCase {
        const char* device;
        const char* channel;
        const char* message; // empty: the channel compiles
    };
    const ChannelCase cases[] = {
        {"16F628A", "2", "HPWM channel 2 names no CCP module of the 16F628A (it has CCP1 only)"},
        {"16F628A", "0", "HPWM channel 0 names no CCP module of the 16F628A (it has CCP1 only)"},
        {"16F628A", "1", ""},
        {"16F877A", "3", "HPWM channel 3 names no CCP module of the 16F877A (it has CCP1 and CCP2)"},
        {"16F877A", "0", "HPWM channel 0 names no CCP module of the 16F877A (it has CCP1 and CCP2)"},
        {"16F877A", "258", "HPWM channel 258 names no CCP module of the 16F877A (it has CCP1 and CCP2)"},
        {"16F877A", "2", ""},
        {"18F452", "3", "HPWM channel 3 names no CCP module of the 18F452 (it has CCP1 and CCP2)"},
        {"18F452", "0", "HPWM channel 0 names no CCP module of the 18F452 (it has CCP1 and CCP2)"},
        {"18F452", "2", ""},
        // A third module is the part's, but the run-time routine drives CCP1 and CCP2 alone.
        {"16F777", "3", "HPWM channel 3: HPWM drives only CCP1 and CCP2 of the 16F777"},
        {"16F777", "4", "HPWM channel 4 names no CCP module of the 16F777 (it has CCP1 to CCP3)"},
        {"16F777", "2", ""},
    };
    for (const ChannelCase& k : cases) {
        TempDir dir;
        const std::string source = "DEVICE " + std::string(k.device) + "\nXTAL 4\nHPWM " + k.channel + ", 192, 1000\n";
        const auto out = CompileText(dir, source);
        ASSERT_FALSE(out.result.empty()) << source;
        if (*k.message == 0) {
            EXPECT_NE(out.result[0], "ERROR") << source << out.ResultText();
            continue;
        }
        EXPECT_EQ(out.result[0], "ERROR") << source;
        EXPECT_TRUE(out.HasResultLine("Error at Line [3]\tIn file [PROG.BAS]\t\t*** " + std::string(k.message) + "! ***")) << source << out.ResultText();
    }
}

// The 12-bit library has no converter routine: ADIN is refused on a 12-bit part with a converter.
TEST(PulseAdinErrors, AdinIsRefusedOnTheTwelveBitCore) {
    for (const char* source : {"ADIN 0, B\n", "B = ADIN 0\n"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F506\nDIM B AS BYTE\n") + source);
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0], "ERROR") << source;
        EXPECT_NE(out.ResultText().find("ADIN not supported with 12-bit core devices"), std::string::npos) << source << out.ResultText();
    }
}

// A device without a converter refuses ADIN in each form.
TEST(PulseAdinErrors, AdinNeedsAConverter) {
    for (const char* source : {"ADIN 0, B\n", "B = ADIN 0\n"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F628A\nDIM B AS BYTE\n") + source);
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0], "ERROR") << source;
        EXPECT_NE(out.ResultText().find("No A/D Converter on this Device"), std::string::npos) << source << out.ResultText();
    }
}

} // namespace
