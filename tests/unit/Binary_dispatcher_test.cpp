// The binary-operator dispatcher: which cells call a handler, which are refused and with what text,
// which wait for their operator unit, and how negated and complemented constants are folded.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "LineFixture.h"
#include "expr/Binary_dispatcher.h"

using namespace kxtest;

namespace {

constexpr std::string_view kOperandLetters = "BCTWDF";
constexpr std::string_view kResultLetters = "ABTWDF";

struct CellCounts {
    int handler = 0;
    int refused = 0;
    int notBuilt = 0;
};

CellCounts CountCells(uint8_t code) {
    CellCounts counts;
    for (const char l : kOperandLetters)
        for (const char r : kOperandLetters)
            for (const char res : kResultLetters) {
                switch (ClassifyCell(code, std::string{l, r, res})) {
                case CellOutcome::Handler: ++counts.handler; break;
                case CellOutcome::Refused: ++counts.refused; break;
                case CellOutcome::NotBuiltYet: ++counts.notBuilt; break;
                default: ADD_FAILURE() << "a known triple classified as unknown";
                }
            }
    return counts;
}

struct OperatorCase {
    uint8_t code;
    const char* text;
    int accepted;     // cells the operator supports (handlers now or when its units are built)
    int handlersNow;  // cells whose handler exists
    const char* refusal;
};
void PrintTo(const OperatorCase& t, std::ostream* os) { *os << t.text; }

class BinaryDispatcherCells : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(BinaryDispatcherCells, AcceptedRefusedAndBuilt) {
    const OperatorCase& t = GetParam();
    const CellCounts counts = CountCells(t.code);
    EXPECT_EQ(counts.handler + counts.notBuilt, t.accepted);
    EXPECT_EQ(counts.refused, 216 - t.accepted);
    EXPECT_EQ(counts.handler, t.handlersNow);
}

// Every operator has its 125 integer cells (byte, word, DWORD, bit and constant), but ** and */,
// which have their 80 (a DWORD destination through the WORD cell); + - * / have their 91 FLOAT cells,
// the others their cells of two integers into a FLOAT.
INSTANTIATE_TEST_SUITE_P(Operators, BinaryDispatcherCells,
                         ::testing::Values(OperatorCase{OpAdd, "+", 216, 216, ""}, OperatorCase{OpSub, "-", 216, 216, ""},
                                           OperatorCase{OpDiv, "/", 216, 216, ""}, OperatorCase{OpMod, "//", 150, 150, "MODULUS"},
                                           OperatorCase{OpMul, "*", 216, 216, ""},
                                           OperatorCase{OpMulHigh, "**", 80, 80, "MULTIPLY HIGH"},
                                           OperatorCase{OpMulMid, "*/", 80, 80, "MULTIPLY MIDDLE"},
                                           OperatorCase{OpAnd, "&", 140, 140, "BITWISE AND"},
                                           OperatorCase{OpOr, "|", 150, 150, "BITWISE OR"},
                                           OperatorCase{OpXor, "^", 150, 150, "BITWISE XOR"},
                                           OperatorCase{OpShl, "<<", 150, 150, "BITWISE SHIFT LEFT"},
                                           OperatorCase{OpShr, ">>", 150, 150, "BITWISE SHIFT RIGHT"},
                                           OperatorCase{OpMax, "MAX", 150, 150, "MAX"}, OperatorCase{OpMin, "MIN", 150, 150, "MIN"},
                                           OperatorCase{OpRev, "REV", 149, 149, "REVERSE"}, OperatorCase{OpDig, "DIG", 150, 150, "DIG"}));

TEST(BinaryDispatcher, AcceptedCellsInAll) {
    int accepted = 0;
    for (const uint8_t code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18}) {
        const CellCounts counts = CountCells(code);
        accepted += counts.handler + counts.notBuilt;
    }
    // Every cell but REV of a BYTE and a WORD into a FLOAT, which no unit would handle.
    EXPECT_EQ(accepted, 2513);
}

TEST(BinaryDispatcher, CodesWithoutOperatorAndUnknownTriples) {
    for (const uint8_t code : {12, 13, 14, 19, 200}) EXPECT_EQ(ClassifyCell(code, "BBB"), CellOutcome::NoOperator);
    for (const char* triple : {"BBC", "ABB", "SBB", "BB", "BBBB", "BBN"}) EXPECT_EQ(ClassifyCell(OpAdd, triple), CellOutcome::UnknownTriple) << triple;
}

class BinaryDispatcherRuns : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c, 4, 14);
        // The operands are named as the expression compiler names them: by the rows the table
        // holds, where a one-letter name is stored as "_B".
        DeclareVariables(c, {"DIM B AS BYTE", "DIM X AS WORD", "DIM D AS DWORD"});
        SetLine(c, "B = B");
    }
    void Dispatch(uint8_t code, const std::string& triple, BinaryStep step = {{"_B"}, {"_B"}, {"_B"}}) {
        c.msg.ErrorOnLine = false;
        DispatchBinaryOp(c, code, step, triple);
    }
    Compiler c;
};

struct RefusalCase {
    uint8_t code;
    const char* triple;
    const char* message;
};
void PrintTo(const RefusalCase& t, std::ostream* os) { *os << int(t.code) << " " << t.triple; }

class BinaryDispatcherRefusals : public BinaryDispatcherRuns, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BinaryDispatcherRefusals, ReportWithoutCode) {
    const RefusalCase& t = GetParam();
    c.PassNumber = PassKind::ReportErrors;
    Dispatch(t.code, t.triple);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{t.message});
    EXPECT_TRUE(c.out.asmlist.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BinaryDispatcherRefusals,
    ::testing::Values(RefusalCase{OpMulHigh, "BFD", "This type of expression not supported in MULTIPLY HIGH"},
                      RefusalCase{OpAnd, "BCF", "This type of expression not supported in BITWISE AND"},
                      RefusalCase{OpMod, "TFA", "This type of expression not supported in MODULUS"},
                      RefusalCase{OpRev, "BWF", "This type of expression not supported in REVERSE"},
                      RefusalCase{OpShl, "FBB", "This type of expression not supported in BITWISE SHIFT LEFT"},
                      RefusalCase{OpAdd, "BBX", "Unrecognised, or Unsupported Expression type"},
                      RefusalCase{OpMulHigh, "TBW", "This type of expression not supported in MULTIPLY HIGH"},
                      RefusalCase{OpDiv, "BTB", "This type of expression not supported in DIVIDE"},
                      RefusalCase{OpMod, "TBW", "This type of expression not supported in MODULUS"}));

TEST_F(BinaryDispatcherRuns, NoOperatorCodeDoesNothing) {
    c.PassNumber = PassKind::ReportErrors;
    Dispatch(13, "BBB");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    EXPECT_TRUE(c.out.asmlist.empty());
}

TEST_F(BinaryDispatcherRuns, HandlerRunsForItsCell) {
    Dispatch(OpAdd, "BCB", {{"_B"}, {"1"}, {"_B"}});
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
    EXPECT_EQ(c.out.asmlist, std::vector<std::string>{"\tIncf _B,F"});
}

struct FoldCase {
    char letter;   // S or N
    uint32_t magnitude;
    char partner;
    char result;
    bool byteMath;
    int64_t folded; // as the step's text reads it back, a signed 32-bit value
};
void PrintTo(const FoldCase& t, std::ostream* os) {
    *os << t.letter << t.magnitude << " against " << t.partner << " into " << t.result << (t.byteMath ? " under BYTE_MATH" : "");
}

class ConstantFolds : public ::testing::TestWithParam<FoldCase> {};

TEST_P(ConstantFolds, ByStepWidth) {
    const FoldCase& t = GetParam();
    const uint32_t value = t.letter == 'S' ? FoldNegatedConstant(t.magnitude, t.partner, t.result, t.byteMath)
                                           : FoldComplementedConstant(t.magnitude, t.partner, t.result, t.byteMath);
    EXPECT_EQ(static_cast<int32_t>(value), t.folded);
}

// The negative or complement in the step's width: 16 bits beside a byte, bit or word (so that
// B + -1 into a WORD adds 65535, not 255); 32 bits beside a constant, a DWORD or a FLOAT, or into a
// DWORD or FLOAT; 8 bits only for a byte step under BYTE_MATH.
INSTANTIATE_TEST_SUITE_P(
    Table, ConstantFolds,
    ::testing::Values(FoldCase{'S', 5, 'B', 'B', false, 65531}, FoldCase{'S', 5, 'B', 'W', false, 65531},
                      FoldCase{'S', 5, 'T', 'W', false, 65531}, FoldCase{'S', 5, 'W', 'A', false, 65531},
                      FoldCase{'S', 5, 'B', 'D', false, -5}, FoldCase{'S', 5, 'B', 'F', false, -5}, FoldCase{'S', 5, 'D', 'W', false, -5},
                      FoldCase{'S', 5, 'F', 'B', false, -5}, FoldCase{'S', 5, 'C', 'W', false, -5}, FoldCase{'S', 300, 'C', 'B', false, -300},
                      FoldCase{'S', 70000, 'C', 'W', false, -70000}, FoldCase{'S', 5, 'S', 'W', false, -5},
                      FoldCase{'S', 0, 'B', 'W', false, 0}, FoldCase{'S', 0, 'C', 'W', false, 0}, FoldCase{'S', 70000, 'B', 'W', false, 65536 - 70000 % 65536},
                      FoldCase{'S', 5, 'B', 'B', true, 251}, FoldCase{'S', 5, 'W', 'B', true, 65531}, FoldCase{'N', 5, 'B', 'W', false, 65530},
                      FoldCase{'N', 5, 'T', 'B', false, 65530}, FoldCase{'N', 5, 'W', 'W', false, 65530}, FoldCase{'N', 5, 'C', 'W', false, -6},
                      FoldCase{'N', 5, 'D', 'W', false, -6}, FoldCase{'N', 5, 'B', 'D', false, -6}, FoldCase{'N', 5, 'N', 'W', false, -6},
                      FoldCase{'N', 5, 'B', 'B', true, 250}));

TEST_F(BinaryDispatcherRuns, FoldedConstantsReachTheHandler) {
    // B + -5 into a BYTE: 65531 reaches the handler, which adds its low byte in place.
    Dispatch(OpAdd, "BSB", {{"_B"}, {"5"}, {"_B"}});
    EXPECT_EQ(c.out.asmlist, (std::vector<std::string>{"\tMovlw 251", "\tAddwf _B,F"}));
    c.out.asmlist.clear();
    // 3 + -5 between two constants is -2: the word destination receives 65534.
    Dispatch(OpAdd, "CSW", {{"3"}, {"5"}, {"_X"}});
    EXPECT_EQ(c.out.asmlist, (std::vector<std::string>{"\tMovlw 255", "\tMovwf _XH", "\tMovlw 254", "\tMovwf _X"}));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
}

} // namespace
