// Every operand that takes a constant holds it to the values the code it feeds can take: the counts,
// periods, states, pins, modes, addresses and codes of the commands, the table values given a size,
// CONFIG's number, the numbers of the DECLARE options, SET_OSCCAL's value, the literal fields of the
// instructions written as statements and a number's 32 bits. A value just
// inside compiles and assembles; one just outside (above, or below: a negative count would run as
// its two's complement) is refused at its line with the range, never cut to fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace constant_range_errors_test {

const std::vector<std::string> kAllCores = {"16F877A", "18F452", "16F505"};
const std::vector<std::string> kNot12 = {"16F877A", "18F452"};
const std::vector<std::string> k16Bit = {"18F452"};

// One operand: the statement with "%" where the value stands, the values it takes at the edges of
// its range, the values just outside them, and the message of a refused one ("%" the value).
struct RangeRow {
    std::vector<std::string> devices;
    std::string statement;
    std::vector<std::string> inside;
    std::vector<std::string> outside;
    std::string message;
};

std::string Counted(const std::string& lowest, const std::string& highest) {
    return "Constant % is out of range: " + lowest + " to " + highest + " allowed here";
}

const std::string kWord = Counted("0", "65535");
const std::string kByte = Counted("0", "255");
const std::string kLiteral = Counted("-128", "255");
const std::string kPin = "Pin number % is out of range (0 to 15)";
const std::string kTooLarge = "Value % does not fit in 32 bits";
const std::string kCdataWord = "Value does not fit a 14-bit word: CDATA values on a 14-bit core device are 0 to 16383";

std::string Option(const std::string& word, const std::string& range) { return word + " % is out of range: it takes " + range; }

const RangeRow kRows[] = {
    // The delays and the other timed commands: their counts, periods and durations.
    {kAllCores, "DELAYMS %", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "PAUSE %", {"65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "DELAYUS %", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "PAUSEUS %", {"65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "SLEEP %", {"65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "NAP %", {"0", "7"}, {"8", "-1"}, Counted("0", "7")},
    {kNot12, "FREQOUT PORTB.0, %, 1000", {"0", "65535"}, {"65536", "-100"}, kWord},
    {kNot12, "FREQOUT PORTB.0, 100, %", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "FREQOUT PORTB.0, 100, 1000, %", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "DTMFOUT PORTB.0, %, 10, [1]", {"65535"}, {"65536", "-50"}, kWord},
    {kNot12, "DTMFOUT PORTB.0, 200, %, [1]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "DTMFOUT PORTB.0, [1, %]", {"0", "15"}, {"16", "-1"}, Counted("0", "15")},
    {kAllCores, "SOUND PORTB.0, [%, 10]", {"0", "255"}, {"256", "-1"}, kByte},
    {kAllCores, "SOUND PORTB.0, [100, %]", {"255"}, {"256", "-1"}, kByte},
    {kNot12, "SOUND2 PORTB.0, PORTB.1, [%\\1000\\10]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "SOUND2 PORTB.0, PORTB.1, [1000\\%\\10]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "SOUND2 PORTB.0, PORTB.1, [1000\\1500\\%]", {"65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "BUTTON PORTB.0, %, 10, 3, B, 1, L", {"0", "1"}, {"2", "-1"}, Counted("0", "1")},
    {kAllCores, "BUTTON PORTB.0, 0, %, 3, B, 1, L", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUTTON PORTB.0, 0, 10, %, B, 1, L", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUTTON PORTB.0, 0, 10, 3, B, %, L", {"0", "1"}, {"2", "-1"}, Counted("0", "1")},
    {kAllCores, "PULSIN PORTB.0, %, W", {"0", "255"}, {"256", "-1"}, kByte},
    {kAllCores, "RCIN PORTB.0, %, W", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "PULSOUT PORTB.0, %", {"0", "65535"}, {"65536", "-1", "-2"}, kWord},
    {kAllCores, "POT PORTB.0, %, B", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "COUNTER PORTB.0, %, W", {"65535"}, {"65536", "-100"}, kWord},
    {kAllCores, "PWM PORTB.0, %, 10", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "PWM PORTB.0, 128, %", {"65535"}, {"65536", "-10"}, kWord},
    {kNot12, "HPWM 1, %, 1000", {"0", "255"}, {"256", "-1"}, kByte},
    {kAllCores, "SERVO PORTB.0, %", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "SEROUT PORTB.0, 84, %, [\"A\"]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "SEROUT PORTB.0\\PORTB.1, 84, 10, %, L, [\"A\"]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "SERIN PORTB.1, 84, %, L, [B]", {"65535"}, {"65536", "-1"}, kWord},
    // The fields of the serial, bus, one-wire and power-line commands: modes, time-outs, control
    // bytes, addresses, codes and counts.
    {kNot12, "SEROUT PORTB.0, %, [\"A\"]", {"65535"}, {"65536", "-84"}, kWord},
    {kNot12, "SERIN PORTB.1, %, [B]", {"65535"}, {"65536", "-84"}, kWord},
    {kNot12, "HSERIN %, L, [B]", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kNot12, "HRSIN {%, L}, B", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "XIN PORTB.1, PORTB.0, %, L, [W]", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kNot12, "XOUT PORTB.0, PORTB.1, [%\\1]", {"0", "15"}, {"16", "-1"}, Counted("0", "15")},
    {kNot12, "XOUT PORTB.0, PORTB.1, [1\\%]", {"0", "31"}, {"32", "-1"}, Counted("0", "31")},
    {kNot12, "XOUT PORTB.0, PORTB.1, [1\\1\\%]", {"1", "255"}, {"0", "256", "-1"}, Counted("1", "255")},
    {kAllCores, "OWRITE PORTB.0, %, [1]", {"0", "7"}, {"8", "-1"}, Counted("0", "7")},
    {kAllCores, "OREAD PORTB.0, %, [B]", {"0", "7"}, {"8", "-1"}, Counted("0", "7")},
    {kAllCores, "OWRITE PORTB.0, 1, [%]", {"0", "255"}, {"256", "-1"}, kByte},
    {kAllCores, "OREAD PORTB.0, 1, [SKIP %, B]", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUSOUT %, 5, [B]", {"0", "255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUSOUT %", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUSOUT $A0, %, [B]", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "BUSIN %, 5, [B]", {"255"}, {"256", "-1"}, kByte},
    {kAllCores, "BUSIN $A1, %, [B]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "HBUSOUT %, 5, [B]", {"255"}, {"256", "-1"}, kByte},
    {kNot12, "HBUSOUT $A0, %, [B]", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "B = HBUSIN %, 5", {"255"}, {"256", "-1"}, kByte},
    // HPWM's frequency, the EEPROM's and code memory's addresses, SEED's state, the LCD's cursor.
    {kNot12, "HPWM 1, 128, %", {"245", "65535"}, {"244", "-1000"}, "HPWM frequency % Hz is beyond Timer2's reach at 4MHz (245 to 65535 Hz)"},
    {kNot12, "HPWM 1, 128, -(%)", {}, {"1000"}, "HPWM frequency -% Hz is beyond Timer2's reach at 4MHz (245 to 65535 Hz)"},
    {kNot12, "EWRITE %, [B]", {"0", "255"}, {"-1"}, kByte},
    {{"16F877A"}, "B = EREAD %", {"255"}, {"256"}, "EEPROM address % is past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    // Inside an expression the address runs to the expression's end.
    {{"16F877A"}, "W = 1 + EREAD % + 0", {"255"}, {"256"}, "EEPROM address % is past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    {kNot12, "W = CREAD %", {"65535"}, {"65536", "-1"}, kWord},
    {kNot12, "W = 1 + CREAD %", {"65535"}, {"65536"}, kWord},
    {kNot12, "CWRITE %, [W]", {"65535"}, {"65536", "-1"}, kWord},
    {k16Bit, "CERASE %", {"65535"}, {"65536", "-1"}, kWord},
    {kAllCores, "SEED %", {"0", "65535"}, {"65536", "-1"}, kWord},
    {kNot12, "CURSOR %, B", {"255"}, {"256", "-1"}, kByte},
    {kNot12, "PRINT AT B, %, \"A\"", {"255"}, {"256", "-1"}, kByte},
    {kNot12, "SEROUT PORTB.0, 84, [AT B, %]", {"255"}, {"256", "-1"}, kByte},
    // A table value given a size word holds it, unsigned or as two's complement; a CDATA value on the
    // 14-bit core is one 14-bit word.
    {kNot12, "DATA WORD %", {"65535", "-32768"}, {"65536", "-32769"}, Counted("-32768", "65535")},
    {kNot12, "DATA BYTE %", {"255", "-128"}, {"256", "-129"}, Counted("-128", "255")},
    {kNot12, "DATA WORD 2 * %", {"32767"}, {"32768"}, "Constant 2 * % is out of range: -32768 to 65535 allowed here"},
    {kNot12, "LDATA WORD %", {"65535"}, {"65536", "-32769"}, Counted("-32768", "65535")},
    {kNot12, "LDATA BYTE %", {"255"}, {"256", "-129"}, Counted("-128", "255")},
    {kNot12, "EDATA WORD %", {"65535"}, {"65536"}, Counted("-32768", "65535")},
    {kNot12, "EDATA BYTE %", {"255"}, {"256"}, Counted("-128", "255")},
    {k16Bit, "CDATA WORD %", {"65535", "-32768"}, {"65536", "-32769"}, Counted("-32768", "65535")},
    {k16Bit, "CDATA BYTE %", {"255"}, {"256"}, Counted("-128", "255")},
    {{"16F877A"}, "CDATA %", {"0", "16383"}, {"16384", "70000", "-1"}, kCdataWord},
    {{"16F877A"}, "CDATA WORD %", {"16383"}, {"16384", "-1"}, kCdataWord},
    // A number in CONFIG is the whole configuration word.
    {{"16F877A"}, "CONFIG %", {"0", "16383"}, {"16384", "65536"}, Counted("0", "16383")},
    {{"16F505"}, "CONFIG %", {"4095"}, {"4096"}, Counted("0", "4095")},
    // A constant as a name, a group or an expression of constants is held to the range by its value.
    {kAllCores, "KV CON %\nPULSOUT PORTB.0, KV", {"65535"}, {"65536", "-1"}, "Constant KV is out of range: 0 to 65535 allowed here"},
    {kAllCores, "NAP (%)", {"7"}, {"8"}, "Constant (%) is out of range: 0 to 7 allowed here"},
    {kAllCores, "SOUND PORTB.0, [100, 1 + %]", {"254"}, {"255", "-2"}, "Constant 1 + % is out of range: 0 to 255 allowed here"},
    // A pin number converted at run time, as the commands that convert one at compile time.
    {kAllCores, "PULSOUT %, 10", {"0", "15"}, {"16", "-1"}, kPin},
    {kAllCores, "SOUND %, [1, 1]", {"15"}, {"16"}, kPin},
    {kAllCores, "PWM %, 1, 1", {"15"}, {"16"}, kPin},
    {kAllCores, "BUTTON %, 0, 10, 3, B, 1, L", {"15"}, {"16"}, kPin},
    {kNot12, "FREQOUT %, 10, 10", {"15"}, {"16"}, kPin},
    {kNot12, "SOUND2 PORTB.0, %, [1\\1\\1]", {"15"}, {"16"}, kPin},
    // The DECLARE options' numbers.
    {kAllCores, "DECLARE RSOUT_PACE %", {"0", "65535"}, {"65536", "-1"}, Option("RSOUT_PACE", "0 to 65535")},
    {kAllCores, "DECLARE SHIFT_DELAYUS %", {"65535"}, {"65536", "-1"}, Option("SHIFT_DELAYUS", "0 to 65535")},
    {kAllCores, "DECLARE ADIN_STIME %", {"65535"}, {"65536", "-1"}, Option("ADIN_STIME", "0 to 65535")},
    {kAllCores, "DECLARE ADIN_DELAY %", {"65535"}, {"65536"}, Option("ADIN_DELAY", "0 to 65535")},
    {kAllCores, "DECLARE BUTTON_DELAY %", {"0", "255"}, {"256", "-1"}, Option("BUTTON_DELAY", "0 to 255")},
    {kAllCores, "DECLARE GLCD_STROBE_DELAY %", {"255"}, {"256", "-1"}, Option("GLCD_STROBE_DELAY", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL_SPBRG %", {"255"}, {"256", "-1"}, Option("HSERIAL_SPBRG", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL_TXSTA %", {"255"}, {"256"}, Option("HSERIAL_TXSTA", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL_RCSTA %", {"255"}, {"256"}, Option("HSERIAL_RCSTA", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL2_SPBRG %", {"255"}, {"256"}, Option("HSERIAL2_SPBRG", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL2_TXSTA %", {"255"}, {"256"}, Option("HSERIAL2_TXSTA", "0 to 255")},
    {kAllCores, "DECLARE HSERIAL2_RCSTA %", {"255"}, {"256"}, Option("HSERIAL2_RCSTA", "0 to 255")},
    {kAllCores, "DECLARE SERIAL_BAUD %", {"16"}, {"15", "-1"}, Option("SERIAL_BAUD", "16 or more")},
    {kNot12, "DECLARE ADIN_TAD %", {"0", "3"}, {"4", "-1"}, Option("ADIN_TAD", "0 to 3")},
    {kAllCores, "DECLARE MAX_MACRO_PARAMS %", {"1", "30"}, {"31", "256", "276"}, "Maximum permitted amount of MACRO parameters is 30"},
    {kAllCores, "DECLARE MAX_MACRO_PARAMS %", {}, {"0", "-1"}, "Minimum permitted amount of MACRO parameters is 1"},
    {{"16F877A"}, "DECLARE CORE %", {"14"}, {"270", "13", "-14"}, "CORE % names no core: it takes 12, 14 or 16"},
    // Another core's code would not run on the part, nor most of it assemble.
    {{"16F505", "12F509"}, "DECLARE CORE %", {"12"}, {"14", "16"}, "CORE % does not match the device's 12-bit core"},
    {{"16F877A", "16F628A"}, "DECLARE CORE %", {"14"}, {"12", "16"}, "CORE % does not match the device's 14-bit core"},
    {{"18F452"}, "DECLARE CORE %", {"16"}, {"12", "14"}, "CORE % does not match the device's 16-bit core"},
    {kAllCores, "DECLARE SERIAL_DATA %", {"4", "9"}, {"3", "10", "-1"}, "Invalid amount of SERIAL DATA bits (4 - 9) only"},
    {kAllCores, "DECLARE RSIN_TIMEOUT %", {"0", "65535"}, {"65536", "-1"}, "RSIN_TIMEOUT must be from 0 to 65535 milliseconds"},
    {kAllCores, "DECLARE PULSIN_MAXIMUM %", {"1", "65535"}, {"65536"}, "PULSIN maximum count cannot be over 65535"},
    {kAllCores, "DECLARE PULSIN_MAXIMUM %", {}, {"0", "-1"}, "PULSIN maximum count cannot be 0"},
    {kAllCores, "DECLARE FONT_ADDR %", {"0", "7"}, {"8"}, "Invalid SLAVE Address for FONT eeprom"},
    // SET_OSCCAL's value goes into OSCCAL through one movlw.
    {{"12F509"}, "SET_OSCCAL %", {"0", "255"}, {"256", "300", "-1"}, kByte},
    // The literals of the instructions written as statements: eight bits on every core, and the
    // 16-bit core's own fields.
    {kAllCores, "MOVLW %", {"255", "-128", "0"}, {"256", "300", "-129"}, kLiteral},
    {kAllCores, "ANDLW %", {"255", "-128"}, {"256", "-129"}, kLiteral},
    {kAllCores, "IORLW %", {"255"}, {"256"}, kLiteral},
    {kAllCores, "XORLW %", {"255"}, {"256"}, kLiteral},
    {kAllCores, "RETLW %", {"255", "-128"}, {"256", "-129"}, kLiteral},
    {kAllCores, "MOVLW (%)", {"255"}, {"256"}, "Constant (%) is out of range: -128 to 255 allowed here"},
    {kAllCores, "MOVLW 2 * %", {"127"}, {"128"}, "Constant 2 * % is out of range: -128 to 255 allowed here"},
    {kNot12, "ADDLW %", {"255", "-128"}, {"256", "-129"}, kLiteral},
    {kNot12, "SUBLW %", {"255"}, {"256"}, kLiteral},
    {k16Bit, "MULLW %", {"255"}, {"256"}, kLiteral},
    {k16Bit, "MOVLB %", {"0", "15"}, {"16", "-1"}, Counted("0", "15")},
    {k16Bit, "LFSR 0, %", {"0", "4095"}, {"4096", "-1"}, Counted("0", "4095")},
    {k16Bit, "LFSR %, 0", {"0", "2"}, {"3"}, Counted("0", "2")},
    // A number below -2147483648 does not fit 32 bits, as one above 4294967295 does not.
    {kNot12, "D = %", {"-2147483648", "4294967295"}, {"-2147483649", "4294967296", "-4294967295"}, kTooLarge},
    {kNot12, "D = W + %", {"-2147483648"}, {"-2147483649"}, kTooLarge},
    {kNot12, "IF D = % THEN B = 1", {"-2147483648"}, {"-2147483649"}, kTooLarge},
    {kNot12, "F = %", {"-2147483648"}, {"-2147483649"}, kTooLarge},
    {{"16F505"}, "W = %", {"-2147483648", "4294967295"}, {"-2147483649", "4294967296"}, kTooLarge},
};

std::string Replaced(std::string text, const std::string& value) {
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + value.size())) text.replace(at, 1, value);
    return text;
}

struct Check {
    std::string device, statement, message; // message empty: it compiles
    int line = 0;
};

std::vector<Check> Checks() {
    std::vector<Check> checks;
    for (const RangeRow& row : kRows) {
        // The statement's own line, after the head's five and any line the row puts before it.
        const int line = 6 + static_cast<int>(std::count(row.statement.begin(), row.statement.end(), '\n'));
        for (const std::string& device : row.devices) {
            for (const std::string& v : row.inside) checks.push_back({device, Replaced(row.statement, v), "", line});
            for (const std::string& v : row.outside) checks.push_back({device, Replaced(row.statement, v), Replaced(row.message, v), line});
        }
    }
    return checks;
}

// The 12-bit core has no DWORD or FLOAT: there D and F are WORDs.
std::string Source(const Check& k) {
    const bool wide = k.device != "16F505" && k.device != "12F509";
    return "DEVICE " + k.device + "\nDECLARE WATCHDOG ON\nDIM W AS WORD, B AS BYTE\nDIM D AS " + std::string(wide ? "DWORD" : "WORD") +
           ", F AS " + std::string(wide ? "FLOAT" : "WORD") + "\nL:\n" + k.statement + "\nEND\n";
}

TEST(ConstantRangeErrors, AValueJustInsideCompilesAndOneJustOutsideIsRefusedAtItsLineWithTheRange) {
    const std::vector<Check> checks = Checks();
    std::vector<std::string> faults(checks.size());
    RunInParallel(checks.size(), [&](size_t n) {
        const Check& k = checks[n];
        TempDir dir;
        const auto out = CompileText(dir, Source(k));
        const std::string messages = out.ResultText();
        const std::string where = k.device + ": " + k.statement + "\n" + messages;
        if (k.message.empty()) {
            if (!out.succeeded) faults[n] = "refused, should compile: " + where;
            return;
        }
        const std::string at = "Error at Line [" + std::to_string(k.line) + "]";
        if (out.succeeded || out.exitStatus != 1) faults[n] = "not refused before the assembler: " + where;
        else if (messages.find(k.message) == std::string::npos) faults[n] = "no \"" + k.message + "\": " + where;
        else if (messages.find(at) == std::string::npos) faults[n] = "not at line " + std::to_string(k.line) + ": " + where;
    });
    for (const std::string& fault : faults) EXPECT_TRUE(fault.empty()) << fault;
    EXPECT_GT(checks.size(), 400u);
}

} // namespace constant_range_errors_test
