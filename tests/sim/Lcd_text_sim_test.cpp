// PRINT, CLS, CURSOR and AT on a character LCD, run in gpsim: the program's writes to the LCD ports are
// logged and fed to an HD44780 model, which must end up showing the expected text after an
// initialisation with the module's timing (15 ms after power-on, 4.1 ms and 100 us between the first
// strobes, 1.52 ms after clear and home, 37 us after every other transfer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Lcd_decoder.h"
#include "SimHarness.h"

namespace {

using kxsim::Hd44780Screen;
using kxsim::Hd44780Wiring;

struct LcdCase {
    std::string name;
    std::string device;
    int xtal;
    std::string declares; // the LCD and device lines of the program
    Hd44780Wiring wiring;
    int columns;
    std::string body;                  // the program after the declarations
    std::vector<std::string> expected; // the display lines, top first
};

uint64_t CyclesFor(double microseconds, int xtal) { return static_cast<uint64_t>(std::ceil(microseconds * xtal / 4.0)); }

// The waits the module needs after each transfer, by what it was.
void CheckTiming(const Hd44780Screen& screen, int xtal, const std::string& name) {
    ASSERT_FALSE(screen.transfers.empty()) << name;
    EXPECT_GE(screen.firstStrobe, CyclesFor(15000, xtal)) << name << ": the module needs 15 ms after power-on";
    for (size_t k = 1; k < screen.transfers.size(); ++k) {
        const auto& before = screen.transfers[k - 1];
        const auto& now = screen.transfers[k];
        double needed = 37;
        if (!before.data && (before.byte == 1 || before.byte == 2 || before.byte == 3)) needed = 1520;
        if (k == 1) needed = 4100; // after the first 8-bit function set
        if (k == 2) needed = 100;
        EXPECT_GE(now.cycle - before.cycle, CyclesFor(needed, xtal))
            << name << ": transfer " << k << " (" << (now.data ? "data " : "command ") << int(now.byte) << ") came too soon after "
            << (before.data ? "data " : "command ") << int(before.byte);
    }
}

void RunLcdCase(const LcdCase& lcd) {
    kxsim::SimOptions options;
    options.device = lcd.device;
    options.xtalMHz = lcd.xtal;
    options.cycleLimit = 2'000'000;
    for (const std::string& reg : {lcd.wiring.enReg, lcd.wiring.rsReg, lcd.wiring.dtReg})
        if (std::find(options.logWrites.begin(), options.logWrites.end(), reg) == options.logWrites.end()) options.logWrites.push_back(reg);
    const std::string program = "DEVICE " + lcd.device + "\nXTAL " + std::to_string(lcd.xtal) + "\n" + lcd.declares + lcd.body + "\nEND\n";
    const auto outcome = kxsim::RunSimProgram(program, options, lcd.name + ".BAS");
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    ASSERT_TRUE(outcome.reachedEnd) << lcd.name << " did not reach its END";
    const Hd44780Screen screen = kxsim::DecodeHd44780(outcome.writes, lcd.wiring);
    EXPECT_EQ(screen.fourBit, lcd.wiring.fourBitWiring) << lcd.name << ": the bus width the module was set to";
    for (size_t line = 0; line < lcd.expected.size(); ++line)
        EXPECT_EQ(screen.Line(static_cast<int>(line), lcd.columns), lcd.expected[line]) << lcd.name << " line " << line + 1;
    CheckTiming(screen, lcd.xtal, lcd.name);
}

const Hd44780Wiring kPortB4Bit{"portb", 2, "portb", 3, "portb", 4, true};
const Hd44780Wiring kPortD8Bit{"portc", 1, "portc", 0, "portd", 0, false};
const Hd44780Wiring kPortD4BitLow{"portc", 5, "portc", 4, "portd", 0, true};
const Hd44780Wiring kLatB4Bit{"portb", 2, "portb", 3, "portb", 4, true};

// Text, characters and numbers, AT with constants and variables, CURSOR, CLS as a statement and as an
// item; what a later write covers shows that the cursor was where it should be.
const std::string kTwoLineBody = R"(DIM LINE_NO AS BYTE
DIM COL AS BYTE
DIM V AS WORD
PRINT "JUNK"
CLS
V = 1234
PRINT "V=", DEC V, " ", HEX2 171
PRINT AT 2, 3, "ab", 65
LINE_NO = 2
COL = 9
PRINT AT LINE_NO, COL, "#", BIN4 5
CURSOR 1, 15
PRINT "Q"
LINE_NO = 1
CURSOR LINE_NO, 14
PRINT "P"
)";

TEST(LcdTextSim, TwoLineModulesShowWhatWasPrinted) {
    const std::vector<LcdCase> cases = {
        {"FOURBIT_877A", "16F877A", 4, "", kPortB4Bit, 16, kTwoLineBody, {"V=1234 AB    PQ ", "  abA   #0101   "}},
        {"EIGHTBIT_877A", "16F877A", 20,
         "DECLARE LCD_INTERFACE 8\nDECLARE LCD_DTPIN PORTD.0\nDECLARE LCD_RSPIN PORTC.0\nDECLARE LCD_ENPIN PORTC.1\n", kPortD8Bit, 16,
         kTwoLineBody, {"V=1234 AB    PQ ", "  abA   #0101   "}},
        {"FOURBIT_452", "18F452", 4, "", kLatB4Bit, 16, kTwoLineBody, {"V=1234 AB    PQ ", "  abA   #0101   "}},
        {"EIGHTBIT_452", "18F452", 20,
         "DECLARE LCD_INTERFACE 8\nDECLARE LCD_DTPIN PORTD.0\nDECLARE LCD_RSPIN PORTC.0\nDECLARE LCD_ENPIN PORTC.1\n", kPortD8Bit, 16,
         kTwoLineBody, {"V=1234 AB    PQ ", "  abA   #0101   "}},
    };
    for (const auto& lcd : cases) RunLcdCase(lcd);
}

// A 4-line module on the low half of the data port: lines 3 and 4 continue lines 1 and 2 in the
// module's memory, so a cursor placed wrongly would show on another line.
const std::string kFourLineBody = R"(DIM LINE_NO AS BYTE
PRINT CLS, "one"
PRINT AT 3, 2, "three"
PRINT AT 4, 20, "4"
LINE_NO = 2
CURSOR LINE_NO, 1
PRINT "two"
LINE_NO = 4
PRINT AT LINE_NO, 1, "four"
)";

TEST(LcdTextSim, FourLineModuleOnTheLowNibble) {
    const std::string declares = "DECLARE LCD_LINES 4\nDECLARE LCD_DTPIN PORTD.0\nDECLARE LCD_RSPIN PORTC.4\nDECLARE LCD_ENPIN PORTC.5\n";
    const std::vector<LcdCase> cases = {
        {"FOURLINE_877A", "16F877A", 8, declares, kPortD4BitLow, 20, kFourLineBody,
         {"one                 ", "two                 ", " three              ", "four               4"}},
        {"FOURLINE_452", "18F452", 10, declares, kPortD4BitLow, 20, kFourLineBody,
         {"one                 ", "two                 ", " three              ", "four               4"}},
    };
    for (const auto& lcd : cases) RunLcdCase(lcd);
}

} // namespace

namespace {

// CLS on a 12-bit core sends 254 and 1 to print, which initialises the module on its first use only:
// the power-on sequence, the 4-bit bus, two lines, display on, entry mode, then the clear twice.
TEST(LcdTextSim, ClsOnA12BitCoreInitialisesOnceAndClears) {
    kxsim::SimOptions options;
    options.device = "16F505";
    options.xtalMHz = 4;
    options.cycleLimit = 400'000;
    options.logWrites = {"portc"};
    const std::string program = "DEVICE 16F505\nXTAL 4\nDECLARE LCD_DTPIN PORTC.0\nDECLARE LCD_RSPIN PORTC.4\nDECLARE LCD_ENPIN PORTC.5\nCLS\nCLS\nEND\n";
    const auto outcome = kxsim::RunSimProgram(program, options, "CLS12.BAS");
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    ASSERT_TRUE(outcome.reachedEnd);
    const Hd44780Wiring wiring{"portc", 5, "portc", 4, "portc", 0, true};
    const Hd44780Screen screen = kxsim::DecodeHd44780(outcome.writes, wiring);
    std::vector<int> commands;
    for (const auto& transfer : screen.transfers) {
        EXPECT_FALSE(transfer.data) << "CLS sends no character";
        commands.push_back(transfer.byte);
    }
    EXPECT_EQ(commands, (std::vector<int>{0x30, 0x30, 0x30, 0x20, 0x28, 0x0C, 0x06, 0x01, 0x01}));
    EXPECT_TRUE(screen.fourBit);
    CheckTiming(screen, 4, "CLS12");
    // The second CLS waits out the 30 ms the first one gives the module.
    ASSERT_GE(screen.transfers.size(), 2u);
    EXPECT_GE(screen.transfers.back().cycle - screen.transfers[screen.transfers.size() - 2].cycle, 30000u);
}

} // namespace

namespace {

// PRINT on 12-bit cores, whose library prints through print and pr@dec with no character dispatcher:
// text, characters from W and from the work byte (an expression), decimal words and bytes with
// leading zeros suppressed, and characters sent after a number, which must return to the program
// rather than into the number printer's digit table.
TEST(LcdTextSim, PrintOnA12BitCoreShowsTextCharactersAndDecimals) {
    const Hd44780Wiring wiring{"portc", 5, "portc", 4, "portc", 0, true};
    const std::string declares = "DECLARE LCD_DTPIN PORTC.0\nDECLARE LCD_RSPIN PORTC.4\nDECLARE LCD_ENPIN PORTC.5\n"
                                 "DIM W AS WORD\nDIM B AS BYTE\nDIM K AS BYTE\n";
    const std::vector<LcdCase> cases = {
        {"PRINT12", "16F505", 4, declares, wiring, 21,
         "W = 40321\nB = 7\nK = 64\nPRINT CLS, \"N=\", DEC W, K + 1, @B, \"/\", DEC3 W, \"|\"\n"
         "PRINT #0, K, DEC 1000, B + 59\n",
         {"N=40321A7/129|0@1000B"}},
    };
    for (const auto& lcd : cases) RunLcdCase(lcd);
}

} // namespace
