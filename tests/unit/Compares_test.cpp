// The comparison dispatcher and the emitter table: which emitter a relation reaches in each form,
// what happens to negative and zero constants, the relations that a constant settles while
// compiling, and what the code may never contain on a core. The outcomes of the emitted code for
// every operand pair are checked by running it (tests/sim/Compare_sim_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <utility>

#include "LineFixture.h"
#include "control/Compares.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace {

// A BYTE, a WORD, a DWORD, a FLOAT and a BIT, in bank 0 and bank 1.
void AddOperands(Compiler& c) {
    // Addresses count up by one, so B1 sits at 0x20, W1 at 0x21 with W1H at 0x22, D1 at 0x23 to
    // 0x26, F1 at 0x27 to 0x2A and T1 at 0x2B. A new name put in the middle shifts the ones after
    // it and must not split a variable from its H bytes.
    uint32_t address = 0x20;
    for (const char* name : {"B1", "W1", "W1H", "D1", "D1H", "D1HH", "D1HHH", "F1", "F1H", "F1HH", "F1HHH", "T1"}) AddRow(c, name, 0, address++, 3);
    // The second set repeats the layout from 0xA0 to 0xAB. Tests take the left operand from the
    // first set and the right one from the second, so a two-variable comparison has to reach both
    // banks.
    address = 0xA0;
    for (const char* name : {"B2", "W2", "W2H", "D2", "D2H", "D2HH", "D2HHH", "F2", "F2H", "F2HH", "F2HHH", "T2"}) AddRow(c, name, 0, address++, 3);
}

// Keeps the whole compiler alive beside the emitted lines, so that a test can still look at
// messages, symbols and library requests after the body has run.
struct Run {
    Compiler c;
    bool ok = false;
    std::vector<std::string> lines;
};

// A compilation for the device in the pass, with the operands declared; `body` writes the code.
std::unique_ptr<Run> Compile(const std::string& device, uint32_t pass, const std::function<void(Compiler&)>& body) {
    auto run = std::make_unique<Run>();
    // When the device cannot be prepared the body never runs and lines stays empty. Two failed
    // runs would then compare as equal, which is why tests assert ok before trusting a comparison
    // of lines.
    run->ok = PrepareDevice(run->c, device, pass);
    if (!run->ok) return run;
    // Switched on before the body runs, because HasReminder41 searches ErrorMemo for a reminder
    // raised while the body writes its code.
    run->c.set.RemindersEnabled = true;
    AddOperands(run->c);
    body(run->c);
    // This is a copy taken once the body has returned; anything written to the compiler afterwards
    // does not show up in it.
    run->lines = run->c.out.asmlist;
    return run;
}

// Turns the lines into one text, used for failure messages and for comparisons whose difference
// should read like a listing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so a char that may be signed goes
    // through unsigned char first.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The mnemonic of an instruction line (after the TAB), lower case; empty for a label line.
std::string Mnemonic(const std::string& line) {
    // A line that starts with neither a TAB nor a space holds a label or an equate. "cp@lb7"
    // therefore gives an empty result, while "\tmovlw 1" gives "movlw".
    if (line.empty() || (line[0] != '\t' && line[0] != ' ')) return {};
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    // An instruction without operands, such as "\tclrw", has no blank after the mnemonic; end is
    // then npos and the rest of the line is taken.
    const size_t end = line.find_first_of(" \t", start);
    return Lower(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// This is a case-sensitive substring search: looking for "W1" also finds "W1H", so a false result
// rules out the high bytes of a variable too.
bool Mentions(const std::vector<std::string>& lines, const std::string& name) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(name) != std::string::npos; });
}

// The reminder is recognised by a piece of its wording, so rewording that message means changing
// this text as well.
bool HasReminder41(const Compiler& c) {
    return std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                       [](const std::string& m) { return m.find("Two's compliment values will be operated on") != std::string::npos; });
}

// The bit number is given for 'T' operands; byte-sized and wider operands can leave it at 0.
CompareOperand MakeOperand(char letter, const std::string& name, uint8_t bit = 0) { return {letter, name, bit}; }

// ---- the dispatcher ------------------------------------------------------------------------------

TEST(CompareDispatch, EachFormReachesTheEmitterOfItsOperatorOrOfTheComplement) {
    struct Case {
        int form;
        const char* code;
        const char* emitter;
    };
    // With jump-when-false the expected operator is the complement: "GBW" must reach Le, "LWB"
    // must reach Ge. The jump-when-true and value forms keep the operator as written. The row with
    // plain 7 expects the same emitter as jump-when-true.
    const Case cases[] = {
        {kConditionJumpWhenTrue, "EBB", "EmitCompareJumpEq_BB"},  {kConditionJumpWhenFalse, "EBB", "EmitCompareJumpNe_BB"},
        {kConditionValue, "EBB", "EmitCompareValueEq_BB"},        {7, "EBB", "EmitCompareJumpEq_BB"},
        {kConditionJumpWhenFalse, "NEWB", "EmitCompareJumpEq_WB"}, {kConditionJumpWhenFalse, "GBW", "EmitCompareJumpLe_BW"},
        {kConditionJumpWhenFalse, "LEBW", "EmitCompareJumpGt_BW"}, {kConditionJumpWhenFalse, "LWB", "EmitCompareJumpGe_WB"},
        {kConditionJumpWhenFalse, "GEWB", "EmitCompareJumpLt_WB"}, {kConditionJumpWhenTrue, "LEDW", "EmitCompareJumpLe_DW"},
        {kConditionValue, "GWD", "EmitCompareValueGt_WD"},        {kConditionValue, "LEBW", "EmitCompareValueLe_BW"},
    };
    // Knows names for B, W and D, which covers the table above; a row with another letter needs
    // its own case here, or it would be given a D variable.
    const auto name = [](char letter, int side) -> std::string {
        const std::string n = side == 0 ? "1" : "2";
        switch (letter) {
        case 'B': return "B" + n;
        case 'W': return "W" + n;
        default: return "D" + n;
        }
    };
    for (const Case& k : cases) {
        const std::string code = k.code;
        // The last two characters of a code are the left and right operand letters, and whatever
        // stands before them is the operator: "GEWB" is GE, W, B. Counting from the end works for
        // operators of one or two letters.
        const char l = code[code.size() - 2], r = code.back();
        // The dispatched and the direct call each get a compiler of their own. Both start from the
        // same state, including the label counter, so the lines can be compared as they are.
        auto dispatched = Compile("16F877A", 4, [&](Compiler& c) { DispatchComparison(c, k.form, code, name(l, 0), 0, name(r, 1), 0, "Target"); });
        auto direct = Compile("16F877A", 4, [&](Compiler& c) {
            EXPECT_TRUE(EmitComparisonNamed(c, k.emitter, MakeOperand(l, name(l, 0)), MakeOperand(r, name(r, 1)), "Target"));
        });
        ASSERT_TRUE(dispatched->ok);
        // Without this check, two runs that both wrote nothing would pass the equality below.
        EXPECT_FALSE(dispatched->lines.empty()) << code;
        EXPECT_EQ(dispatched->lines, direct->lines) << "form " << k.form << " of " << code;
    }
}

TEST(CompareDispatch, ANegativeConstantBecomesTheTwosComplementAtItsPartnersWidth) {
    struct Case {
        const char* code;
        const char* variable;
        bool constantLeft;
        const char* emitter;     // form 2
        const char* replacement; // the constant the emitter receives
        bool reminder;
    };
    // The replacement is 2^width minus the magnitude: 256 - 5 = 251 for the BYTE, 65536 - 5 =
    // 65531 for the WORD, and 256 - 1 = 255 for the BIT, which is treated at byte width. DWORD and
    // FLOAT partners receive the signed text "-5" and no reminder, even in the ordered rows.
    const Case cases[] = {
        {"EBC", "B1", false, "EmitCompareJumpNe_BC", "251", true},    {"NEWC", "W1", false, "EmitCompareJumpEq_WC", "65531", true},
        {"ECT", "T1", true, "EmitCompareJumpNe_CT", "255", true},      {"EDC", "D1", false, "EmitCompareJumpNe_DC", "-5", false},
        {"LDC", "D1", false, "EmitCompareJumpGe_DC", "-5", false},     {"GCD", "D1", true, "EmitCompareJumpLe_CD", "-5", false},
        {"EFC", "F1", false, "EmitCompareJumpNe_FC", "-5", false},
    };
    for (const Case& k : cases) {
        const std::string code = k.code;
        // The variable's letter is on the side the constant does not take: the last character when
        // the constant is on the left, the one before it otherwise.
        const char v = k.constantLeft ? code.back() : code[code.size() - 2];
        const uint8_t bit = v == 'T' ? 4 : 0;
        // The magnitude has to agree with the replacement column: the BIT row negates 1, the other
        // rows negate 5.
        const int magnitude = std::string(k.code) == "ECT" ? 1 : 5;
        const std::string text = std::to_string(magnitude);
        auto dispatched = Compile("16F877A", 4, [&](Compiler& c) {
            // The minus sign travels apart from the digits. The operand text is "5" and the flag
            // carries the '-', so the dispatcher has to join the two.
            c.cond.NegativeLiteralFlag = '-';
            if (k.constantLeft)
                DispatchComparison(c, kConditionJumpWhenFalse, code, text, 0, k.variable, bit, "Target");
            else
                DispatchComparison(c, kConditionJumpWhenFalse, code, k.variable, bit, text, 0, "Target");
        });
        // The direct call receives the finished constant and leaves the flag alone. Equal output
        // thus shows that the dispatcher had already worked the sign into the operand.
        auto direct = Compile("16F877A", 4, [&](Compiler& c) {
            const CompareOperand var = MakeOperand(v, k.variable, bit), constant = MakeOperand('C', k.replacement);
            if (k.constantLeft)
                EmitComparisonNamed(c, k.emitter, constant, var, "Target");
            else
                EmitComparisonNamed(c, k.emitter, var, constant, "Target");
        });
        ASSERT_TRUE(dispatched->ok);
        EXPECT_EQ(Joined(dispatched->lines), Joined(direct->lines)) << code;
        EXPECT_EQ(HasReminder41(dispatched->c), k.reminder) << code;
    }
}

TEST(CompareDispatch, ANegativeFloatConstantKeepsItsSignAsText) {
    auto dispatched = Compile("16F877A", 4, [](Compiler& c) {
        c.cond.NegativeLiteralFlag = '-';
        DispatchComparison(c, kConditionJumpWhenTrue, "EFC", "F1", 0, "1.5", 0, "Target");
    });
    auto direct = Compile("16F877A", 4, [](Compiler& c) { EmitComparisonNamed(c, "EmitCompareJumpEq_FC", MakeOperand('F', "F1"), MakeOperand('C', "-1.5"), "Target"); });
    // The same comparison with +1.5 is the control: if the emitter ignored the sign, the equality
    // with "-1.5" would hold and prove nothing.
    auto positive = Compile("16F877A", 4, [](Compiler& c) { EmitComparisonNamed(c, "EmitCompareJumpEq_FC", MakeOperand('F', "F1"), MakeOperand('C', "1.5"), "Target"); });
    EXPECT_EQ(dispatched->lines, direct->lines);
    EXPECT_NE(dispatched->lines, positive->lines);
    EXPECT_FALSE(HasReminder41(dispatched->c));
}

TEST(CompareDispatch, OrderingANegativeConstantWithAnUnsignedVariableIsRefused) {
    // The four codes put the constant on both sides and take in BYTE, WORD and BIT. All are
    // orderings; equality with a negative constant is accepted and belongs to the two's complement
    // test above.
    for (const char* code : {"LBC", "GECW", "LETC", "GWC"}) {
        const std::string k = code;
        const bool constantLeft = k[k.size() - 2] == 'C';
        const char v = constantLeft ? k.back() : k[k.size() - 2];
        const std::string var = v == 'B' ? "B1" : v == 'W' ? "W1" : "T1";
        // No code may appear in either pass, but the message itself is looked for in pass 3 alone.
        for (const uint32_t pass : {3u, 4u}) {
            auto run = Compile("16F877A", pass, [&](Compiler& c) {
                c.cond.NegativeLiteralFlag = '-';
                if (constantLeft)
                    DispatchComparison(c, kConditionJumpWhenTrue, k, "5", 0, var, 2, "Target");
                else
                    DispatchComparison(c, kConditionJumpWhenTrue, k, var, 2, "5", 0, "Target");
            });
            ASSERT_TRUE(run->ok);
            EXPECT_TRUE(run->lines.empty()) << code << "\n" << Joined(run->lines);
            if (pass == 3) {
                const auto errors = ErrorTexts(run->c);
                ASSERT_EQ(errors.size(), 1u) << code;
                EXPECT_NE(errors[0].find("SIGN comparison on an unsigned variable"), std::string::npos) << errors[0];
            }
        }
    }
    // The counterpart: a DWORD can be ordered against a negative constant, so the same kind of
    // relation must raise no error.
    auto dword = Compile("16F877A", 3, [](Compiler& c) {
        c.cond.NegativeLiteralFlag = '-';
        DispatchComparison(c, kConditionJumpWhenTrue, "LDC", "D1", 0, "5", 0, "Target");
    });
    EXPECT_TRUE(ErrorTexts(dword->c).empty());
}

TEST(CompareDispatch, AZeroOrderedBelowAnUnsignedOperandGetsTheReminder) {
    struct Case {
        const char* code;
        const char* left;
        const char* right;
        bool reminder;
    };
    // The reminder depends on the operator being L or LE, not on the side of the zero: "LBC" with
    // B1 < 0 and "LCB" with 0 < B1 both give it. A DWORD operand, the operator G or the constant 1
    // give none.
    const Case cases[] = {
        {"LBC", "B1", "0", true},  {"LCB", "0", "B1", true},  {"LECW", "0", "W1", true}, {"LEWC", "W1", "0", true},
        {"LDC", "D1", "0", false}, {"LCD", "0", "D1", false}, {"GBC", "B1", "0", false}, {"LBC", "B1", "1", false},
    };
    for (const Case& k : cases) {
        auto run = Compile("16F877A", 4, [&](Compiler& c) { DispatchComparison(c, kConditionJumpWhenTrue, k.code, k.left, 0, k.right, 0, "Target"); });
        EXPECT_EQ(HasReminder41(run->c), k.reminder) << k.code << " " << k.left << " " << k.right;
    }
}

TEST(CompareDispatch, AnUnknownCodeIsReportedAndEmitsNothing) {
    // The codes fail in different ways: "EBX" and "NEZB" have an unknown operand letter, "QBB" an
    // unknown operator, and "GEBBB" one letter too many. "E" and the empty code are too short to
    // hold two operand letters, so splitting them must not run past the start of the text.
    for (const char* code : {"EBX", "QBB", "E", "", "GEBBB", "NEZB"}) {
        for (const uint32_t pass : {3u, 4u}) {
            auto run = Compile("16F877A", pass, [&](Compiler& c) { DispatchComparison(c, kConditionJumpWhenTrue, code, "B1", 0, "B2", 0, "Target"); });
            EXPECT_TRUE(run->lines.empty()) << code;
            if (pass == 3) {
                const auto errors = ErrorTexts(run->c);
                ASSERT_EQ(errors.size(), 1u) << code;
                EXPECT_NE(errors[0].find("Unknown or Unsupported Comparison"), std::string::npos);
            }
        }
    }
}

TEST(CompareDispatch, TheRelationStateIsResetForTheNextRelation) {
    auto run = Compile("16F877A", 4, [](Compiler& c) {
        // Sets the state as it stands with two operand names collected. After the dispatch the
        // index must be back at 1 and both names back to a single blank, or the next relation
        // would begin with the operands of this one.
        c.cond.RelationOperandIndex = 2;
        c.cond.RelationOperandNames = {" ", "B1", "B2"};
        DispatchComparison(c, kConditionValue, "EBB", "B1", 0, "B2", 0, "");
        EXPECT_EQ(c.cond.RelationOperandIndex, 1u);
        EXPECT_EQ(c.cond.RelationOperandNames[1], " ");
        EXPECT_EQ(c.cond.RelationOperandNames[2], " ");
    });
}

// ---- the table -----------------------------------------------------------------------------------

TEST(CompareTable, HasOneEmitterPerFormOperatorAndPairInOrder) {
    const auto names = ComparisonEmitterNames();
    // 432 is 2 forms times 6 operators times 36 operand pairs, the pairs being 6 letters on the
    // left by 6 on the right.
    ASSERT_EQ(names.size(), 432u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 432u);
    EXPECT_EQ(names.front(), "EmitCompareJumpEq_BB");
    EXPECT_EQ(names[1], "EmitCompareJumpEq_BC");
    EXPECT_EQ(names[35], "EmitCompareJumpEq_FF");
    // The pair changes fastest, then the operator, then the form. Index 36 is thus the first pair
    // of the second operator, and 216 = 6 * 36 is where the value form begins.
    EXPECT_EQ(names[36], "EmitCompareJumpNe_BB");
    EXPECT_EQ(names[216], "EmitCompareValueEq_BB");
    EXPECT_EQ(names.back(), "EmitCompareValueLe_FF");
    EXPECT_EQ(ComparisonEmitterName(false, CompareOp::Ge, 'W', 'B'), "EmitCompareJumpGe_WB");
    EXPECT_EQ(ComparisonEmitterName(true, CompareOp::Lt, 'T', 'D'), "EmitCompareValueLt_TD");
    // An operand letter outside the table gives an empty name, and an unknown name makes
    // EmitComparisonNamed return false.
    EXPECT_EQ(ComparisonEmitterName(true, CompareOp::Lt, 'X', 'D'), "");
    Compiler c;
    EXPECT_FALSE(EmitComparisonNamed(c, "EmitCompareJumpEq_BX", MakeOperand('B', "B1"), MakeOperand('B', "B2"), "Target"));
}

// A row that exchanges the operands runs the template of the mirrored relation: a <= b compiles as
// b >= a, so the two forms must write the same instructions (the 12-bit core has no DWORD or FLOAT).
struct MirrorCase {
    const char* emitter;
    const char* original;
};
// GoogleTest finds this overload by argument lookup and prints the emitter's name for a parameter
// instead of its raw bytes.
void PrintTo(const MirrorCase& t, std::ostream* os) { *os << t.emitter; }

class CompareMirrors : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(CompareMirrors, AMirroredRowWritesTheOriginalsCodeWithTheOperandsExchanged) {
    const MirrorCase& t = GetParam();
    const std::string emitter = t.emitter;
    const auto operand = [](char letter, int k) {
        // The columns follow the order of the letters string below. For 'W' on the right, find
        // gives 3 and names[1][3] is "W2". The right-hand constant is 300, which suits a WORD
        // partner; a row pairing it with a BYTE would be settled while compiling.
        const char* names[2][6] = {{"B1", "7", "T1", "W1", "D1", "F1"}, {"B2", "300", "T2", "W2", "D2", "F2"}};
        const std::string letters = "BCTWDF";
        // A BIT uses bit 2 on the left and bit 3 on the right, so code that mixed up the two bit
        // numbers would differ.
        return MakeOperand(letter, names[k][letters.find(letter)], letter == 'T' ? static_cast<uint8_t>(k + 2) : 0);
    };
    const CompareOperand a = operand(emitter[emitter.size() - 2], 0), b = operand(emitter.back(), 1);
    // The search starts at the last two characters, so a D or F counts as an operand letter and
    // not as part of the emitter's name.
    const bool wide = emitter.find_first_of("DF", emitter.size() - 2) != std::string::npos;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        if (wide && std::string(device) == "12F509") continue;
        auto mirrored = Compile(device, 4, [&](Compiler& c) { EXPECT_TRUE(EmitComparisonNamed(c, t.emitter, a, b, "Target")); });
        // The operands are handed over as b, a: the mirrored emitter exchanges them itself, so the
        // original has to receive them already exchanged.
        auto original = Compile(device, 4, [&](Compiler& c) { EXPECT_TRUE(EmitComparisonNamed(c, t.original, b, a, "Target")); });
        ASSERT_TRUE(mirrored->ok && original->ok) << device;
        EXPECT_FALSE(mirrored->lines.empty()) << t.emitter << " on " << device;
        EXPECT_EQ(Joined(mirrored->lines), Joined(original->lines)) << t.emitter << " against " << t.original << " on " << device;
    }
}

// In each row the operand letters are swapped and the operator is turned round: Lt_WC pairs with
// Gt_CW, Le_TB with Ge_BT. Eq and Ne read the same both ways and keep their operator.
INSTANTIATE_TEST_SUITE_P(Table, CompareMirrors,
                         ::testing::Values(MirrorCase{"EmitCompareJumpLe_WW", "EmitCompareJumpGe_WW"},
                                           MirrorCase{"EmitCompareJumpLe_BB", "EmitCompareJumpGe_BB"},
                                           MirrorCase{"EmitCompareJumpLe_TB", "EmitCompareJumpGe_BT"},
                                           MirrorCase{"EmitCompareJumpLt_WC", "EmitCompareJumpGt_CW"},
                                           MirrorCase{"EmitCompareJumpEq_CB", "EmitCompareJumpEq_BC"},
                                           MirrorCase{"EmitCompareJumpNe_WT", "EmitCompareJumpNe_TW"},
                                           MirrorCase{"EmitCompareJumpLt_DW", "EmitCompareJumpGt_WD"},
                                           MirrorCase{"EmitCompareValueLe_FB", "EmitCompareValueGe_BF"}));

// ---- relations a constant settles ----------------------------------------------------------------

struct SettledCase {
    CompareOp op;
    char letter;
    const char* variable;
    const char* constant;
    // Decides how the row is read. {Le, 'B', "B2", "0", true, true} is 0 <= B2, while the same
    // entries with false would be B2 <= 0.
    bool constantLeft;
    // The truth of the relation for the variable's whole range: B1 < 256 holds for 0 to 255, B1 >
    // 255 for none of them.
    bool holds;
};

// Unsigned BYTE (0..255), WORD (0..65535) and BIT (0..1) against constants at and beyond their ends.
const SettledCase kSettled[] = {
    {CompareOp::Ge, 'B', "B1", "0", false, true},      {CompareOp::Lt, 'B', "B1", "0", false, false},
    {CompareOp::Gt, 'B', "B1", "255", false, false},   {CompareOp::Le, 'B', "B1", "255", false, true},
    {CompareOp::Eq, 'B', "B1", "256", false, false},   {CompareOp::Ne, 'B', "B1", "256", false, true},
    {CompareOp::Lt, 'B', "B1", "256", false, true},    {CompareOp::Ge, 'B', "B1", "300", false, false},
    {CompareOp::Le, 'B', "B2", "0", true, true},       {CompareOp::Gt, 'B', "B2", "0", true, false},
    {CompareOp::Gt, 'B', "B2", "256", true, true},     {CompareOp::Eq, 'B', "B2", "4294967295", true, false},
    {CompareOp::Ge, 'W', "W1", "0", false, true},      {CompareOp::Lt, 'W', "W1", "0", false, false},
    {CompareOp::Gt, 'W', "W1", "65535", false, false}, {CompareOp::Le, 'W', "W1", "65535", false, true},
    {CompareOp::Eq, 'W', "W1", "65536", false, false}, {CompareOp::Ne, 'W', "W2", "65536", false, true},
    {CompareOp::Lt, 'W', "W1", "65536", false, true},  {CompareOp::Le, 'W', "W2", "0", true, true},
    {CompareOp::Gt, 'T', "T1", "1", false, false},     {CompareOp::Le, 'T', "T1", "1", false, true},
    {CompareOp::Eq, 'T', "T1", "2", false, false},     {CompareOp::Ge, 'T', "T2", "0", false, true},
    {CompareOp::Lt, 'T', "T2", "2", false, true},      {CompareOp::Ne, 'T', "T2", "7", true, true},
};

TEST(CompareSettled, AConstantBeyondTheOperandsRangeDecidesWhileCompiling) {
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const SettledCase& k : kSettled) {
            // Bit 3 is passed for all variables but matters for the BIT rows.
            const CompareOperand var = MakeOperand(k.letter, k.variable, 3), constant = MakeOperand('C', k.constant);
            const CompareOperand& left = k.constantLeft ? constant : var;
            const CompareOperand& right = k.constantLeft ? var : constant;
            // The message puts the variable first even in rows where the constant stands on the
            // left.
            const std::string what = std::string(device) + " " + k.variable + " op " + std::to_string(static_cast<int>(k.op)) + " " + k.constant;
            // The emitters are called directly, without the dispatcher, so it is the emitters that
            // must recognise a settled relation.
            auto jump = Compile(device, 4, [&](Compiler& c) { EmitCompareJump(c, k.op, left, right, "Target"); });
            auto value = Compile(device, 4, [&](Compiler& c) { EmitCompareValue(c, k.op, left, right); });
            ASSERT_TRUE(jump->ok) << device;
            // Nothing is read: the variable is not named.
            EXPECT_FALSE(Mentions(jump->lines, k.variable)) << what << "\n" << Joined(jump->lines);
            EXPECT_FALSE(Mentions(value->lines, k.variable)) << what << "\n" << Joined(value->lines);
            // The jump is unconditional when the relation always holds, and absent when it never does.
            EXPECT_EQ(Mentions(jump->lines, "Target"), k.holds) << what << "\n" << Joined(jump->lines);
            // A skip in front of the jump would make it conditional. The prefixes cover the bit
            // tests (btfsc, btfss), the skp forms and the compare-and-skip instructions of the
            // 16-bit core (cpfseq and its kin).
            const bool anySkip = std::any_of(jump->lines.begin(), jump->lines.end(), [](const std::string& l) {
                const std::string m = Mnemonic(l);
                return m.rfind("btfs", 0) == 0 || m.rfind("skp", 0) == 0 || m.rfind("cpfs", 0) == 0;
            });
            EXPECT_FALSE(anySkip) << what << "\n" << Joined(jump->lines);
            // The value is a literal.
            ASSERT_EQ(value->lines.size(), 1u) << what << "\n" << Joined(value->lines);
            // A relation that holds must load 1 with movlw; one that never holds may use clrw or
            // movlw 0, as both leave zero in W.
            const std::string m = Mnemonic(value->lines[0]);
            if (k.holds)
                EXPECT_TRUE(m == "movlw" && value->lines[0].find("1") != std::string::npos) << what << ": " << value->lines[0];
            else
                EXPECT_TRUE(m == "clrw" || (m == "movlw" && Lower(value->lines[0]).find("movlw 0") != std::string::npos)) << what << ": " << value->lines[0];
        }
    }
}

// ---- what the code may contain -------------------------------------------------------------------

// Every emitter in every form with variable operands of each kind and a constant within range.
void ForEveryEmitter(const std::string& device, bool oneBank, const std::function<void(std::string_view, const std::vector<std::string>&)>& check) {
    // The constants differ by side, 3 on the left and 100 on the right, and the BIT operands use
    // bits 1 and 6, so the operands of a pair are never the same. Both constants fit a BYTE;
    // beside a BIT they lie beyond 0..1.
    const auto operand = [](char letter, int side) -> CompareOperand {
        const std::string n = side == 0 ? "1" : "2";
        switch (letter) {
        case 'C': return MakeOperand('C', side == 0 ? "3" : "100");
        case 'T': return MakeOperand('T', "T" + n, static_cast<uint8_t>(side == 0 ? 1 : 6));
        default: return MakeOperand(letter, std::string(1, letter) + n);
        }
    };
    for (const std::string_view name : ComparisonEmitterNames()) {
        const char l = name[name.size() - 2], r = name.back();
        auto run = Compile(device, 4, [&](Compiler& c) {
            // Set after the device is prepared and before the emitter runs, so the caller's choice
            // replaces whatever value the flag had by then.
            c.symbols.OneBankFlag = oneBank;
            EmitComparisonNamed(c, name, operand(l, 0), operand(r, 1), "Target");
        });
        ASSERT_TRUE(run->ok) << device;
        check(name, run->lines);
    }
}

TEST(CompareCode, The12BitCoreGetsNoLiteralArithmetic) {
    ForEveryEmitter("12F509", false, [](std::string_view name, const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            const std::string m = Mnemonic(line);
            // The 12-bit instruction set has neither sublw nor addlw, so the assembler would
            // reject such a line for this device.
            EXPECT_TRUE(m != "sublw" && m != "addlw") << name << ": " << line;
        }
    });
    // ForEveryEmitter puts 3 on the left, so a zero there needs a pass of its own. Against an
    // unsigned variable 0 <= x and 0 > x are settled, but 0 < x and 0 >= x depend on the variable
    // and need real code.
    for (const CompareOp op : {CompareOp::Lt, CompareOp::Ge, CompareOp::Gt, CompareOp::Le})
        for (const char letter : {'B', 'W'}) {
            const std::string var = std::string(1, letter) + "2";
            for (const bool value : {false, true}) {
                auto run = Compile("12F509", 4, [&](Compiler& c) {
                    if (value)
                        EmitCompareValue(c, op, MakeOperand('C', "0"), MakeOperand(letter, var));
                    else
                        EmitCompareJump(c, op, MakeOperand('C', "0"), MakeOperand(letter, var), "Target");
                });
                for (const auto& line : run->lines) EXPECT_NE(Mnemonic(line), "sublw") << var << ": " << line;
            }
        }
}

TEST(CompareCode, OnlyLabelsStandInTheFirstColumn) {
    // The 18F452 is checked with the one-bank flag both off and on; the other two devices run with
    // it off.
    for (const auto& [device, oneBank] : {std::pair{"12F509", false}, {"16F877A", false}, {"18F452", false}, {"18F452", true}}) {
        ForEveryEmitter(device, oneBank, [&](std::string_view name, const std::vector<std::string>& lines) {
            for (const auto& line : lines) {
                if (line.empty() || line[0] == '\t' || line[0] == ' ' || line[0] == ';') continue;
                // The assembler's record of the selected bank is an equate, not an instruction.
                if (line.rfind("ram_bank = ", 0) == 0) continue;
                const std::string word = Lower(line.substr(0, line.find_first_of(" \t")));
                // A word in the first column is read as a label, so an instruction written there
                // would not be assembled as one. The labels these emitters write begin with cp@lb
                // in any letter case.
                EXPECT_EQ(word.rfind("cp@lb", 0), 0u) << device << " " << name << ": " << line;
            }
        });
    }
}

TEST(CompareCode, FloatComparisonsCallTheFloatPackagesTests) {
    struct Case {
        CompareOp op;
        // A pointer to a member, so that the table can name the request flag and the loop can read
        // it from each run's compiler with need.*flag.
        bool LibraryRequests::*flag;
        const char* routine;
    };
    // Three routines serve six operators: Ne shares the equality test, Le shares the one for Ge
    // and Lt the one for Gt, since a <= b is b >= a.
    const Case cases[] = {{CompareOp::Eq, &LibraryRequests::NeedTaeqb32, "TAEQB@32"}, {CompareOp::Ne, &LibraryRequests::NeedTaeqb32, "TAEQB@32"},
                          {CompareOp::Ge, &LibraryRequests::NeedTageb32, "TAGEB@32"}, {CompareOp::Le, &LibraryRequests::NeedTageb32, "TAGEB@32"},
                          {CompareOp::Gt, &LibraryRequests::NeedTagtb32, "TAGTB@32"}, {CompareOp::Lt, &LibraryRequests::NeedTagtb32, "TAGTB@32"}};
    for (const char* device : {"12F509", "16F877A", "18F452"})
        for (const Case& k : cases)
            for (const bool value : {false, true}) {
                auto run = Compile(device, 4, [&](Compiler& c) {
                    if (value)
                        EmitCompareValue(c, k.op, MakeOperand('F', "F1"), MakeOperand('F', "F2"));
                    else
                        EmitCompareJump(c, k.op, MakeOperand('F', "F1"), MakeOperand('F', "F2"), "Target");
                });
                // The request flag and the call are checked separately, as the flag alone would
                // not show that the emitted code uses the routine.
                EXPECT_TRUE(run->c.need.*k.flag) << device << " " << k.routine;
                EXPECT_TRUE(Mentions(run->lines, k.routine)) << device << "\n" << Joined(run->lines);
            }
    // An integer compared with a FLOAT is converted first.
    const std::pair<char, bool LibraryRequests::*> conversions[] = {
        {'B', &LibraryRequests::NeedByteToFloat}, {'W', &LibraryRequests::NeedWordToFloat}, {'D', &LibraryRequests::NeedDwordToFloat}};
    for (const auto& [letter, flag] : conversions) {
        auto run = Compile("16F877A", 4, [&](Compiler& c) {
            EmitCompareJump(c, CompareOp::Gt, MakeOperand(letter, std::string(1, letter) + "1"), MakeOperand('F', "F2"), "Target");
        });
        EXPECT_TRUE(run->c.need.*flag) << letter;
    }
}

} // namespace

namespace {

// ---- support routines ------------------------------------------------------------------------------

std::vector<std::string> Instructions(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    // Drops the lines that record the selected bank and lower-cases the rest. Labels are kept, so
    // the expected lists below include them.
    for (const auto& line : lines)
        if (line.rfind("ram_bank", 0) != 0) kept.push_back(Lower(line));
    return kept;
}

TEST(CompareSupport, AResultAfterAJumpFormSkipsOneInstructionWord) {
    struct Case {
        const char* device;
        std::vector<std::string> expected;
    };
    // Falling through clears W and then hops over the movlw; a jump to cp@lb7 lands on it and
    // leaves 1. With the goto at $, the movlw is at $ + 1 and the next instruction at $ + 2,
    // because a label takes up no word.
    const Case cases[] = {
        {"16F628A", {"\tclrw", "\tgoto $ + 2", "cp@lb7", "\tmovlw 1"}},
        {"12F508", {"\tclrw", "\tgoto $ + 2", "cp@lb7", "\tmovlw 1"}},
    };
    for (const Case& k : cases) {
        auto run = Compile(k.device, 4, [](Compiler& c) {
            const uint32_t before = c.counters.CompareLabelCounter;
            EmitCompareResult(c, "cp@lb7");
            // The relative jump needs no label, so the counter must not move.
            EXPECT_EQ(c.counters.CompareLabelCounter, before);
        });
        ASSERT_TRUE(run->ok) << k.device;
        EXPECT_EQ(Instructions(run->lines), k.expected) << k.device;
    }
}

// The 16-bit core's devices count as having two code pages; there the jump is written as the one
// goto the device include's F@Jump stands for.
TEST(CompareSupport, OnSeveralCodePagesTheResultJumpsToALabelOfItsOwn) {
    for (const auto& [device, jump] : {std::pair{"16F877A", "\tf@jump "}, std::pair{"18F452", "\tgoto "}}) {
        auto run = Compile(device, 4, [](Compiler& c) {
            const uint32_t before = c.counters.CompareLabelCounter;
            EmitCompareResult(c, "cp@lb7");
            // Here the jump over the movlw goes to a fresh label, which uses up exactly one number
            // of the counter.
            EXPECT_EQ(c.counters.CompareLabelCounter, before + 1);
        });
        const auto lines = Instructions(run->lines);
        // The checks below index back to size() - 4, which would wrap round on a shorter list, so
        // the test has to stop here.
        ASSERT_GE(lines.size(), 5u) << Joined(run->lines);
        // The new label's number depends on the counter, so it is read from the last line and then
        // expected as the target of the jump.
        const std::string own = lines.back();
        EXPECT_EQ(own.rfind("cp@lb", 0), 0u);
        EXPECT_NE(own, "cp@lb7");
        EXPECT_EQ(lines.front(), "\tclrw");
        // Counted from the end, the order is the jump, cp@lb7, movlw 1 and the new label. Counting
        // this way leaves room for further lines between clrw and the jump.
        EXPECT_EQ(lines[lines.size() - 3], "cp@lb7");
        EXPECT_EQ(lines[lines.size() - 2], "\tmovlw 1");
        EXPECT_EQ(lines[lines.size() - 4], jump + own);
    }
}

TEST(CompareSupport, WorkBytesAreDeclaredOnceWithTheCoresMaskByte) {
    // Each core is checked for its own mask byte and for the absence of the other's: PP4 on the
    // 12-bit device, GPR on the 14-bit one.
    for (const auto& [device, mask, absent] : {std::tuple{"12F509", "PP4", "GPR"}, {"16F877A", "GPR", "PP4"}}) {
        auto run = Compile(device, 4, [&](Compiler& c) {
            DeclareCompareWorkVars(c);
            std::string name = mask, other = absent;
            EXPECT_TRUE(LookupVariable(c, 0, name)) << device;
            EXPECT_FALSE(LookupVariable(c, 0, other)) << device;
            for (const char* work : {"PP0", "PP0H", "PP1", "PP1H"}) {
                std::string n = work;
                EXPECT_TRUE(LookupVariable(c, 0, n)) << work;
            }
        });
        ASSERT_TRUE(run->ok);
    }
    auto twice = Compile("16F877A", 4, [](Compiler& c) {
        PrepareFloatCompareGe(c);
        // Counted after the first call, so a second call that declared the same names again would
        // show up as extra rows.
        const size_t rows = c.symbols.rows.size();
        PrepareFloatCompareGe(c);
        EXPECT_EQ(c.symbols.rows.size(), rows);
        EXPECT_TRUE(c.need.NeedTageb32);
        for (const char* name : {"_AEXP", "_BEXP", "_FP_TEMPB0", "TVQ_AARG", "TVQ_AARGHHH", "TVQ_BARG", "TVQ_BARGHHH"}) {
            std::string n = name;
            EXPECT_TRUE(LookupVariable(c, 0, n)) << name;
        }
    });
}

} // namespace
