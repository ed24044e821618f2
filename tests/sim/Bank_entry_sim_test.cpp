// Code reached from somewhere the compiler did not just come from, entered with each RAM bank
// selected: a macro body (compiled where the definition stands, run where it is called), the code
// after a macro definition and after a call, labels reached by the jumps and calls, the code after
// a program-memory table and after an in-line assembler block, and the code after a typed-move
// macro, and an interrupt handler. Each place counts once in a byte of bank 1 and once in a byte of bank 2; code that takes
// the selected bank for another one counts in another bank's byte instead. One program per core
// family holds every place, entered from banks 0 to 3 in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

using kxtest::BasicHex;

// Where the program's bytes stand on a device: the counters of place k at bank1 + k and bank2 + k,
// the byte SEL<b> of bank b whose SET_BANK selects that bank, the byte LV3 that a body leaves
// bank 3 selected with (every bank bit set, so code that takes bank 0 for granted after it errs).
struct BankDevice {
    std::string device;
    std::vector<unsigned> select; // SEL1 .. SEL3
    unsigned bank1;
    unsigned bank2;
    unsigned leave3;
    // Program-memory tables, interrupts and a CALL of a subroutine after END exist (a 12-bit CALL
    // reaches only the first half of a code page, where these subroutines do not stand).
    bool midRangeUp;
};

const BankDevice kDevices[] = {
    {"16F505", {0x3F, 0x5F, 0x7F}, 0x30, 0x50, 0x7E, false},
    {"16F877A", {0xB0, 0x120, 0x1A0}, 0xA0, 0x110, 0x1BF, true},
    {"18F452", {0x1C0, 0x2C0, 0x3C0}, 0x1A0, 0x2A0, 0x3D0, true},
};

// One place code is entered from: what stands before the program's first statement (macro
// definitions, compiled with bank 3 assumed), how it is entered ({S} selects the entry's bank again
// where the entry itself touches bank 0 first; {P} is the place's counter suffix, {N} a suffix
// unique to the entry), and what stands after END (subroutines, handlers).
struct EntryPlace {
    std::string name;
    bool needsMidRange;
    std::string definitions;
    std::string entry;
    std::string subroutines;
};

constexpr const char* kCount = "CA{P} = CA{P} + 1 : CB{P} = CB{P} + 1";

const std::vector<EntryPlace> kPlaces = {
    {"MacroBody", false, "BUMP{P} MACRO\n  " + std::string(kCount) + "\nENDM\n", "BUMP{P}\n", ""},
    {"AfterDefinition", false, "", "DEF{N} MACRO\n  LV3 = LV3 + 1\nENDM\n" + std::string(kCount) + "\n", ""},
    {"AfterCall", false, "LEAVE{P} MACRO\n  LV3 = LV3 + 1\nENDM\n", "LEAVE{P}\n" + std::string(kCount) + "\n", ""},
    {"Goto", false, "", "GOTO G{N}\nG{N}: " + std::string(kCount) + "\n", ""},
    {"GotoRaw", false, "", "GOTO (G{N})\nG{N}: " + std::string(kCount) + "\n", ""},
    {"Gosub", false, "", "GOSUB SUB{P}\n", "SUB{P}: " + std::string(kCount) + " : RETURN\n"},
    {"Call", true, "", "CALL SUB{P}\n", "SUB{P}: " + std::string(kCount) + " : RETURN\n"},
    {"CallRaw", true, "", "CALL (SUB{P})\n", "SUB{P}: " + std::string(kCount) + " : RETURN\n"},
    {"Branch", false, "", "IDX = 0\n{S}BRANCH IDX, [G{N}]\nG{N}: " + std::string(kCount) + "\n", ""},
    // Setting the timer's flag with its interrupt enabled enters the handler at once, in the bank
    // the main code left selected; the handler turns its interrupt off again.
    {"Interrupt", true, "ON_INTERRUPT GOTO ISR{P}\n", "ASM\n\tMovlw 0xA4\n\tMovwf INTCON\n\tNop\nENDASM\n",
     "ISR{P}:\n  CONTEXT SAVE\n  " + std::string(kCount) + "\n  INTCON.5 = 0 : INTCON.2 = 0\n  CONTEXT RESTORE\n"},
    {"AfterTable", true, "", "GOTO G{N}\nT{N}: LDATA 1, 2\nG{N}: " + std::string(kCount) + "\n", ""},
    {"AfterAsm", false, "", "ASM\n\tNop\nENDASM\n" + std::string(kCount) + "\n", ""},
    {"AfterTypedMove", false, "", "NUM_BYTE 5, LV3\n" + std::string(kCount) + "\n", ""},
};

std::string Fill(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) text.replace(at, key.size(), value);
    return text;
}

std::string SelectBank(int bank) { return bank == 0 ? "RESET_BANK\n" : "SET_BANK SEL" + std::to_string(bank) + "\n"; }

std::string Program(const BankDevice& d, const std::vector<size_t>& places) {
    std::string dims = "DEVICE " + d.device + "\nDIM IDX AS BYTE\n";
    for (int b = 1; b <= 3; ++b) dims += "DIM SEL" + std::to_string(b) + " AS BYTE AT " + BasicHex(d.select[b - 1]) + "\n";
    dims += "DIM LV3 AS BYTE AT " + BasicHex(d.leave3) + "\n";
    std::string definitions = SelectBank(3);
    std::string body;
    std::string tail;
    for (size_t k : places) {
        const std::string p = std::to_string(k);
        dims += "DIM CA" + p + " AS BYTE AT " + BasicHex(d.bank1 + static_cast<unsigned>(k)) + "\n";
        dims += "DIM CB" + p + " AS BYTE AT " + BasicHex(d.bank2 + static_cast<unsigned>(k)) + "\n";
        definitions += Fill(kPlaces[k].definitions, "{P}", p);
        tail += Fill(kPlaces[k].subroutines, "{P}", p);
        for (int b = 0; b <= 3; ++b) {
            const std::string entry = Fill(Fill(Fill(kPlaces[k].entry, "{P}", p), "{N}", p + "X" + std::to_string(b)), "{S}", SelectBank(b));
            body += SelectBank(b) + entry;
        }
    }
    return dims + definitions + body + "END\n" + tail;
}

TEST(BankEntry, EveryPlaceCodeIsEnteredFromRunsInTheBankItSelects) {
    for (const BankDevice& d : kDevices) {
        std::vector<size_t> places;
        for (size_t k = 0; k < kPlaces.size(); ++k)
            if (d.midRangeUp || !kPlaces[k].needsMidRange) places.push_back(k);
        kxsim::SimOptions options;
        options.device = d.device;
        options.cycleLimit = 100000;
        for (size_t k : places) {
            options.expect.push_back(kxsim::Expect("CA" + std::to_string(k), 1, 4));
            options.expect.push_back(kxsim::Expect("CB" + std::to_string(k), 1, 4));
        }
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(Program(d, places), options, "BANKENTRY.BAS");
        std::string failed;
        for (const std::string& problem : outcome.problems)
            for (size_t k : places)
                if (problem.find("CA" + std::to_string(k) + " ") != std::string::npos || problem.find("CB" + std::to_string(k) + " ") != std::string::npos)
                    failed += " " + kPlaces[k].name;
        EXPECT_TRUE(outcome.Passed()) << d.device << ": wrong in" << failed << "\n" << outcome.Diagnosis();
    }
}

// The 12-bit core's typed-move macros choose their bank bits at assembly time from the bank the
// code before them says it selected. Where the compiler does not know the bank, that claim is
// stale: a label that keeps the bank, reached by a jump in bank 0 after code of bank 1 fell into
// it; a macro body, entered from banks 1 and 3. Each row moves a constant into a byte of bank 1 or
// 2, which is cleared again between the entries.
struct UnknownBankMove {
    std::string name;
    std::string definitions;
    std::string body;
};

const UnknownBankMove kUnknownBankMoves[] = {
    {"LabelKeepingTheBank", "",
     "K = 0\nSET_BANK SEL1\nAGAIN:-\nNUM_BYTE 7, T1\nK = K + 1\nIF K < 2 THEN\n  T1 = 0\n  GOTO AGAIN\nENDIF\n"},
    {"MacroBody", "PUT MACRO\n  NUM_BYTE 7, T1\n  BYTE_BYTE T1, T2\nENDM\n",
     "SET_BANK SEL1\nPUT\nT1 = 0 : T2 = 0\nSET_BANK SEL3\nPUT\n"},
};

TEST(BankEntry, ATypedMoveWhereTheBankIsUnknownSelectsItsOwn) {
    for (const BankDevice& d : kDevices) {
        for (const UnknownBankMove& row : kUnknownBankMoves) {
            std::string program = "DEVICE " + d.device + "\nDIM K AS BYTE\n";
            for (int b = 1; b <= 3; ++b) program += "DIM SEL" + std::to_string(b) + " AS BYTE AT " + BasicHex(d.select[b - 1]) + "\n";
            program += "DIM T1 AS BYTE AT " + BasicHex(d.bank1) + "\nDIM T2 AS BYTE AT " + BasicHex(d.bank2) + "\n";
            program += row.definitions + row.body + "END\n";
            kxsim::SimOptions options;
            options.device = d.device;
            options.cycleLimit = 20000;
            options.expect = {kxsim::Expect("T1", 1, 7)};
            if (!row.definitions.empty()) options.expect.push_back(kxsim::Expect("T2", 1, 7));
            const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "UNKNOWNMOVE.BAS");
            EXPECT_TRUE(outcome.Passed()) << d.device << ", " << row.name << "\n" << outcome.Diagnosis();
        }
    }
}

} // namespace
