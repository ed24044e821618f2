// Conditions, IF blocks and WHILE and REPEAT loops as whole programs run in gpsim on the three cores
// (12F509, 16F877A and 18F452: each has more than one code page, so every jump goes through the
// paged forms). Filler arrays declared first push the variables the conditions read into banked
// RAM.
//
// Every IF case of a program counts itself in PASSES when it took the branch the language's rules
// give, and leaves its number in FAILED otherwise; the expected branch is worked out here from the
// values the program set, never from the generated code. A program passes when PASSES is the
// number of cases and FAILED is 0, so a case that runs no branch at all is caught as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

// The values the programs give their variables.
struct Values {
    uint32_t b1 = 5, b2 = 200, b0 = 0;
    uint32_t w1 = 300, w0 = 0, w256 = 256;
    uint32_t d1 = 70000, d0 = 0, dBig = 0x01000000;
    uint32_t t1 = 1, t0 = 0;
};

// Arrays that fill the start of RAM, so that the variables after them need a bank selection: bank 1
// on the 16F877A and on the 18F452 (above address 255, where the one-bank compare forms must not be
// used). The 12-bit core's RAM has no room for them; its variables reach bank 1 anyway.
std::string Filler(const std::string& device) {
    if (device == "18F452") return "DIM FILL1[250] AS BYTE\nDIM FILL2[30] AS BYTE\n";
    return "DIM FILL1[90] AS BYTE\nDIM FILL2[40] AS BYTE\n";
}
constexpr const char* kDims =
    "DIM B1 AS BYTE\nDIM B2 AS BYTE\nDIM B0 AS BYTE\n"
    "DIM W1 AS WORD\nDIM W0 AS WORD\nDIM W256 AS WORD\n"
    "DIM T1 AS BIT\nDIM T0 AS BIT\n"
    "DIM PASSES AS WORD\nDIM FAILED AS WORD\nLIMIT CON 200\n";
constexpr const char* kDwordDims = "DIM D1 AS DWORD\nDIM D0 AS DWORD\nDIM DBIG AS DWORD\n";
constexpr const char* kArrayDims = "DIM ARR[4] AS BYTE\nDIM WARR[3] AS WORD\nDIM AD AS WORD\n";

std::string Setup(const Values& v, bool dwords, bool arrays) {
    std::string text = "B1 = " + std::to_string(v.b1) + "\nB2 = " + std::to_string(v.b2) + "\nB0 = 0\n" +
                       "W1 = " + std::to_string(v.w1) + "\nW0 = 0\nW256 = " + std::to_string(v.w256) + "\n" +
                       "T1 = 1\nT0 = 0\nPASSES = 0\nFAILED = 0\n";
    if (dwords) text += "D1 = " + std::to_string(v.d1) + "\nD0 = 0\nDBIG = " + std::to_string(v.dBig) + "\n";
    if (arrays) text += "ARR[0] = 0\nARR[1] = 7\nARR[2] = 200\nARR[3] = 1\nWARR[0] = 0\nWARR[1] = 1000\nWARR[2] = 256\nAD = VARPTR (B1)\n";
    return text;
}

struct Case {
    std::string condition;
    bool holds;
};

// One IF per case, written in the chosen form; the branch taken is checked against `holds`.
enum class IfForm { SingleLine, Block };

std::string IfCase(const Case& k, int number, IfForm form) {
    const std::string pass = "PASSES = PASSES + 1";
    const std::string fail = "FAILED = " + std::to_string(number);
    const std::string& whenTrue = k.holds ? pass : fail;
    const std::string& whenFalse = k.holds ? fail : pass;
    if (form == IfForm::SingleLine) return "IF " + k.condition + " THEN " + whenTrue + " ELSE " + whenFalse + "\n";
    return "IF " + k.condition + " THEN\n  " + whenTrue + "\nELSE\n  " + whenFalse + "\nENDIF\n";
}

struct ProgramRun {
    std::string device;
    bool dwords = true;
    bool arrays = true;
    bool filler = true;
};

kxsim::ValueExpectation Expect(const std::string& name, int bytes, int64_t value, const std::string& why) {
    kxsim::ValueExpectation e;
    e.variable = {name, bytes};
    e.value = value;
    e.written = std::to_string(value) + " (" + why + ")";
    return e;
}

// Runs the cases; FAILED names the last case that took the wrong branch (cases count from 1).
void RunCases(const ProgramRun& run, const std::vector<Case>& cases, IfForm form, const std::string& name) {
    std::string body;
    for (size_t n = 0; n < cases.size(); ++n) body += IfCase(cases[n], static_cast<int>(n + 1), form);
    const std::string text = "DEVICE " + run.device + "\n" + (run.filler ? Filler(run.device) : "") + kDims + (run.dwords ? kDwordDims : "") +
                             (run.arrays ? kArrayDims : "") + Setup(Values{}, run.dwords, run.arrays) + body +
                             "FINISH: GOTO FINISH\n";
    kxsim::SimOptions options;
    options.device = run.device;
    options.end = "FINISH";
    options.cycleLimit = 200000;
    options.expect = {Expect("PASSES", 2, static_cast<int64_t>(cases.size()), "every case took its branch"),
                      Expect("FAILED", 2, 0, "no case took the wrong branch")};
    const auto outcome = kxsim::RunSimProgram(text, options, name);
    std::string list;
    for (size_t n = 0; n < cases.size(); ++n)
        list += std::to_string(n + 1) + ": " + cases[n].condition + (cases[n].holds ? " (holds)\n" : " (fails)\n");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\nCases:\n" << list;
}

// Relations and lone operands on every operand type; a lone operand holds when it is not zero,
// whatever its width (W256 has a zero low byte, DBIG three zero low bytes).
std::vector<Case> OperandCases(bool dwords, bool arrays) {
    const Values v;
    std::vector<Case> cases = {
        {"B1 = 5", v.b1 == 5},         {"B1 <> 5", v.b1 != 5},     {"B1 == 5", true},
        {"B1 != 4", true},             {"B1 ! 5", false},          {"B2 > B1", v.b2 > v.b1},
        {"B2 < B1", v.b2 < v.b1},      {"B1 >= 5", true},          {"B1 <= 4", false},
        {"B1 < > 5", false},           {"B1<=5", true},            {"W1 > 255", v.w1 > 255},
        {"W1 = 300", true},            {"W1 < B2", v.w1 < v.b2},   {"T1 = 1", true},
        {"T0 = 1", false},             {"T1 > T0", true},          {"B1", v.b1 != 0},
        {"B0", v.b0 != 0},             {"W256", v.w256 != 0},      {"W0", v.w0 != 0},
        {"T1", true},                  {"T0", false},              {"NOT B0", v.b0 == 0},
        {"NOT W256", v.w256 == 0},     {"! T1", false},            {"B1 = -251", true},
        {"W1 <> -65236", false},       {"-B1 = 251", true},        {"~B1 = 250", true},
        {"-W1 = 65236", true},         {"~W256 = 65279", true},    {"B1 + 200 > 255", v.b1 + 200 > 255},
        {"B2 + B2 = 400", v.b2 + v.b2 == 400}, {"(B1 + 1) - 2 = 4", true}, {"BYTE W1 = 44", (v.w1 & 255) == 44},
        {"WORD B1 = 5", true},         {"3 < B1", true},           {"-3 < 0", true},
        // The sign of one relation's constant does not carry over to a named constant in the next.
        {"B1 = -251 AND B2 = LIMIT", true}, {"B2 = LIMIT OR B1 = -5", true},
    };
    if (dwords) {
        const std::vector<Case> wide = {
            {"D1 = 70000", v.d1 == 70000}, {"D1 > W1", v.d1 > v.w1}, {"DBIG", v.dBig != 0},
            {"D0", false},                {"D1 > -5", true},        {"D0 < -5", false},
            {"W1 - B1 = 295", true},     {"WORD D1 = 4464", (v.d1 & 0xFFFF) == 4464},
        };
        cases.insert(cases.end(), wide.begin(), wide.end());
    }
    if (arrays) {
        const std::vector<Case> elements = {
            {"ARR[1] = 7", true},  {"ARR[0]", false},     {"ARR[2] > ARR[1]", true}, {"B1 < ARR[2]", true},
            {"-ARR[3] = 255", true}, {"~ARR[1] = 248", true}, {"WARR[1] = 1000", true}, {"WARR[2]", true},
            {"WARR[0] < WARR[2]", true},
            // A command that yields a value, as either operand.
            {"PEEK AD = 5", true}, {"B2 > PEEK AD", true}, {"PEEK AD", true},
        };
        cases.insert(cases.end(), elements.begin(), elements.end());
    }
    return cases;
}

// AND, OR, XOR and NOT over every pair of truth values, with AND binding tighter than OR and XOR,
// and NOT governing only the relation it stands before.
std::vector<Case> ConnectiveCases() {
    std::vector<Case> cases;
    const auto term = [](bool value, int n) {
        // Relations of different shapes that hold or fail as asked.
        static const char* const kHolds[] = {"B1 = 5", "W1 > 255", "T1 = 1", "B2 >= B1"};
        static const char* const kFails[] = {"B1 = 4", "W1 < 255", "T0 = 1", "B2 < B1"};
        return std::string(value ? kHolds[n % 4] : kFails[n % 4]);
    };
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const bool x = a == 1, y = b == 1;
            cases.push_back({term(x, a + b) + " AND " + term(y, a + 2 * b + 1), x && y});
            cases.push_back({term(x, a) + " OR " + term(y, b + 2), x || y});
            cases.push_back({term(x, b + 1) + " XOR " + term(y, a + 3), x != y});
            cases.push_back({"NOT " + term(x, a) + " AND " + term(y, b), !x && y});
            cases.push_back({term(x, a + 1) + " AND NOT " + term(y, b + 1), x && !y});
            cases.push_back({"NOT " + term(x, a + 2) + " OR NOT " + term(y, b + 3), !x || !y});
            for (int z = 0; z < 2; ++z) {
                const bool w = z == 1;
                cases.push_back({term(x, a) + " AND " + term(y, b) + " OR " + term(w, z), (x && y) || w});
                cases.push_back({term(x, a) + " OR " + term(y, b) + " AND " + term(w, z), x || (y && w)});
                cases.push_back({term(x, a + 3) + " XOR " + term(y, b) + " XOR " + term(w, z + 1), (x != y) != w});
            }
        }
    cases.push_back({"B1 AND W256", true});
    cases.push_back({"B0 OR T0", false});
    return cases;
}

struct ConditionCore {
    const char* device;
    bool dwords;
};

class ConditionsRun : public testing::TestWithParam<ConditionCore> {};

INSTANTIATE_TEST_SUITE_P(Cores, ConditionsRun, testing::Values(ConditionCore{"16F877A", true}, ConditionCore{"18F452", true}),
                         [](const auto& info) { return std::string("PIC") + info.param.device; });

TEST_P(ConditionsRun, RelationsAndLoneOperandsOnEveryType) {
    const ConditionCore core = GetParam();
    RunCases({core.device, core.dwords, true, true}, OperandCases(core.dwords, true), IfForm::SingleLine, "OPERANDS.BAS");
}

TEST_P(ConditionsRun, ConnectivesFollowTheirTruthTables) {
    const ConditionCore core = GetParam();
    RunCases({core.device, false, false, true}, ConnectiveCases(), IfForm::Block, "CONNECT.BAS");
}

// The 12-bit core has room for fewer cases: the operand types without arrays, and the truth
// tables in pieces.
TEST(ConditionsRun12, RelationsAndLoneOperands) {
    RunCases({"12F509", false, false, false}, OperandCases(false, false), IfForm::SingleLine, "OPER12.BAS");
}

TEST(ConditionsRun12, ConnectivesFollowTheirTruthTables) {
    const std::vector<Case> all = ConnectiveCases();
    const size_t half = all.size() / 2;
    RunCases({"12F509", false, false, false}, std::vector<Case>(all.begin(), all.begin() + half), IfForm::Block, "CONA12.BAS");
    RunCases({"12F509", false, false, false}, std::vector<Case>(all.begin() + half, all.end()), IfForm::Block, "CONB12.BAS");
}

// Loops whose results follow from counting: WHILE tests at the top (so it may run 0 times), REPEAT
// at the bottom (at least once); BREAK leaves the innermost loop, also from inside an IF; the
// forms on one line compile like the blocks.
struct LoopCase {
    std::string code;   // leaves its result in S
    uint32_t expected;  // what S holds afterwards
    std::string what;
};

std::vector<LoopCase> LoopCases() {
    return {
        {"I = 0 : S = 0\nWHILE I < 5\n  S = S + I\n  I = I + 1\nWEND\n", 0 + 1 + 2 + 3 + 4, "WHILE block sums 0..4"},
        {"I = 0 : S = 0\nWHILE I < 5 : S = S + 2 : I = I + 1 : WEND\n", 10, "WHILE on one line"},
        {"I = 9 : S = 7\nWHILE I < 5\n  S = 99\nWEND\n", 7, "WHILE that runs 0 times"},
        {"I = 0 : S = 0\nREPEAT\n  S = S + 3\n  I = I + 1\nUNTIL I = 4\n", 12, "REPEAT block"},
        {"I = 0 : S = 0\nREPEAT : S = S + 1 : I = I + 1 : UNTIL I = 6\n", 6, "REPEAT on one line"},
        {"I = 9 : S = 0\nREPEAT\n  S = S + 1\nUNTIL I > 5\n", 1, "REPEAT runs once when its condition holds"},
        {"I = 0 : J = 0 : S = 0\nREPEAT\n  I = I + 1\n  J = J + 2\nUNTIL I >= 3 AND J > 7\nS = I\n", 4, "REPEAT with a compound UNTIL"},
        {"I = 0 : S = 0\nREPEAT\n  I = I + 1\nUNTIL NOT I < 4\nS = I\n", 4, "UNTIL NOT"},
        {"I = 0 : S = 0\nWHILE 1 = 1\n  I = I + 1\n  IF I = 6 THEN BREAK\n  S = S + 1\nWEND\n", 5, "BREAK from an IF in WHILE"},
        {"I = 0 : S = 0\nREPEAT\n  I = I + 1\n  IF I > 2 THEN\n    IF I = 4 THEN\n      BREAK\n    ENDIF\n  ENDIF\n  S = S + 10\nUNTIL I = 100\n",
         30, "BREAK from nested IFs in REPEAT"},
        {"I = 0 : S = 0\nWHILE I < 3\n  I = I + 1\n  J = 0\n  WHILE J < 4\n    J = J + 1\n    IF J = 3 THEN BREAK\n    S = S + 1\n  WEND\nWEND\n",
         6, "BREAK leaves only the inner loop"},
        {"I = 0 : S = 0\nWHILE I < 10 AND S <> 12\n  I = I + 1\n  S = S + 3\nWEND\nS = S + I\n", 16, "WHILE with a compound condition"},
        {"I = 3 : S = 0\nWHILE I\n  I = I - 1\n  S = S + 1\nWEND\n", 3, "WHILE on a lone operand"},
        {"I = 2 : S = 0\nREPEAT\n  I = I - 1\n  S = S + 1\nUNTIL NOT I\n", 2, "UNTIL NOT on a lone operand"},
    };
}

// Each case's result in a variable of its own; on the 12-bit core, whose RAM is too small for
// that, all results are added up instead.
void RunLoops(const std::string& device, bool resultPerCase) {
    const auto cases = LoopCases();
    std::string body;
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = 200000;
    std::string dims = resultPerCase ? Filler(device) : "DIM TOTAL AS WORD\n";
    std::string description;
    uint32_t total = 0;
    for (size_t n = 0; n < cases.size(); ++n) {
        description += cases[n].what + "; ";
        total += cases[n].expected;
        if (!resultPerCase) {
            body += cases[n].code + "TOTAL = TOTAL + S\n";
            continue;
        }
        const std::string result = "R" + std::to_string(n + 1);
        dims += "DIM " + result + " AS BYTE\n";
        body += cases[n].code + result + " = S\n";
        options.expect.push_back(Expect(result, 1, cases[n].expected, cases[n].what));
    }
    if (!resultPerCase) {
        body = "TOTAL = 0\n" + body;
        options.expect.push_back(Expect("TOTAL", 2, total, "the sum of: " + description));
    }
    const std::string text = "DEVICE " + device + "\n" + dims + "DIM I AS BYTE\nDIM J AS BYTE\nDIM S AS BYTE\n" + body +
                             "FINISH: GOTO FINISH\n";
    const auto outcome = kxsim::RunSimProgram(text, options, "LOOPS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST(LoopsRun, On16F877A) { RunLoops("16F877A", true); }
TEST(LoopsRun, On18F452) { RunLoops("18F452", true); }
TEST(LoopsRun, On12F509) { RunLoops("12F509", false); }

// IF blocks with ELSEIF and ELSE, every branch taken by some input, nested IFs, and the
// single-line ELSEIF.
void RunIfChains(const std::string& device, bool resultPerCase) {
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = 200000;
    std::string body;
    std::string dims = resultPerCase ? Filler(device) : "DIM TOTAL AS BYTE\nDIM TOTALL AS BYTE\nDIM TOTALN AS BYTE\n";
    const auto classify = [](int x) { return x < 10 ? 1 : x < 100 ? 2 : x == 150 ? 3 : 4; };
    const int inputs[] = {3, 50, 150, 200};
    int n = 0;
    uint32_t total = 0, totalLine = 0, totalNested = 0;
    for (const int x : inputs) {
        ++n;
        const std::string suffix = resultPerCase ? std::to_string(n) : "";
        const std::string block = "A" + suffix, line = "L" + suffix, nested = "N" + suffix;
        if (resultPerCase || n == 1) dims += "DIM " + block + " AS BYTE\nDIM " + line + " AS BYTE\nDIM " + nested + " AS BYTE\n";
        body += "X = " + std::to_string(x) + "\n";
        body += "IF X < 10 THEN\n  " + block + " = 1\nELSEIF X < 100 THEN\n  " + block + " = 2\nELSEIF X = 150 THEN\n  " + block +
                " = 3\nELSE\n  " + block + " = 4\nENDIF\n";
        body += "IF X < 10 THEN " + line + " = 1 ELSEIF X < 100 THEN " + line + " = 2 ELSE " + line + " = 4\n";
        body += nested + " = 0\nIF X > 20 THEN\n  IF X > 100 THEN\n    " + nested + " = 2\n  ELSE\n    " + nested + " = 1\n  ENDIF\n  " +
                nested + " = " + nested + " + 10\nENDIF\n";
        const int lineClass = x < 10 ? 1 : x < 100 ? 2 : 4;
        const int nestedValue = x > 20 ? (x > 100 ? 12 : 11) : 0;
        const std::string input = ", X = " + std::to_string(x);
        if (resultPerCase) {
            options.expect.push_back(Expect(block, 1, classify(x), "block IF chain" + input));
            options.expect.push_back(Expect(line, 1, lineClass, "single-line IF chain" + input));
            options.expect.push_back(Expect(nested, 1, nestedValue, "nested IFs" + input));
        } else {
            body += "TOTAL = TOTAL + A\nTOTALL = TOTALL + L\nTOTALN = TOTALN + N\n";
            total += classify(x);
            totalLine += lineClass;
            totalNested += nestedValue;
        }
    }
    if (!resultPerCase) {
        body = "TOTAL = 0\nTOTALL = 0\nTOTALN = 0\n" + body;
        options.expect.push_back(Expect("TOTAL", 1, total, "the sum of the block IF chain's results"));
        options.expect.push_back(Expect("TOTALL", 1, totalLine, "the sum of the single-line IF chain's results"));
        options.expect.push_back(Expect("TOTALN", 1, totalNested, "the sum of the nested IFs' results"));
    }
    const std::string text = "DEVICE " + device + "\n" + dims + "DIM X AS BYTE\n" + body + "FINISH: GOTO FINISH\n";
    const auto outcome = kxsim::RunSimProgram(text, options, "IFCHAIN.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST(IfChainsRun, On16F877A) { RunIfChains("16F877A", true); }
TEST(IfChainsRun, On18F452) { RunIfChains("18F452", true); }
TEST(IfChainsRun, On12F509) { RunIfChains("12F509", false); }

// Macros that return a value, as the left or right operand of a relation and inside a compound
// condition (the RETURN_ forms do not exist on the 12-bit core).
void RunMacroOperands(const std::string& device) {
    const std::string text = "DEVICE " + device + R"(
DIM SRCB AS BYTE
DIM SRCW AS WORD
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
PICKB MACRO V1 \ BYTE
  RETURN_BYTE V1
ENDM
PICKW MACRO V1 \ WORD
  RETURN_WORD V1
ENDM
SRCB = 201
SRCW = 4660
R1 = 0 : R2 = 0 : R3 = 0
IF PICKB SRCB = 201 THEN R1 = 1
IF PICKW SRCW > 4000 AND PICKB SRCB < 10 THEN R2 = 1 ELSE R2 = 2
IF 4660 = PICKW SRCW THEN R3 = 1
FINISH: GOTO FINISH
)";
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = 20000;
    options.expect = {Expect("R1", 1, 1, "PICKB SRCB = 201 holds"), Expect("R2", 1, 2, "201 < 10 fails, so the AND fails"),
                      Expect("R3", 1, 1, "4660 = PICKW SRCW holds")};
    const auto outcome = kxsim::RunSimProgram(text, options, "MACROS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST(MacroOperandsRun, On16F877A) { RunMacroOperands("16F877A"); }
TEST(MacroOperandsRun, On18F452) { RunMacroOperands("18F452"); }

} // namespace
