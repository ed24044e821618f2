// #ENABLE of a routine that drives hardware the device lacks (a module, a kind of memory, the ports
// of its pins) is refused at its line with the refusal of the routine's own statement, never with an
// internal error after the last line or the assembler's errors. Each routine word is compiled beside
// its statement on parts that lack one piece of hardware or another: where the statement is refused,
// the word is refused with the same message; where the statement compiles, so does the word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"
#include "symbols/LibraryRequests.h"

using namespace kxtest;

namespace enable_peripheral_errors_test {

struct Routine {
    const char* word;
    const char* statement; // a statement that calls the routine, on line 6
    std::vector<const char*> ignoredOn; // parts with the hardware whose core's library has no such routine
};

const std::vector<Routine> kRoutines = {
    {"HRSOUT", "HRSOUT B", {}},
    {"HRSIN", "HRSIN B", {}},
    {"HPWM", "HPWM 1,128,1000", {}},
    {"ADIN", "B = ADIN 0", {}},
    {"HBUSOUT", "HBUSOUT 160,0,[B]", {}},
    {"HBUSOUTB", "HBUSOUT 160,0,[B]", {}},
    {"HBUSIN", "HBUSIN 160,0,[B]", {}},
    {"HBUSINB", "HBUSIN 160,0,[B]", {}},
    {"HBSTART", "HBSTART", {}},
    {"HBRESTART", "HBRESTART", {}},
    {"EREAD", "B = EREAD 0", {}},
    {"EWRITE", "EWRITE 0,[B]", {}},
    {"CREAD", "W = CREAD 0", {}},
    {"CWRITE", "CWRITE 0,[W]", {}},
    {"CERASE", "CERASE 0", {"16F877A", "16F88"}},
    {"CSTR", "RSOUT CSTR T1", {}},
    {"BUSOUT", "BUSOUT 160,0,[B]", {}},
    {"BUSIN", "B = BUSIN 160,0", {}},
    {"BSTART", "BSTART", {}},
    {"LCD_PLOT", "CLS", {}},
    {"CIRCLE", "CLS", {}},
    {"GLCD_CLS", "CLS", {}},
};

// 12F508: 12-bit, nothing; 16F84A: EEPROM only; 16F628A: USART, CCP, EEPROM; 16F88: SSP (slave
// only), flash, ports A and B; 16F72: no EEPROM, 8-bit converter; 12F675: GPIO only; 18C452: a
// 16-bit part without EEPROM or flash writes; 16F877A: everything.
constexpr const char* kParts[] = {"12F508", "16F84A", "16F628A", "16F88", "16F72", "12F675", "18C452", "16F877A"};

std::string Program(const char* part, const std::string& line) {
    return "DEVICE " + std::string(part) + "\nXTAL = 4\nDECLARE LCD_TYPE GRAPHIC\nDIM B AS BYTE\nDIM W AS WORD\n" + line + "\nT1: END\n";
}

// The message of an error at line 6, or empty when the compile succeeded or failed otherwise.
std::string ErrorAtLine6(const CompileOutcome& out) {
    const std::string head = "Error at Line [6]\tIn file [PROG.BAS]\t\t*** ";
    if (out.result.size() != 2 || out.result[0] != "ERROR" || out.result[1].rfind(head, 0) != 0) return "";
    return out.result[1].substr(head.size());
}

bool Ignored(const Routine& r, const std::string& part) {
    for (const char* p : r.ignoredOn)
        if (part == p) return true;
    return false;
}

TEST(EnablePeripheral, ARoutineIsRefusedWhereItsStatementIsAndTakenWhereItCompiles) {
    // Each routine on each part as its statement and as #ENABLE: the programs are compiled on a few
    // threads at once, and compared afterwards in order.
    std::vector<std::string> programs;
    for (const Routine& r : kRoutines)
        for (const char* part : kParts) {
            programs.push_back(Program(part, r.statement));
            programs.push_back(Program(part, std::string("#ENABLE ") + r.word));
        }
    std::vector<CompileOutcome> outcomes(programs.size());
    RunInParallel(programs.size(), [&](size_t k) {
        TempDir dir;
        outcomes[k] = CompileText(dir, programs[k]);
    });
    size_t next = 0;
    for (const Routine& r : kRoutines) {
        for (const char* part : kParts) {
            const std::string where = std::string(part) + " #ENABLE " + r.word;
            const CompileOutcome& statement = outcomes[next++];
            const CompileOutcome& enable = outcomes[next++];
            if (statement.succeeded || Ignored(r, part)) {
                EXPECT_TRUE(enable.succeeded) << where << ": " << enable.ResultText();
                continue;
            }
            const std::string message = ErrorAtLine6(statement);
            ASSERT_FALSE(message.empty()) << where << ": the statement " << r.statement << " gave " << statement.ResultText();
            EXPECT_EQ(ErrorAtLine6(enable), message) << where << ": " << enable.ResultText();
        }
    }
}

// Every routine word that names the hardware it drives is in the sweep above.
TEST(EnablePeripheral, EveryWordThatNeedsHardwareIsSwept) {
    for (const EnableRoutineWord& w : EnableRoutineWords()) {
        if (w.needs == Peripheral::None) continue;
        bool swept = false;
        for (const Routine& r : kRoutines) swept = swept || w.word == r.word;
        // The graphic LCD routines share their pins and the software bus routines theirs: a few
        // stand for the rest.
        swept = swept || w.needs == Peripheral::GraphicLcdPins;
        swept = swept || w.needs == Peripheral::BusPins;
        EXPECT_TRUE(swept) << w.word;
    }
}

} // namespace enable_peripheral_errors_test
