// The typed-move statements: one macro line each with the operands as typed, the bank the macro
// leaves, the float work bytes and conversion routines the float forms ask for, and #ENABLE.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LineFixture.h"
#include "OptionRun.h"
#include "TestSupport.h"
#include "files/File_names.h"
#include "statements/Typed_move_macros.h"
#include "symbols/LibraryRequests.h"

using namespace kxtest;

namespace {

// The variables the statements below name.
const std::vector<std::string> kDims = {"DIM B AS BYTE", "DIM W AS WORD", "DIM CNT AS BYTE", "DIM TOTAL AS WORD"};

// Compiles one typed-move statement in pass 4 with `bank` assumed before it; inMacro compiles it as
// a line of the body of a macro with those parameters.
Compiler TypedMove(const std::string& line, int bank = 2, int core = 14, const std::vector<std::string>* inMacro = nullptr,
                   bool declare = true) {
    Compiler c;
    PrepareCompiler(c, 4, core);
    if (declare) DeclareVariables(c, kDims);
    if (inMacro) {
        c.macros.Defining = "MOVE";
        c.macros.DefiningParameters = *inMacro;
    }
    SetLine(c, line);
    const size_t space = line.find(' ');
    c.cur.StatementWord = UpperAscii(line.substr(0, space));
    c.cur.LinePos = static_cast<uint32_t>(space == std::string::npos ? line.size() : space);
    c.out.CurrentRamBank = bank;
    CompileTypedMoveMacro(c);
    return c;
}

bool IsSymbol(Compiler& c, const std::string& name) {
    return std::any_of(c.symbols.rows.begin(), c.symbols.rows.end(), [&](const SymbolRow& row) { return row.Name == name; });
}

// The parameters of each macro as the generated device include defines it ("byte_word\tmacro
// bytein,wordout"), upper-cased, by the macro's name.
std::map<std::string, std::vector<std::string>> MacroParameters(const std::string& device) {
    std::ifstream in(BuildDir() + "INC/P" + device + ".tvm");
    std::map<std::string, std::vector<std::string>> found;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find("\tmacro");
        if (tab == std::string::npos || tab == 0) continue;
        std::vector<std::string>& parameters = found[line.substr(0, tab)];
        std::stringstream list(line.substr(std::min(line.size(), tab + 7)));
        for (std::string p; std::getline(list, p, ',');)
            if (const size_t at = p.find_first_not_of(" \t"); at != std::string::npos) parameters.push_back(UpperAscii(p.substr(at)));
    }
    return found;
}

// Each word with as many operands as its macro takes, parameters of the macro being defined written
// in lower case: they are passed on in the one spelling of the macro's head, capitals.
TEST(TypedMoveStatements, EveryWordInvokesItsMacroWithTheParametersSpeltAsTheHead) {
    EXPECT_EQ(TypedMoveMacroWords().size(), 47u);
    const auto parameters = MacroParameters("18F452");
    for (const std::string_view word : TypedMoveMacroWords()) {
        const auto found = parameters.find(LowerAscii(word));
        ASSERT_NE(found, parameters.end()) << word;
        std::string operands;
        for (const std::string& p : found->second) operands += (operands.empty() ? " " : ", ") + LowerAscii(p);
        const Compiler c = TypedMove(std::string(word) + operands + " ' note", 2, 18, &found->second);
        EXPECT_EQ(c.out.asmlist, std::vector<std::string>{"\t" + LowerAscii(word) + UpperAscii(operands) + " "}) << word;
        const bool returns = word.substr(0, 7) == "RETURN_";
        EXPECT_EQ(c.out.CurrentRamBank, returns ? 2 : 0) << word;
    }
}

// A one-letter name of the program is written as the assembler file knows it; a one-letter parameter
// of the macro being defined is the assembler's to replace, and stays.
TEST(TypedMoveStatements, OneLetterNamesReachTheAssemblerByTheirWrittenNames) {
    EXPECT_EQ(TypedMove("BYTE_WORD B, W").out.asmlist, std::vector<std::string>{"\tbyte_word _B, _W"});
    EXPECT_EQ(TypedMove("NUM_BIT 1, CNT, 3").out.asmlist, std::vector<std::string>{"\tnum_bit 1, CNT, 3"});
    Compiler c;
    PrepareCompiler(c, 4, 14);
    c.macros.DefiningParameters = {"S", "D"};
    SetLine(c, "BYTE_WORD S, D ");
    c.cur.StatementWord = "BYTE_WORD";
    c.cur.LinePos = 9;
    CompileTypedMoveMacro(c);
    EXPECT_EQ(c.out.asmlist, std::vector<std::string>{"\tbyte_word S, D"});
}

// The macro leaves bank 0 selected: the compiler assumes it without writing a bank line. A RETURN_
// form keeps the bank the code had.
TEST(TypedMoveStatements, TheBankAfterTheMacro) {
    const Compiler moved = TypedMove("BYTE_WORD Cnt, Total");
    EXPECT_EQ(moved.out.asmlist, std::vector<std::string>{"\tbyte_word CNT, TOTAL"});
    EXPECT_EQ(moved.out.CurrentRamBank, 0);
    const std::vector<std::string> none;
    const Compiler returned = TypedMove("RETURN_WORD Total", 2, 14, &none);
    EXPECT_EQ(returned.out.CurrentRamBank, 2);
    // Without its operand the macro would fail in the assembler, on a line of the device file.
    const Compiler bare = TypedMove("NUM_WREG");
    EXPECT_TRUE(bare.out.asmlist.empty());
    EXPECT_EQ(bare.msg.ErrorCount, 1u);
}

TEST(TypedMoveStatements, TheFloatFormsDeclareTheirWorkAndRequestTheirRoutine) {
    struct FloatCase {
        const char* line;
        bool LibraryRequests::*request;
        std::vector<std::string> declared;
    };
    const std::vector<std::string> fullSet = {"_SIGN",       "_FP_FLAGS",  "_FP_TEMP",  "_AEXP",     "TVQ_AARGHHH", "TVQ_AARGHH",
                                              "TVQ_AARGH",   "TVQ_AARG",   "TVQ_BARGHHH", "TVQ_BARGHH", "TVQ_BARGH", "TVQ_BARG"};
    const std::vector<std::string> toInteger = {"_SIGN", "_FP_FLAGS", "_AEXP", "TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG",
                                                "PPZ", "_FP_TEMP"};
    for (const FloatCase& f : {FloatCase{"BYTE_FLOAT B, F", &LibraryRequests::NeedByteToFloat, fullSet},
                               FloatCase{"BIT_FLOAT B, 1, F", &LibraryRequests::NeedByteToFloat, fullSet},
                               FloatCase{"WREG_FLOAT F", &LibraryRequests::NeedByteToFloat, fullSet},
                               FloatCase{"WORD_FLOAT W, F", &LibraryRequests::NeedWordToFloat, fullSet},
                               FloatCase{"DWORD_FLOAT D, F", &LibraryRequests::NeedDwordToFloat, fullSet},
                               FloatCase{"FLOAT_WREG F", &LibraryRequests::NeedFloatToDword, toInteger},
                               FloatCase{"FLOAT_BYTE F, B", &LibraryRequests::NeedFloatToDword, toInteger},
                               FloatCase{"FLOAT_WORD F, W", &LibraryRequests::NeedFloatToDword, toInteger},
                               FloatCase{"FLOAT_DWORD F, D", &LibraryRequests::NeedFloatToDword, toInteger},
                               FloatCase{"FLOAT_BIT F, B, 2", &LibraryRequests::NeedFloatToDword, toInteger}}) {
        Compiler c = TypedMove(f.line, 0, 18, nullptr, false);
        EXPECT_TRUE(c.need.NeedFloatPackage) << f.line;
        EXPECT_TRUE(c.need.*f.request) << f.line;
        std::vector<std::string> names;
        for (const SymbolRow& row : c.symbols.rows) names.push_back(row.Name);
        EXPECT_EQ(names, f.declared) << f.line;
    }
    for (const char* line : {"NUM_FLOAT 5, F", "FLOAT_FLOAT F, G"}) {
        const Compiler c = TypedMove(line, 0, 18, nullptr, false);
        EXPECT_TRUE(c.symbols.rows.empty()) << line;
        EXPECT_FALSE(c.need.NeedFloatPackage) << line;
    }
}

TEST(TypedMoveStatements, AFloatFormUsedTwiceDeclaresEachByteOnce) {
    OptionRun run(18);
    run.Run({"DIM BV AS BYTE, FV AS FLOAT, GV AS FLOAT", "BYTE_FLOAT BV, FV", "BYTE_FLOAT BV, GV"});
    EXPECT_TRUE(run.Errors().empty());
    EXPECT_EQ(run.Code(), (std::vector<std::string>{"\tbyte_float BV, FV", "\tbyte_float BV, GV"}));
    std::set<std::string> names;
    size_t floatRows = 0;
    for (const SymbolRow& row : run.c.symbols.rows) {
        if (row.Name.rfind("TVQ_", 0) != 0 && row.Name[0] != '_') continue;
        ++floatRows;
        names.insert(row.Name);
    }
    EXPECT_EQ(floatRows, 12u);
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(IsSymbol(run.c, "TVQ_BARG"));
}

// ---- #ENABLE ----

using RequestBytes = std::array<unsigned char, sizeof(LibraryRequests)>;

RequestBytes Bytes(const LibraryRequests& need) { return std::bit_cast<RequestBytes>(need); }

std::vector<size_t> ChangedFlags(const std::string& statement) {
    OptionRun run;
    // Every piece of hardware a routine may drive: a routine the part lacks is refused.
    auto& d = run.c.device;
    d.OnboardUart = 1;
    d.MsspType = 2;
    d.OnboardAdc = 1;
    d.EepromSize = 256;
    d.FlashCapable = 1;
    // HPWM also needs its CCP1 pin, which this part without a device file takes from a DECLARE.
    run.Run({"SYMBOL CCP1CON = 0", "DECLARE CCP1_PIN PORTB.3", statement});
    const RequestBytes before = Bytes(LibraryRequests{});
    const RequestBytes after = Bytes(run.c.need);
    std::vector<size_t> changed;
    for (size_t k = 0; k < after.size(); ++k)
        if (after[k] != before[k]) changed.push_back(k);
    return changed;
}

TEST(EnableRoutine, EveryWordSetsItsOwnFlag) {
    EXPECT_EQ(EnableRoutineWords().size(), 122u);
    std::set<std::vector<size_t>> seen;
    for (const EnableRoutineWord& word : EnableRoutineWords()) {
        const std::vector<size_t> changed = ChangedFlags("#ENABLE " + std::string(word.word));
        EXPECT_EQ(changed.size(), word.alsoNeeds ? 2u : 1u) << word.word;
        // KEYPAD and INKEY are one routine; every other word has a flag of its own.
        if (word.word != "INKEY") {
            EXPECT_TRUE(seen.insert(changed).second) << word.word;
        }
    }
    EXPECT_EQ(ChangedFlags("#ENABLE KEYPAD"), ChangedFlags("#ENABLE INKEY"));
}

TEST(EnableRoutine, TheNamedFlags) {
    struct EnableCase {
        const char* statement;
        std::vector<bool LibraryRequests::*> flags;
        std::vector<std::string> errors;
    };
    using L = LibraryRequests;
    const EnableCase cases[] = {
        {"#ENABLE DELAYMS, OUTDEC", {&L::NeedDelayms, &L::NeedOutdec}, {}},
        {"#ENABLE SHOUT, SHIN", {&L::NeedShout, &L::NeedShin}, {}},
        {"#ENABLE OUTSBIN, OUTSBIN32", {&L::NeedOutsbin, &L::NeedOutsbin32}, {}},
        {"#ENABLE HBUSIN", {&L::NeedHbusin, &L::NeedMsspInit}, {}},
        {"#ENABLE KEYPAD", {&L::NeedInkey}, {}},
        {"#ENABLE LCD_CHECK_PAGE, FP_ADD, LONG_MODULUS", {&L::NeedLcdCheckPage, &L::NeedFpAdd, &L::NeedLongModulus}, {}},
        {"#ENABLE FOO", {}, {"Unrecognised library subroutine name"}},
        {"#ENABLE PWM, FOO, POT", {&L::NeedPwm}, {"Unrecognised library subroutine name"}},
        {"#ENABLE RSOUT RSIN", {&L::NeedRsout}, {"Comma missing, or command terminated incorrectly"}},
        {"#ENABLE DIV32 : #ENABLE SOUND2", {&L::NeedDiv32, &L::NeedSound2}, {}},
    };
    for (const EnableCase& e : cases) {
        OptionRun run;
        run.c.device.MsspType = 2; // the hardware I2C routines need a master-capable MSSP
        run.Run({e.statement});
        LibraryRequests expected;
        for (const auto flag : e.flags) expected.*flag = true;
        EXPECT_EQ(Bytes(run.c.need), Bytes(expected)) << e.statement;
        EXPECT_EQ(run.Errors(), e.errors) << e.statement;
    }
}

TEST(EnableRoutine, EveryPassStartsWithoutRequestsButFiveFlagsOutlastIt) {
    LibraryRequests all;
    RequestBytes set = Bytes(all);
    set.fill(1);
    Compiler c;
    c.need = std::bit_cast<LibraryRequests>(set);
    ResetLibraryRequests(c);
    LibraryRequests kept;
    for (const auto flag : {&LibraryRequests::NeedDiv32, &LibraryRequests::NeedDv32w, &LibraryRequests::NeedFreqoutOneTone,
                            &LibraryRequests::NeedFpAsin, &LibraryRequests::NeedFpAcos})
        kept.*flag = true;
    EXPECT_EQ(Bytes(c.need), Bytes(kept));
}

} // namespace
