// A SEROUT with a flow pin and a time-out anywhere in a program, even one that never runs, makes the
// number, REP and string routines stop a text at the first character their sender returns with the
// carry clear: that is how the time-out ends a SEROUT item. Every other sender must then return the
// carry set after each character it delivered. Each row sends numbers of every base and width, REP and
// STR items through one sender of the 14- or 16-bit core in a program that holds such a SEROUT, and the
// whole text must arrive: on the serial line, on the LCD, or in the I2C EEPROM, read back and sent on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SimHarness.h"

namespace {

// The items, in four lists short enough for a line of the LCD and a page of the EEPROM, and their text
// by plain reading of the values: W = 4321, SW = -123, HW = $BEEF, B = 5, A = "AB", D = 1234567, SD = -5,
// F = 2.5, DS = 300.
struct ItemList {
    std::string_view items;
    std::string_view text;
};

constexpr ItemList kLists[] = {
    {"DEC W, \",\", SDEC SW, \",\", HEX HW", "4321,-123,BEEF"},
    {"BIN B, \",\", REP \"*\"\\3, \",\", STR A\\2, \",\", HEX2 B", "101,***,AB,05"},
    {"DEC D, \",\", SDEC SD, \",\", DEC2 F", "1234567,-5,2.50"},
    {"HEX D, \",\", BIN DS", "12D687,100101100"},
};

// What one row does with a list (%L) at its place (%N: 0, 1, 2), and where its text comes out.
struct Sender {
    std::string_view name;
    std::string_view setup; // declarations of its own
    std::string_view statement;
    std::string_view readBack; // after the statements: code that sends what a bus wrote, with RSOUT
    bool lcd;                  // PRINT: the text is on the LCD's lines 1 to 4
    std::string_view serialPin;
};

// A bus writes each list at 16 times its place and the read-back sends the bytes on with RSOUT.
constexpr std::string_view kBusReadBack = "BUSOUT $A0, [%A]\nBUSIN $A1, [STR R\\%C]\nRSOUT STR R\\%C, 13\n";
constexpr std::string_view kMsspReadBack = "HBUSOUT $A0, [%A]\nHBUSIN $A1, [STR R\\%C]\nRSOUT STR R\\%C, 13\n";

constexpr Sender kSenders[] = {
    {"HSEROUT", "", "HSEROUT [%L, 13]\n", "", false, "portc6"},
    {"RSOUT", "", "RSOUT %L, 13\n", "", false, "portb0"},
    {"SEROUT", "", "SEROUT PORTB.0, 84, [%L, 13]\n", "", false, "portb0"},
    {"PRINT", "DECLARE LCD_LINES 4\n", "PRINT AT %P, 1, %L\n", "", true, ""},
    {"BUSOUT", "", "BUSOUT $A0, %A, [%L]\nDELAYMS 10\n", kBusReadBack, false, "portb0"},
    {"HBUSOUT", "", "HBUSOUT $A0, %A, [%L]\nDELAYMS 10\n", kMsspReadBack, false, "portb0"},
};

std::string Replace(std::string text, std::string_view hole, const std::string& with) {
    for (size_t at = text.find(hole); at != std::string::npos; at = text.find(hole, at + with.size())) text.replace(at, hole.size(), with);
    return text;
}

std::string Fill(std::string_view pattern, size_t place) {
    std::string text = Replace(std::string(pattern), "%L", std::string(kLists[place].items));
    text = Replace(text, "%A", std::to_string(16 * place));
    text = Replace(text, "%P", std::to_string(place + 1));
    return Replace(text, "%C", std::to_string(kLists[place].text.size()));
}

std::string Program(const std::string& device, const Sender& sender) {
    const std::string fuses = device.starts_with("18") ? "@ CONFIG OSC = XT, WDT = OFF, LVP = OFF\n" : "CONFIG XT_OSC, WDT_OFF\n";
    std::string text = "DEVICE " + device + "\nXTAL 4\n" + fuses +
                       "DECLARE HSERIAL_BAUD 9600\nDECLARE RSOUT_PIN PORTB.0\nDECLARE RSOUT_MODE TRUE\nDECLARE SERIAL_BAUD 9600\n"
                       "DECLARE SDA_PIN PORTC.4\nDECLARE SCL_PIN PORTC.3\n" + std::string(sender.setup) +
                       "DIM W AS WORD, SW AS WORD, HW AS WORD, B AS BYTE, A[3] AS BYTE, D AS DWORD, SD AS DWORD, DS AS DWORD, F AS FLOAT\n"
                       "DIM R[40] AS BYTE\n"
                       "W = 4321 : SW = -123 : HW = $BEEF : B = 5 : D = 1234567 : SD = -5 : DS = 300 : F = 2.5\n"
                       "A[0] = \"A\" : A[1] = \"B\" : A[2] = 0\n"
                       "PORTC = 0 : TRISC.6 = 0 : PORTB.0 = 1 : TRISB.0 = 0\n";
    for (size_t place = 0; place < std::size(kLists); ++place) text += Fill(sender.statement, place);
    for (size_t place = 0; place < std::size(kLists); ++place) text += Fill(sender.readBack, place);
    // Never run, but its time-out makes every sender answer with the carry.
    return text + "FINISH:\nGOTO FINISH\nNEVER:\nSEROUT PORTB.0\\PORTB.1, 84, 100, NEVER, [\"x\"]\n";
}

struct Case {
    std::string device;
    Sender sender;
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.device << " " << k.sender.name; }

class TimeoutCarrySenders : public testing::TestWithParam<Case> {};

TEST_P(TimeoutCarrySenders, DeliverTheWholeText) {
    const Case& k = GetParam();
    kxsim::SimOptions options;
    options.device = k.device;
    options.end = "FINISH";
    options.cycleLimit = 2'000'000;
    if (k.sender.name.ends_with("BUSOUT")) {
        for (const char* line : {"module library libgpsim_modules", "module load e24xx024 EE", "module load pullup PSDA", "module load pullup PSCL",
                                 "node nSDA", "node nSCL", "attach nSDA portc4 EE.SDA PSDA.pin", "attach nSCL portc3 EE.SCL PSCL.pin"})
            options.gpsimLines.push_back(line);
    }
    std::string expected;
    for (const ItemList& list : kLists) expected += std::string(list.text) + "\r";
    if (k.sender.lcd) {
        for (size_t place = 0; place < std::size(kLists); ++place)
            options.expectLcd.push_back({static_cast<int>(place + 1), std::string(kLists[place].text)});
    } else {
        options.serial = kxsim::SerialReceiver{std::string(k.sender.serialPin), 9600, false};
        options.expectSerial = expected;
    }
    const kxsim::SimOutcome run = kxsim::RunSimProgram(Program(k.device, k.sender), options, "CARRY.BAS");
    EXPECT_TRUE(run.Passed() && run.reachedEnd) << k.sender.name << " on the " << k.device << ":\n" << run.Diagnosis();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* device : {"16F877A", "18F452"})
        for (const Sender& sender : kSenders) cases.push_back({device, sender});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return "P" + info.param.device + "_" + std::string(info.param.sender.name); }

INSTANTIATE_TEST_SUITE_P(Senders, TimeoutCarrySenders, testing::ValuesIn(Cases()), CaseName);

} // namespace
