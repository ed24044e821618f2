// Expressions that must mean what they say, run in gpsim, many rows to a program:
// - steps whose operand holds more than 16 bits (a constant of 65536 or more, a "-" or "~" value
//   computed in 32 bits into a DWORD or FLOAT) in every position of a three-operand expression: the
//   step works in 32 bits and the next step reads all of them; doubled prefixes ("--5", "~-X");
//   value commands in conditions read as wide as they are as operands of an expression;
// - floating-point constants against every integer type in expressions of two and three operands into
//   BYTE, WORD, DWORD and FLOAT destinations: a constant such as 0.25 is a FLOAT value in the steps, and
//   an operator that takes no FLOAT operand (MAX, DIG, ** ...) works on its whole part;
// - MAX and MIN with the program's variables pushed across RAM bank edges by fills of several sizes;
// - MAX and MIN of DWORD values at and above 2^31, folded and at run time, compared unsigned;
// - 12-bit TRIS and OPTION shadows changed in place by every operator and by INC and DEC: the value
//   reaches the register (its writes are logged in gpsim) after the last write of every form.
// Each row compares its destination with the value written in the table; a mismatch leaves the row's
// number in LASTF.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct Row {
    std::string statement;
    std::string dest;     // the variable the statement writes
    std::string expected; // as the comparison in the program writes it
};

// The rows, each followed by its check, and the end label.
std::string RowsText(const std::vector<Row>& rows) {
    std::string text = "LASTF = 0\n";
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        text += "' " + std::to_string(k + 1) + "\n" + row.statement + "\n";
        text += "IF " + row.dest + " <> " + row.expected + " THEN LASTF = " + std::to_string(k + 1) + "\n";
    }
    return text + "FINISH:\nGOTO FINISH\n";
}

void ExpectRowsPass(const std::string& device, const std::string& text, const std::vector<Row>& rows, const std::string& name,
                    uint64_t cycles) {
    kxsim::SimOptions options;
    options.device = device;
    options.cycleLimit = cycles;
    options.end = "FINISH";
    options.expect = {{{"LASTF", 1}, 0, false, "0"}};
    const kxsim::SimOutcome outcome = kxsim::RunSimProgram(text, options, name);
    std::string failing;
    if (const auto last = outcome.Value("LASTF:1"); last && *last >= 1 && *last <= rows.size())
        failing = "failing row: " + rows[*last - 1].statement + " (expected " + rows[*last - 1].expected + ")";
    EXPECT_TRUE(outcome.Passed()) << device << ": " << failing << "\n" << outcome.Diagnosis() << "\n" << text;
}

// ---------------------------------------------------------------- floating-point constants

const char* const kFloatDims = "DIM XB AS BYTE\nDIM XW AS WORD\nDIM XD AS DWORD\nDIM FL AS BYTE\nSYMBOL XT = FL.2\n"
                               "DIM QB AS BYTE\nDIM QW AS WORD\nDIM QD AS DWORD\nDIM QF AS FLOAT\nDIM LASTF AS BYTE\n"
                               "XB = 200\nXW = 612\nXD = 100000\nFL = 4\n";

// XB = 200, XW = 612, XD = 100000, XT = 1. The constants are exact in a FLOAT, so every result is.
const std::vector<Row> kFloatRows = {
    // Two operands, every integer type against a constant, into every destination.
    {"QW = XW * 0.25", "QW", "153"},
    {"QB = XB * 0.25", "QB", "50"},
    {"QD = XD * 0.25", "QD", "25000"},
    {"QF = XW * 0.25", "QF", "153.0"},
    {"QW = XB + 0.75", "QW", "200"},
    {"QF = XB + 0.75", "QF", "200.75"},
    {"QD = XD + 0.5", "QD", "100000"},
    {"QF = XD + 0.5", "QF", "100000.5"},
    {"QB = XT + 1.5", "QB", "2"},
    {"QF = XT + 1.5", "QF", "2.5"},
    {"QW = XW - 0.5", "QW", "611"},
    {"QF = 1000.5 - XW", "QF", "388.5"},
    {"QB = XB / 0.5", "QB", "144"},
    {"QW = XB / 0.5", "QW", "400"},
    {"QD = XD / 0.25", "QD", "400000"},
    {"QF = XW / 4.0", "QF", "153.0"},
    {"QW = 0.5 * XW", "QW", "306"},
    {"QD = 1.5 * XW", "QD", "918"},
    {"QF = XT * 0.5", "QF", "0.5"},
    {"QF = XW * -0.25", "QF", "-153.0"},
    {"QW = XW * 1E1", "QW", "6120"},
    // Three operands: the first step is a FLOAT as a FLOAT variable would make it.
    {"QF = XW * 0.25 - 50.0", "QF", "103.0"},
    {"QF = XW + 0.25 - 50.0", "QF", "562.25"},
    {"QW = XW * 0.25 - 50.0", "QW", "103"},
    {"QB = XB * 0.5 + 1.5", "QB", "101"},
    {"QD = XD * 1.5 + 0.5", "QD", "150000"},
    {"QW = 2.5 * XB + XW", "QW", "1112"},
    {"QW = XB + 0.5 * XT", "QW", "200"},
    {"QF = XD / 4.0 + XT", "QF", "25001.0"},
    // Operators that take no FLOAT operand use the constant's whole part.
    {"QB = XB MAX 2.5", "QB", "200"},
    {"QW = XW MIN 2.5", "QW", "2"},
    {"QB = XW DIG 1.5", "QB", "1"},
    {"QW = XW ** 300.5", "QW", "2"},
    {"QW = XW */ 2.5", "QW", "4"},
    {"QB = XB & 15.5", "QB", "8"},
    {"QD = XD // 3.5", "QD", "1"},
    {"QD = XW * 2.5", "QD", "1530"},
    {"QD = XD / 2.5", "QD", "40000"},
};

class FloatConstantsSim : public ::testing::TestWithParam<const char*> {};

TEST_P(FloatConstantsSim, FloatConstantsAreFloatValuesInEveryStep) {
    const std::string device = GetParam();
    const std::string text = "DEVICE " + device + "\n" + kFloatDims + RowsText(kFloatRows);
    ExpectRowsPass(device, text, kFloatRows, "FLOATK_" + device + ".BAS", 3'000'000);
}

INSTANTIATE_TEST_SUITE_P(Cores, FloatConstantsSim, ::testing::Values("16F877A", "18F452"));

// ---------------------------------------------------------------- wide steps, doubled prefixes

const char* const kWideDims = "DIM VB AS BYTE\nDIM VW AS WORD\nDIM QB AS BYTE\nDIM QW AS WORD\nDIM QT AS BIT\nDIM LASTF AS BYTE\n"
                              "VB = 21\nVW = 2\n";
const char* const kWideDwordDims = "DIM QD AS DWORD\nDIM QF AS FLOAT\nEDATA 5, 6\n";

// VB = 21, VW = 2. Each value is plain two's-complement arithmetic: 32 bits for a step with a wider
// operand, cut to the destination at the end.
const std::vector<Row> kWideRows = {
    // A constant of 65536 or more, first, second or last.
    {"QD = VB + 16777216 + 1", "QD", "16777238"},
    {"QD = VB | 16777216 | 1", "QD", "16777237"},
    {"QD = VW + 70000 + 1", "QD", "70003"},
    {"QD = 70000 + VW + 1", "QD", "70003"},
    {"QD = VW + 1 + 70000", "QD", "70003"},
    {"QD = VW * 70000 / 4", "QD", "35000"},
    {"QW = VW * 70000 / 4", "QW", "35000"},
    {"QW = VW * 70000 >> 2", "QW", "35000"},
    {"QW = VW + 70000 >> 16", "QW", "1"},
    {"QB = 70000 / VW + 0", "QB", "184"},
    {"QD = 100000 - VB - 1", "QD", "99978"},
    {"QD = VB - 100000 + 200000", "QD", "100021"},
    {"QD = VB MAX 70000 + 1", "QD", "70001"},
    {"QD = 70000 // VB + VB", "QD", "28"},
    {"QD = VW - 70000 * VB", "QD", "4293497298"},
    {"QF = VB + 70000 + 1", "QF", "70022.0"},
    // A prefixed BYTE or constant computed in 32 bits into a DWORD or FLOAT, and its step's result.
    {"QD = ~VB / 16384 + 0", "QD", "262143"},
    {"QD = -VB / 16384 // 100", "QD", "43"},
    {"QD = -VB + 1 + 0", "QD", "4294967276"},
    {"QD = 5 + ~VB >> 4", "QD", "268435454"},
    {"QD = VB * -1 + 0", "QD", "4294967275"},
    {"QD = VW - ~VB * 2", "QD", "46"},
    {"QD = VB / -1 + 0", "QD", "0"},
    {"QF = ~VB / 16384 + 0", "QF", "262143.0"},
    {"QW = -VB / 16384 + 0", "QW", "3"},
    // Doubled prefixes.
    {"QD = --5", "QD", "5"},
    {"QD = ~~VB + 0", "QD", "21"},
    {"QF = --2.5", "QF", "2.5"},
};

// The rows every core runs: no DWORD or FLOAT.
const std::vector<Row> kWideRowsEveryCore = {
    {"QW = --5", "QW", "5"},
    {"QW = - -5", "QW", "5"},
    {"QW = ~~5", "QW", "5"},
    {"QB = --5", "QB", "5"},
    {"QW = -~4", "QW", "5"},
    {"QW = ~-7", "QW", "6"},
    {"QW = VB + --5", "QW", "26"},
    {"QW = --VB + 2", "QW", "23"},
    {"QW = - -VB", "QW", "21"},
    {"QW = ~ ~VB", "QW", "21"},
    {"QB = 0\nIF --VB = 21 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF VB = - -21 THEN QB = 1", "QB", "1"},
    {"QW = VB + 70000 + 1", "QW", "4486"},
    {"QW = 70000 + VB - 1", "QW", "4484"},
    // A float literal into an integer is cut toward zero (-2.0 as -2.5), a BIT taking 1 above 1.
    {"QT = 1\nQT = -2.0", "QT", "0"},
    {"QT = 1\nQT = -2.5", "QT", "0"},
    {"QT = 0\nQT = -1.0", "QT", "1"},
    {"QT = 0\nQT = 3.0", "QT", "1"},
    {"QT = 0\nQT = 1.0", "QT", "1"},
    {"QB = -2.0", "QB", "254"},
    {"QW = -2.0", "QW", "65534"},
    {"QB = 300.0", "QB", "44"},
};

// The value commands in conditions: LREAD reads the byte it reads as an operand of an expression.
const std::vector<Row> kValueConditionRows = {
    {"QB = 0\nIF LREAD T1 = 65 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF LREAD T1 + 1 = 66 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF 66 = LREAD T1 + 1 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF LREAD T1 <> 65 THEN QB = 1", "QB", "0"},
    {"QB = 0\nIF LREAD T1 + 2 = 67 AND LREAD T1 = 65 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF EREAD 0 = 5 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF EREAD 0 + 1 = 6 THEN QB = 1", "QB", "1"},
    {"QB = 0\nIF EREAD 1 = 6 THEN QB = 1", "QB", "1"},
};

std::vector<Row> Joined(std::vector<Row> rows, const std::vector<Row>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

class WideStepsSim : public ::testing::TestWithParam<const char*> {};

TEST_P(WideStepsSim, WideOperandsKeepTheirBitsThroughEveryStep) {
    const std::string device = GetParam();
    const std::vector<Row> rows = Joined(Joined(kWideRows, kWideRowsEveryCore), kValueConditionRows);
    const std::string text = "DEVICE " + device + "\n" + kWideDims + kWideDwordDims + RowsText(rows) + "T1: LDATA 65, 66, 67\n";
    ExpectRowsPass(device, text, rows, "WIDES_" + device + ".BAS", 3'000'000);
}

INSTANTIATE_TEST_SUITE_P(Cores, WideStepsSim, ::testing::Values("16F877A", "18F452"));

TEST(WideStepsSim12, DoubledPrefixesAndWideConstants) {
    const std::string text = std::string("DEVICE 16F505\n") + kWideDims + RowsText(kWideRowsEveryCore);
    ExpectRowsPass("16F505", text, kWideRowsEveryCore, "WIDES_505.BAS", 3'000'000);
}

// ---------------------------------------------------------------- MAX and MIN across bank edges

struct Fill {
    const char* device;
    int bytes;
};

// B1 = 7, B2 = 200, W1 = 300, W2 = 1000, T1 = 1, T0 = 0, compared unsigned; T9 is bit 1 of FL (1).
const std::vector<Row> kMaxMinRows = {
    {"RW = W1 MAX W2", "RW", "1000"}, {"RW = W1 MIN W2", "RW", "300"},  {"RW = W2 MAX B2", "RW", "1000"},
    {"RB = B1 MIN W1", "RB", "7"},    {"RB = B1 MAX B2", "RB", "200"},  {"RB = B2 MIN B1", "RB", "7"},
    {"RW = B2 MAX 1000", "RW", "1000"}, {"RB = B1 MAX 1000", "RB", "232"}, {"RW = 5 MAX W1", "RW", "300"},
    {"RW = W1 MIN 65535", "RW", "300"}, {"RB = T1 MAX B1", "RB", "7"},   {"RB = B1 MIN T1", "RB", "1"},
    {"RB = T1 MAX T0", "RB", "1"},    {"RB = T1 MIN T0", "RB", "0"},    {"RW = T1 MAX W1", "RW", "300"},
    {"RW = W2 MIN T1", "RW", "1"},    {"T9 = B1 MAX T1", "FL", "3"},    {"RW = W1 MAX B1 + 5", "RW", "305"},
    {"W3 = W3 MAX W2", "W3", "1000"}, {"B3 = B3 MIN B1", "B3", "7"},
};

// A FLOAT destination and DWORD operands on the cores that have them.
const std::vector<Row> kMaxMinWideRows = {
    {"F13 = B1 MAX W2", "F13", "1000.0"}, {"F13 = B2 MIN W2", "F13", "200.0"},
    {"RQ = D1 MAX D2", "RQ", "70000"},     {"RQ = D1 MIN W2", "RQ", "1000"},
};

std::string MaxMinProgram(const Fill& fill, bool wide) {
    std::string text = "DEVICE " + std::string(fill.device) + "\n";
    if (fill.bytes > 0) text += "DIM PADX[" + std::to_string(fill.bytes) + "] AS BYTE\n";
    text += "DIM W1 AS WORD, W2 AS WORD, RW AS WORD\nDIM B1 AS BYTE, B2 AS BYTE, RB AS BYTE\nDIM FL AS BYTE\n"
            "DIM W3 AS WORD, B3 AS BYTE\nDIM LASTF AS BYTE\nSYMBOL T1 = FL.0\nSYMBOL T0 = FL.3\nSYMBOL T9 = FL.1\n";
    if (wide) text += "DIM D1 AS DWORD, D2 AS DWORD, RQ AS DWORD\nDIM F13 AS FLOAT\nD1 = 70000\nD2 = 5\n";
    text += "W1 = 300\nW2 = 1000\nB1 = 7\nB2 = 200\nFL = 1\nW3 = 20\nB3 = 30\n";
    return text;
}

class MaxMinBanksSim : public ::testing::TestWithParam<Fill> {};

TEST_P(MaxMinBanksSim, MaxAndMinAgreeWhereverTheVariablesLie) {
    const Fill fill = GetParam();
    const bool wide = std::string(fill.device) != "16F505";
    std::vector<Row> rows = kMaxMinRows;
    if (wide) rows.insert(rows.end(), kMaxMinWideRows.begin(), kMaxMinWideRows.end());
    const std::string text = MaxMinProgram(fill, wide) + RowsText(rows);
    ExpectRowsPass(fill.device, text, rows, "MAXMIN_" + std::string(fill.device) + "_" + std::to_string(fill.bytes) + ".BAS", 2'000'000);
}

std::string FillName(const ::testing::TestParamInfo<Fill>& info) {
    return std::string("P") + info.param.device + "_" + std::to_string(info.param.bytes);
}

INSTANTIATE_TEST_SUITE_P(Fills, MaxMinBanksSim,
                         ::testing::Values(Fill{"16F877A", 0}, Fill{"16F877A", 74}, Fill{"16F877A", 86}, Fill{"16F877A", 88},
                                           Fill{"16F877A", 89}, Fill{"16F505", 0}, Fill{"16F505", 14}, Fill{"16F505", 17},
                                           Fill{"16F505", 18}),
                         FillName);

// ---------------------------------------------------------------- DWORD values at and above 2^31

const std::vector<Row> kDwordRows = {
    {"R1 = 4294967295 MAX 5", "R1", "4294967295"},
    {"R1 = 2147483648 MIN 5", "R1", "5"},
    {"R1 = 4294967295 MIN 2147483648", "R1", "2147483648"},
    {"R1 = Z + (4294967295 MAX 5)", "R1", "4294967295"},
    {"R1 = Z + (2147483648 MIN 2147483647)", "R1", "2147483647"},
    {"D1 = $FFFFFFFF\nR1 = D1 MAX 5", "R1", "4294967295"},
    {"R1 = D1 MIN 5", "R1", "5"},
    {"R1 = 5 MAX D1", "R1", "4294967295"},
    {"D1 = $80000000\nD2 = $7FFFFFFF\nR1 = D1 MAX D2", "R1", "2147483648"},
    {"R1 = D1 MIN D2", "R1", "2147483647"},
    {"R1 = D2 MAX 2147483648", "R1", "2147483648"},
    {"R1 = D2 MIN 2147483648", "R1", "2147483647"},
    {"R1 = D1 MIN 65535", "R1", "65535"},
    {"FF = D1 MAX 5", "FF", "2147483648.0"},
};

class DwordMaxMinSim : public ::testing::TestWithParam<const char*> {};

TEST_P(DwordMaxMinSim, FoldedAndRunTimeResultsAgree) {
    const std::string device = GetParam();
    const std::string text = "DEVICE " + device + "\nDIM D1 AS DWORD, D2 AS DWORD, R1 AS DWORD, Z AS DWORD\nDIM FF AS FLOAT\nDIM LASTF AS BYTE\nZ = 0\n" +
                             RowsText(kDwordRows);
    ExpectRowsPass(device, text, kDwordRows, "DWMAXMIN_" + device + ".BAS", 500'000);
}

INSTANTIATE_TEST_SUITE_P(Cores, DwordMaxMinSim, ::testing::Values("16F877A", "18F452"));

// ---------------------------------------------------------------- 12-bit TRIS and OPTION shadows

// Every in-place form on a shadow: its statement, from a start of 13, and the value it leaves.
struct InPlace {
    std::string statement; // SHADOW stands for TRISB or OPTION_REG
    uint32_t expected;
};

const std::vector<InPlace> kInPlaceForms = {
    {"SHADOW = SHADOW + 3", 16},       {"SHADOW = SHADOW - 4", 9},      {"SHADOW = SHADOW * 4", 52},
    {"SHADOW = SHADOW * 3", 39},       {"SHADOW = SHADOW / 2", 6},      {"SHADOW = SHADOW // 5", 3},
    {"SHADOW = -SHADOW", 243},         {"SHADOW = ~SHADOW", 242},       {"INC SHADOW", 14},
    {"DEC SHADOW", 12},                {"SHADOW = SHADOW & 6", 4},      {"SHADOW = SHADOW | 48", 61},
    {"SHADOW = SHADOW ^ 6", 11},       {"SHADOW = SHADOW << 1", 26},    {"SHADOW = SHADOW >> 2", 3},
    {"SHADOW = SHADOW MAX 20", 20},    {"SHADOW = SHADOW MIN 6", 6},    {"SHADOW = SHADOW REV 4", 11},
    {"SHADOW = SHADOW DIG 1", 1},      {"SHADOW = SHADOW ** 16384", 3}, {"SHADOW = SHADOW */ 512", 26},
    {"SHADOW = SHADOW + YB", 33},
};

std::string WithShadow(const std::string& statement, const std::string& shadow) {
    return std::regex_replace(statement, std::regex("SHADOW"), shadow);
}

// RB3 is an input only; the other pins of port B read 1 where they drive the latch's 1 (outputs) and
// 0 through their pull-downs where they are inputs.
constexpr uint32_t kCheckedPins = 0x37;

TEST(ShadowsInPlaceSim, EveryFormPassesTheDirectionOnToThePort) {
    std::string text = "DEVICE 16F505\nDIM YB AS BYTE\nDIM LASTF AS BYTE\nYB = 20\nLASTF = 0\nPORTB = 63\n";
    for (size_t k = 0; k < kInPlaceForms.size(); ++k) {
        const InPlace& form = kInPlaceForms[k];
        // The start is passed on too: a form that leaves the register alone leaves other pins driven.
        ASSERT_NE(form.expected & kCheckedPins, 13u & kCheckedPins) << form.statement;
        text += "TRISB = 13\n" + WithShadow(form.statement, "TRISB") + "\n";
        text += "IF PORTB & " + std::to_string(kCheckedPins) + " <> " + std::to_string(~form.expected & kCheckedPins) +
                " THEN LASTF = " + std::to_string(k + 1) + "\n";
    }
    text += "FINISH:\nGOTO FINISH\n";
    kxsim::SimOptions options;
    options.device = "16F505";
    options.cycleLimit = 200'000;
    options.end = "FINISH";
    options.expect = {{{"LASTF", 1}, 0, false, "0"}};
    options.gpsimLines = {"module library libgpsim_modules"};
    for (const int pin : {0, 1, 2, 4, 5}) {
        const std::string n = std::to_string(pin);
        options.gpsimLines.push_back("module load pulldown PD" + n);
        options.gpsimLines.push_back("node NP" + n);
        options.gpsimLines.push_back("attach NP" + n + " portb" + n + " PD" + n + ".pin");
    }
    const kxsim::SimOutcome outcome = kxsim::RunSimProgram(text, options, "TRISINPLACE.BAS");
    std::string failing;
    if (const auto last = outcome.Value("LASTF:1"); last && *last >= 1 && *last <= kInPlaceForms.size())
        failing = "failing form: " + kInPlaceForms[*last - 1].statement;
    EXPECT_TRUE(outcome.Passed()) << failing << "\n" << outcome.Diagnosis() << "\n" << text;
}

// The option register cannot be read back by the program, nor by gpsim's command line: each form's code
// must end in the Option instruction that copies the shadow to the register, after its last write.
TEST(ShadowsInPlaceSim, EveryFormPassesTheOptionOnToTheRegister) {
    for (size_t k = 0; k < 11; ++k) {
        const InPlace& form = kInPlaceForms[k];
        const std::string statement = WithShadow(form.statement, "OPTION_REG");
        const std::string text = "DEVICE 16F505\nDIM YB AS BYTE\nYB = 20\nOPTION_REG = 13\n" + statement + "\nFINISH:\nGOTO FINISH\n";
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, text);
        ASSERT_FALSE(out.asmText.empty()) << statement;
        size_t line = 0;
        while (line < out.asmText.size() && out.asmText[line].find("] " + statement) == std::string::npos) ++line;
        ASSERT_LT(line, out.asmText.size()) << statement;
        std::string lastWrite;
        for (size_t i = line + 1; i < out.asmText.size() && out.asmText[i].rfind("FINISH", 0) != 0; ++i)
            if (out.asmText[i].find("OPTION_REG") != std::string::npos || out.asmText[i] == "\tOption") lastWrite = out.asmText[i];
        EXPECT_EQ(lastWrite, "\tOption") << statement;
    }
}

} // namespace
