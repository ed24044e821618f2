// The symbol, label and macro tables: the short-name rule, rows and their limits, bank gaps,
// duplicate labels and macros.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "LineFixture.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;

namespace {

// Exercises the symbol, label and macro tables by calling their add and lookup functions on a
// compiler state the fixture prepares afresh for each test. A typical test sets the state a rule
// depends on (pass number, next RAM address, RAM size, stored labels), makes the call, then reads
// back the newest row, the counters and the collected error texts. The pass number matters
// throughout: labels and macros are recorded in the collecting pass, and the later passes check
// them and report. Two parameterized suites reuse the fixture for the short-name rule and the bank
// gaps.
class SymbolTables : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c);
        SetLine(c, "DIM X AS BYTE");
    }
    // What a declaration hands to a new row.
    static Operand Describe(uint8_t type, uint32_t value, const std::string& asmName, uint32_t bit = 0) {
        // The value counts for rows that are not RAM rows; a RAM row at the next free address
        // ignores it.
        return {.type = type, .value = value, .bit = bit, .asmName = asmName};
    }
    // At least one row must exist, so tests assert the add first or know that it succeeds.
    const SymbolRow& Last() const { return c.symbols.rows.back(); }
    Compiler c;
};

TEST(WorkRegisters, FixedListOfNames) {
    // The list is exact at its edges: PP0 to PP10 belong but PP11 does not, SP#P8 to SP#P15 belong
    // but P7 and P16 do not, and TVQ#VAR stops at 6 here. Matching is case-sensitive, so "gen" is
    // refused below.
    for (const char* name : {"GEN", "GENL", "RPFH", "PP0", "PP10HHH", "PPZHHH", "TVQ#VAR0", "TVQ#VAR6HHH", "_GLCD_YPOS", "TVQ_BARGHHH",
                             "_SIGN", "_FP_TEMPB3", "SP#P8", "SP#P15", "TVQ#RNDH", "_GLCD_YPOS#TEMP", "_PFONT_CHR#ADDRSH"})
        EXPECT_TRUE(IsWorkRegisterName(name)) << name;
    for (const char* name : {"PP11", "PP12H", "_AEXP", "_BEXP", "TVQ#VAR7", "SP#P7", "SP#P16", "gen", "WSAVE", "TVQ_CARG", "S@ST", ""})
        EXPECT_FALSE(IsWorkRegisterName(name)) << name;
}

// One name as written in the source and the form the table must store.
struct MangleCase {
    const char* name;
    const char* stored;
};
// GoogleTest finds this overload by argument type, so a failing case shows its name instead of raw
// bytes.
void PrintTo(const MangleCase& t, std::ostream* os) { *os << t.name; }

class ShortNames : public SymbolTables, public ::testing::WithParamInterface<MangleCase> {};

TEST_P(ShortNames, OneLetterAndHashNamesGetAnUnderscore) {
    std::string name = GetParam().name;
    // The name is changed in place. The second call below gets the already changed name, and since
    // "_A" has two characters and "_B#VR1" has no hash in second place, neither matches the rule
    // again.
    MangleShortName(c, name);
    EXPECT_EQ(name, GetParam().stored);
    MangleShortName(c, name);
    EXPECT_EQ(name, GetParam().stored) << "the rule applies once";
}

// The prefix goes to a lone letter or underscore and to a letter followed directly by a hash. A
// lone digit, a lone hash and the empty string stay as they are.
INSTANTIATE_TEST_SUITE_P(Names, ShortNames,
                         ::testing::Values(MangleCase{"A", "_A"}, MangleCase{"_", "__"}, MangleCase{"AB", "AB"}, MangleCase{"B#VR1", "_B#VR1"},
                                           MangleCase{"5", "5"}, MangleCase{"", ""}, MangleCase{"#", "#"}));

TEST_F(SymbolTables, OneLetterLabelKeepsItsNameAfterPassOne) {
    // A name already known as a label is exempt from the prefix, so that label and its uses keep
    // the same spelling.
    c.labels.names = {"A"};
    std::string name = "A";
    MangleShortName(c, name);
    EXPECT_EQ(name, "A");
    // In the collecting pass the label list is ignored even though it holds "A" here, so the same
    // call now adds the prefix.
    c.PassNumber = PassKind::Collect;
    MangleShortName(c, name);
    EXPECT_EQ(name, "_A") << "no label is known in pass 1";
}

TEST_F(SymbolTables, RamRowTakesTheNextAddressAndCountsAByte) {
    c.symbols.NextRamAddress = 0x30;
    // 999 is a decoy: the row must take 0x30 from NextRamAddress instead. The type is a word, yet
    // one byte is counted, because a row stands for a single byte of RAM.
    ASSERT_TRUE(AddSymbol(c, true, "COUNTER", KindUserVariable, true, Describe(TypeWord, 999, "COUNTER")));
    EXPECT_EQ(Last().Name, "COUNTER");
    EXPECT_EQ(Last().AsmName, "COUNTER");
    EXPECT_EQ(Last().Value, 0x30u);
    EXPECT_EQ(Last().Type, TypeWord);
    EXPECT_EQ(Last().Kind, KindUserVariable);
    EXPECT_TRUE(Last().Listed);
    EXPECT_EQ(c.symbols.VariableBytesUsed, 1u);
    EXPECT_EQ(c.symbols.NextRamAddress, 0x30u) << "the caller advances the address";
}

TEST_F(SymbolTables, ValueRowKeepsTheCurrentValueAndShortNamesAreMangled) {
    // 70000 does not fit in 16 bits, so this also shows that the value column is wider than that.
    // Name and assembler name are prefixed independently of each other.
    ASSERT_TRUE(AddSymbol(c, false, "K", KindConstant, false, Describe(TypeConstant, 70000, "B")));
    EXPECT_EQ(Last().Name, "_K");
    EXPECT_EQ(Last().AsmName, "_B");
    EXPECT_EQ(Last().Value, 70000u);
    EXPECT_FALSE(Last().Listed);
    EXPECT_EQ(c.symbols.VariableBytesUsed, 0u);
}

TEST_F(SymbolTables, WorkRegisterNamesAreAlwaysKindThree) {
    // The caller asks for KindSystemVariable, but a name on the work register list overrides the
    // requested kind. PP11 is just outside the list and keeps what was asked.
    AddSymbol(c, true, "PP0", KindSystemVariable, false, Describe(TypeByte, 0, "PP0"));
    EXPECT_EQ(Last().Kind, KindWorkRegister);
    AddSymbol(c, true, "PP11", KindSystemVariable, false, Describe(TypeByte, 0, "PP11"));
    EXPECT_EQ(Last().Kind, KindSystemVariable);
}

TEST_F(SymbolTables, BitAndTypeColumnsKeepTheirWidth) {
    // The bit column holds 16 bits, so 0x12345 loses its top digit and is stored as 0x2345.
    AddSymbol(c, true, "ARR", KindByteArrayHead, true, Describe(TypeByteArray, 0, "ARR", 0x12345));
    EXPECT_EQ(Last().Bit, 0x2345);
}

// One row to add and the addresses expected afterwards; the kind and the RAM flag together decide
// whether the gap rule applies and whether the value is replaced.
struct GapCase {
    uint32_t next;
    uint8_t kind;
    bool isRam;
    uint32_t value;          // the value the row is given
    uint32_t rowValue;       // the row's value
    uint32_t nextAfter;      // NextRamAddress after the row
};
// Prints the starting address in decimal, so 0x80 appears as 128.
void PrintTo(const GapCase& t, std::ostream* os) { *os << t.next; }

class BankGaps : public SymbolTables, public ::testing::WithParamInterface<GapCase> {};

TEST_P(BankGaps, RamRowsSkipTheGapsBetweenBanksZeroToThree) {
    const auto& t = GetParam();
    // The address is set before the add because the gap is skipped while the row is being entered,
    // not after the previous one.
    c.symbols.NextRamAddress = t.next;
    ASSERT_TRUE(AddSymbol(c, t.isRam, "VAR", t.kind, true, Describe(TypeByte, t.value, "V")));
    EXPECT_EQ(Last().Value, t.rowValue);
    EXPECT_EQ(c.symbols.NextRamAddress, t.nextAfter);
}

// The gaps start at 0x80, 0xF0 and 0x170 and are each 0x20 wide, so 0x80 becomes 0xA0. 0x7F is
// still inside bank 0 and stays. NextRamAddress ends on the row's own address, not past it,
// because advancing is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Rows, BankGaps,
    ::testing::Values(GapCase{0x7F, KindUserVariable, true, 0, 0x7F, 0x7F}, GapCase{0x80, KindUserVariable, true, 0, 0xA0, 0xA0},
                      GapCase{0xF0, KindSystemVariable, true, 0, 0x110, 0x110}, GapCase{0x170, KindUserVariable, true, 0, 0x190, 0x190},
                      // Above bank 3 nothing is skipped.
                      GapCase{0x1F0, KindUserVariable, true, 0, 0x1F0, 0x1F0},
                      // Rows at an address of their own and constants stay where they are.
                      GapCase{0x80, KindFixedAddress, true, 0, 0x80, 0x80}, GapCase{0x80, KindConstant, false, 0x90, 0x90, 0x80},
                      // An unlisted constant's value is no address: it is kept, although its kind skips gaps.
                      GapCase{0x80, KindUnlistedConstant, false, 0x90, 0x90, 0xA0}));

TEST_F(SymbolTables, SkipBankGapMovesTheAddress) {
    // 0x100 lies in the middle of the gap from 0xF0 to 0x10F. The result is the gap's end, 0x110,
    // and not the start plus a fixed step, which would give 0x120.
    c.symbols.NextRamAddress = 0x100;
    SkipBankGap(c);
    EXPECT_EQ(c.symbols.NextRamAddress, 0x110u);
    SkipBankGap(c);
    EXPECT_EQ(c.symbols.NextRamAddress, 0x110u) << "an address in a bank stays";
}

TEST_F(SymbolTables, NamesLongerThanThirtyFourCharactersAreRefused) {
    // The limit is inclusive: 34 characters pass and 35 are refused with an error and no row,
    // which is why one row remains at the end.
    const std::string longest(34, 'N');
    EXPECT_TRUE(AddSymbol(c, true, longest, KindUserVariable, true, Describe(TypeByte, 0, longest)));
    const std::string tooLong(35, 'N');
    EXPECT_FALSE(AddSymbol(c, true, tooLong, KindUserVariable, true, Describe(TypeByte, 0, tooLong)));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Name '" + tooLong + "' is longer than the maximum 34 characters allowed"});
    EXPECT_EQ(c.symbols.rows.size(), 1u);
}

TEST_F(SymbolTables, TableHoldsFiveThousandRows) {
    // The RAM is made far larger than the table, so that the row limit is reached before the RAM
    // limit can refuse anything.
    c.device.AvailableRam = 100000;
    // Leaves exactly one free row, which LASTONE takes.
    for (size_t k = 0; k < SymbolTable::Capacity - 1; ++k) AddRow(c, "R" + std::to_string(k), TypeByte, 0);
    EXPECT_TRUE(AddSymbol(c, true, "LASTONE", KindUserVariable, true, Describe(TypeByte, 0, "LASTONE")));
    EXPECT_FALSE(AddSymbol(c, true, "ONEMORE", KindUserVariable, true, Describe(TypeByte, 0, "ONEMORE")));
    // Predefined registers obey the row limit too. Two rows are refused in this test, but a single
    // message is expected.
    EXPECT_FALSE(AddPredefinedRegister(c, "PORTX", KindRegister));
    EXPECT_EQ(c.symbols.rows.size(), SymbolTable::Capacity);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Too many names declared. The symbol table holds no more than 5000"});
}

// Full RAM refuses a row that takes a byte; a constant takes none and is still declared.
TEST_F(SymbolTables, FullRamRefusesEveryRamRowFromPassThree) {
    // One variable byte plus two system bytes fill the three available, so the sum of both
    // counters is what is compared with the RAM size.
    c.device.AvailableRam = 3;
    c.symbols.VariableBytesUsed = 1;
    c.symbols.SystemVariableBytes = 2;
    EXPECT_TRUE(AddSymbol(c, false, "FIVE", KindConstant, true, Describe(TypeConstant, 5, "5")));
    EXPECT_FALSE(c.symbols.TooManyVariables);
    EXPECT_TRUE(ErrorTexts(c).empty());
    EXPECT_FALSE(AddSymbol(c, true, "X", KindUserVariable, true, Describe(TypeByte, 0, "X")));
    EXPECT_TRUE(c.symbols.TooManyVariables);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Too Many Variables used for this device"});

    Compiler silent;
    PrepareCompiler(silent, 2);
    silent.device.AvailableRam = 3;
    // The RAM is just as full as above, but in pass 2 the row is still accepted.
    silent.symbols.VariableBytesUsed = 3;
    EXPECT_TRUE(AddSymbol(silent, true, "X", KindUserVariable, true, Describe(TypeByte, 0, "X"))) << "pass 2 does not test the RAM";
}

TEST_F(SymbolTables, PredefinedRegisterTakesNameAndAddressWithoutTests) {
    // Both conditions would affect an ordinary RAM row: no RAM is left, and 0x85 lies in the gap
    // from 0x80 to 0x9F. The register must still be entered at 0x85 and count no byte.
    c.device.AvailableRam = 0;
    c.symbols.NextRamAddress = 0x85;
    ASSERT_TRUE(AddPredefinedRegister(c, "TRISB", KindRegister));
    EXPECT_EQ(Last().Name, "TRISB");
    EXPECT_EQ(Last().Type, TypeByte);
    EXPECT_EQ(Last().AsmName, "TRISB");
    EXPECT_EQ(Last().Value, 0x85u) << "no gap skipping";
    EXPECT_FALSE(Last().Listed);
    EXPECT_EQ(c.symbols.VariableBytesUsed, 0u);
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

TEST_F(SymbolTables, LabelsAreRecordedInPassOneWithDuplicateLines) {
    c.PassNumber = PassKind::Collect;
    SetStoredLines(c, {MainFileLine(0, "LOOP:"), MainFileLine(1, "X = 1"), MainFileLine(2, "LOOP:")});
    AddLabel(c, "LOOP");
    AddLabel(c, "THERE");
    c.cur.CurrentSourceLine = 2;
    c.cur.CurrentFileName = "DEFS.INC";
    AddLabel(c, "LOOP");
    EXPECT_EQ(c.labels.names, (std::vector<std::string>{"LOOP", "THERE"}));
    EXPECT_EQ(c.labels.DuplicateLabels, (std::vector<DuplicateLabel>{{3, "DEFS.INC", "LOOP"}}));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

TEST_F(SymbolTables, DuplicateLabelListStopsAtItsSize) {
    c.PassNumber = PassKind::Collect;
    AddLabel(c, "L");
    // The first call recorded the label, so all 250 here are duplicates, more than the list holds.
    // The surplus is dropped.
    for (int k = 0; k < 250; ++k) AddLabel(c, "L");
    EXPECT_EQ(c.labels.DuplicateLabels.size(), LabelTable::DuplicateCapacity);
}

TEST_F(SymbolTables, LabelTableFullIsReportedWhereTheLabelIsDefined) {
    c.PassNumber = PassKind::Collect;
    // The loop runs one past the capacity: L0 to L999 are stored and L1000 is dropped without
    // being recorded.
    for (size_t k = 0; k <= LabelTable::Capacity; ++k) AddLabel(c, "L" + std::to_string(k));
    EXPECT_EQ(c.labels.names.size(), LabelTable::Capacity);
    // The error appears in the reporting pass, when a defined label turns out to be missing from
    // the table. L999 took the last place and passes; L1000 did not get in.
    c.PassNumber = PassKind::ReportErrors;
    AddLabel(c, "L999");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    AddLabel(c, "L1000");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"LABEL 'L1000' cannot be recorded. No more than 1000 labels are allowed"});
}

TEST_F(SymbolTables, LabelChecksOfTheLaterPasses) {
    const std::string label32(32, 'L');
    const std::string label33(33, 'L');
    c.labels.names = {"A", label32, label33};
    c.symbols.rows.clear();
    // The variable and the label must end up with the same spelling, or the duplicate check on "A"
    // further down would have nothing to find.
    AddSymbol(c, true, "A", KindUserVariable, true, Describe(TypeByte, 0, "A"));
    EXPECT_EQ(Last().Name, "A") << "a one-letter name that is a label is not prefixed";

    AddLabel(c, label32);
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    AddLabel(c, "A");
    // Clears the mark left by the first error so that the next one on the same line is also
    // recorded.
    c.msg.ErrorOnLine = false;
    AddLabel(c, label33);
    EXPECT_EQ(ErrorTexts(c), (std::vector<std::string>{"Duplicate LABEL and VARIABLE name found 'A' ",
                                                       "LABEL '" + label33 + "' name is longer than the maximum 32 characters allowed"}));
}

TEST_F(SymbolTables, NameThatIsALabel) {
    c.labels.names = {"LOOP", "A"};
    // The result is true when the name is a label, the reverse of what the function's name
    // suggests. The whole name is compared, so LOOPS does not match LOOP.
    EXPECT_FALSE(CheckNameNotLabel(c, "LOOPS"));
    EXPECT_TRUE(CheckNameNotLabel(c, "LOOP"));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"The variable name 'LOOP' is already being used as a LABEL"});
    c.msg.ErrorOnLine = false;
    EXPECT_TRUE(CheckNameNotLabel(c, "A")) << "a one-letter label is found";
}

TEST_F(SymbolTables, MacrosAreRecordedOnceAndFound) {
    c.PassNumber = PassKind::Collect;
    AddMacroName(c, "SHOW");
    AddMacroName(c, "SHOW");
    AddMacroName(c, "HIDE");
    EXPECT_EQ(c.macros.entries.size(), 2u);
    EXPECT_FALSE(FindMacro(c, 1, "SHOW")) << "nothing is found in pass 1";

    c.PassNumber = PassKind::ReportErrors;
    // SHOW was recorded once, so entry 1 is HIDE. Its type differs from the word type that a
    // failed search leaves, which lets the next checks tell the two apart.
    c.macros.entries[1].returnType = TypeDword;
    EXPECT_TRUE(FindMacro(c, 1, "HIDE"));
    EXPECT_EQ(c.macros.MacroReturnType, TypeDword);
    // With 0 as the second argument a miss is silent, with 1 it is reported. A miss also resets
    // MacroReturnType to a word, so the type of the previous macro does not linger.
    EXPECT_FALSE(FindMacro(c, 0, "OTHER"));
    EXPECT_EQ(c.macros.MacroReturnType, TypeWord);
    // An empty name is not found, and raises no error even when reporting is requested.
    EXPECT_FALSE(FindMacro(c, 1, ""));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    EXPECT_FALSE(FindMacro(c, 1, "OTHER"));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Macro 'OTHER' not found"});
}

TEST_F(SymbolTables, MacroChecksOfTheLaterPasses) {
    // The variable must exist before the macro is added, since the check compares the macro's name
    // with the rows already entered.
    AddRow(c, "SHOW", TypeByte, 0x20);
    AddMacroName(c, "SHOW");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Duplicate MACRO and VARIABLE name found 'SHOW'"});
    EXPECT_TRUE(c.macros.entries.empty()) << "only pass 1 records macros";

    Compiler full;
    PrepareCompiler(full, 1);
    // Offers 301 names, M0 to M300. The last finds the table full, and that is reported when the
    // same macro is met again in the reporting pass.
    for (size_t k = 0; k <= MacroTable::Capacity; ++k) AddMacroName(full, "M" + std::to_string(k));
    EXPECT_EQ(full.macros.entries.size(), MacroTable::Capacity);
    full.PassNumber = PassKind::ReportErrors;
    SetLine(full, "M300 MACRO");
    AddMacroName(full, "M299");
    EXPECT_TRUE(full.msg.ErrorMemo.empty());
    AddMacroName(full, "M300");
    EXPECT_EQ(ErrorTexts(full), std::vector<std::string>{"MACRO 'M300' cannot be recorded. No more than 300 macros are allowed"});
}

// Lookups go through the index of the rows: it must find what a scan from the top would, through
// every way the table changes (rows added, the table replaced in a new order, cleared).
TEST_F(SymbolTables, LookupFindsTheFirstRowOfANameAsTheTableChanges) {
    AddRow(c, "TWICE", TypeByte, 0x20);
    AddRow(c, "OTHER", TypeWord, 0x21);
    AddRow(c, "TWICE", TypeWord, 0x30);
    std::string name = "TWICE";
    const auto first = LookupVariable(c, 0, name);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->address, 0x20u);
    EXPECT_EQ(first->type, TypeByte);

    // Rearranged, as the variable layout does between passes: the row now first wins.
    std::vector<SymbolRow> reordered(c.symbols.rows.begin(), c.symbols.rows.end());
    // The order becomes TWICE at 0x30, OTHER at 0x21, TWICE at 0x20. The row count and the set of
    // names are unchanged, so an index that watched just those would still return 0x20.
    std::swap(reordered[0], reordered[2]);
    c.symbols.rows = std::move(reordered);
    const auto moved = LookupVariable(c, 0, name);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->address, 0x30u);
    name = "OTHER";
    const auto other = LookupVariable(c, 0, name);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->address, 0x21u);

    // After clearing, remembered positions point to rows that are gone, so the lookup must miss.
    // The row added next must then be found at 0x40.
    c.symbols.rows.clear();
    name = "TWICE";
    EXPECT_FALSE(LookupVariable(c, 0, name));
    AddRow(c, "TWICE", TypeDword, 0x40);
    const auto again = LookupVariable(c, 0, name);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->address, 0x40u);
}

TEST_F(SymbolTables, LabelLookupFollowsTheLabelList) {
    c.PassNumber = PassKind::CompileSilent;
    c.labels.names = {"LOOP", "DONE"};
    EXPECT_TRUE(FindLabel(c, 0, "DONE"));
    EXPECT_FALSE(FindLabel(c, 0, "AGAIN"));
    // The list grows after it has already been searched, so the earlier miss on AGAIN must not be
    // remembered.
    c.labels.names.push_back("AGAIN");
    EXPECT_TRUE(FindLabel(c, 0, "AGAIN"));
    // Replacing the whole list must forget the old labels as well as find the new one.
    c.labels.names = {"ELSEWHERE"};
    EXPECT_FALSE(FindLabel(c, 0, "LOOP"));
    EXPECT_TRUE(FindLabel(c, 0, "ELSEWHERE"));
}

} // namespace
