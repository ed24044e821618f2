// The statements that end a program or leave a handler, and the switches of port B's pull-ups and
// the analogue inputs: their refusals and warnings, and the code they write where the simulator
// cannot show it (the 12-bit core's OPTION register, the hooks in the end loops).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "Statement_fixture.h"
#include "TestSupport.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

enum class Report { Error, Warning, BareError, BareWarning };

struct Refusal {
    int core;
    std::function<void(Compiler&)> setUp; // device facts and declarations; may be empty
    const char* line;
    Report kind;
    std::string message;
};

std::string Expected(const StatementFixture& f, Report kind, const std::string& message) {
    switch (kind) {
    case Report::Error: return f.ErrorLine(message);
    case Report::Warning:
        return "Warning! Line [" + std::to_string(f.c.cur.CurrentSourceLine + 1) + "]\tIn file [" + f.c.cur.CurrentFileName + "]\t\t*** " +
               message + "! ***";
    case Report::BareError: return "\t*** " + message + " ***";
    case Report::BareWarning: return "\tWarning!\t*** " + message + " ***";
    }
    return {};
}

void WithUsb(Compiler& c) { c.device.OnboardUsb = 1; }
void WithUsbDescriptor(Compiler& c) {
    WithUsb(c);
    c.set.UsbSettings.DescriptorGiven = true;
}
void WithPortLayout(Compiler& c, uint32_t layout) { c.device.PortLayout = layout; }

// A device as the driver sets it up before the pass: its file's facts and registers, then the
// compiler's own rows (the 12-bit core's OPTION shadow among them); DEVICE names it.
std::function<void(Compiler&)> OnDevice(const std::string& device) {
    return [device](Compiler& c) {
        EXPECT_TRUE(PrepareDevice(c, device, static_cast<uint32_t>(c.PassNumber))) << device;
        RegisterSystemVariablesPass3(c);
        c.device.DeviceNameCopy = device;
    };
}

class EndStatementReports : public testing::TestWithParam<Refusal> {};

TEST_P(EndStatementReports, ReportTheirMessage) {
    const Refusal& r = GetParam();
    const bool warning = r.kind == Report::Warning || r.kind == Report::BareWarning;
    StatementFixture f(warning ? 4 : 3, r.core);
    if (r.setUp) r.setUp(f.c);
    f.CompileLine(r.line);
    ASSERT_FALSE(f.Messages().empty()) << r.line;
    EXPECT_EQ(f.Messages().front(), Expected(f, r.kind, r.message)) << r.line;
    if (!warning) {
        EXPECT_EQ(f.c.msg.ErrorCount, 1u) << r.line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, EndStatementReports,
    testing::Values(
        Refusal{14, {}, "END WHILE", Report::Error, "Unrecognised characters ' WHILE '"},
        Refusal{18, {}, "STOP NOW", Report::Error, "Unrecognised characters ' NOW '"},
        Refusal{12, {}, "EXIT_DEBUG", Report::Error, "EXIT_DEBUG not supported with 12-bit core devices"},
        Refusal{18, {}, "EXIT_DEBUG", Report::Error, "EXIT_DEBUG not supported with 16-bit devices"},
        Refusal{14, {}, "EXIT_DEBUG", Report::Warning, "ON DEBUG GOTO has not been initialised"},
        Refusal{14, {}, "PORTB_PULLUPS", Report::Error, "Variable or Value is Missing"},
        Refusal{14, {}, "PORTB_PULLUPS = MAYBE", Report::Error, "Invalid switch"},
        Refusal{12, [](Compiler& c) { WithPortLayout(c, 2); }, "PORTB_PULLUPS ON", Report::Warning,
                "No internal pullup resistors on this device. Command will be ignored"},
        Refusal{12, {}, "ALL_DIGITAL ON", Report::Warning, "No analogue ports on this device. ALL_DIGITAL Command ignored"},
        Refusal{14, {}, "ALL_DIGITAL ON", Report::Warning, "No analogue ports on this device. ALL_DIGITAL Command ignored"},
        Refusal{14, {}, "ALL_DIGITAL =", Report::Error, "Variable or Value is Missing"},
        Refusal{18, {}, "ALL_DIGITAL YES", Report::Error, "Invalid switch"},
        Refusal{14, {}, "USBINIT", Report::Error, "PICmicro device does not support USB"},
        Refusal{14, WithUsb, "USBINIT", Report::BareError, "USB DECRIPTOR FILE has not been specified"},
        Refusal{14, WithUsbDescriptor, "USBINIT", Report::BareWarning, "Defaulting to HIDCLASS.ASM for USB CLASS File"},
        Refusal{18, WithUsbDescriptor, "USBINIT", Report::Error, "USBINIT is only supported on 14-bit core USB devices (16C745, 16C765)"},
        // The assembler's directives need their argument; #ERROR its text in quotes.
        Refusal{14, {}, "#IF", Report::Error, "Variable or Value is Missing"},
        Refusal{14, {}, "#DEFINE", Report::Error, "Variable or Value is Missing"},
        Refusal{14, {}, "#ERROR Bad", Report::Error, "Missing quotes from error directive"}));

// The code each statement writes, where a simulator run cannot read it back.
struct Written {
    int core;
    std::function<void(Compiler&)> setUp;
    const char* line;
    std::vector<std::string> code;
};

class EndStatementCode : public testing::TestWithParam<Written> {};

TEST_P(EndStatementCode, WritesItsInstructions) {
    const Written& w = GetParam();
    StatementFixture f(4, w.core);
    f.c.set.RemarksEnabled = false;
    if (w.setUp) w.setUp(f.c);
    f.CompileLine(w.line);
    EXPECT_TRUE(f.Messages().empty()) << w.line << ": " << (f.Messages().empty() ? "" : f.Messages().front());
    EXPECT_EQ(f.Asm(), w.code) << w.line;
}

void PolledAndWatched(Compiler& c) {
    c.decl.soft = {true, true, "INT@LBL1", "ISR"};
    c.set.WatchdogEnabled = true;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, EndStatementCode,
    testing::Values(
        // The end loop: its label, the poll, the watchdog cleared, then Sleep; STOP clears the
        // watchdog before the poll and never sleeps.
        Written{14, PolledAndWatched, "END", {"Pb@lb2", "\tCall INT@LBL1", "\tClrwdt", "\tSleep", "\tGoto Pb@lb2"}},
        Written{14, {}, "END", {"Pb@lb2", "\tSleep", "\tGoto Pb@lb2"}},
        Written{14, PolledAndWatched, "STOP", {"Pb@lb2", "\tClrwdt", "\tCall INT@LBL1", "\tGoto Pb@lb2"}},
        // The 12-bit core's pull-ups: bit 6 of the OPTION shadow, copied to OPTION.
        Written{12, OnDevice("12F509"), "PORTB_PULLUPS ON",
                {"\tBcf OPTION_REG,6", "\tMovfw OPTION_REG", "\tOption"}},
        Written{12, OnDevice("12F509"), "PORTB_PULLUPS = OFF",
                {"\tBsf OPTION_REG,6", "\tMovfw OPTION_REG", "\tOption"}},
        Written{14, [](Compiler& c) { c.decl.soft = {true, true, "INT@LBL1", "ISR"}; }, "RESUME", {"\tRetfie"}},
        // The devices whose ADCON1 has a bit per pin.
        Written{18, OnDevice("18F1320"), "ALL_DIGITAL ON", {"\tSetf ADCON1"}},
        // An @ line goes out from its "@" on, as typed.
        Written{14, {}, "@ movlw 0x12 ; as typed", {"  movlw 0x12 ; as typed"}},
        Written{14, {}, "#IfDef Fast", {"\tifdef Fast"}},
        Written{14, {}, "#ELSE", {"\telse"}},
        Written{14, {}, "#UNDEFINE Fast", {"\t#undefine Fast"}},
        Written{14, {}, "#ERROR \"Too slow\"", {"\tError \"(In Asm) Too slow\""}}));

// An #ERROR that the assembler's conditional assembly reaches fails the assembly with its text;
// one it skips does not.
TEST(AssemblerDirectives, AnErrorDirectiveFailsOnlyWhereTheAssemblerReachesIt) {
    for (const bool reached : {true, false}) {
        TempDir dir;
        const std::string source = std::string("DEVICE 16F877A\n#DEFINE SPEED ") + (reached ? "2" : "1") +
                                   "\n#IF SPEED == 2\n#ERROR \"Speed 2 is not built\"\n#ENDIF\nEND\n";
        const auto out = CompileText(dir, source);
        EXPECT_EQ(out.succeeded, !reached) << out.ResultText();
        EXPECT_EQ(out.ResultText().find("(In Asm) Speed 2 is not built") != std::string::npos, reached) << out.ResultText();
    }
}

} // namespace
