// FLOAT arithmetic in BASIC programs, run in gpsim on a 14-bit (16F877A) and a 16-bit core (18F452):
// + - * / with FLOAT operands and results against every integer type and constants, integer
// operands into a FLOAT, the in-line powers of two, INC and DEC of a FLOAT, and the flags of
// overflow, underflow and division by zero. Each program is generated from a table of cases; what
// each destination must hold comes from the exact C++ reference of the float format
// (Float_reference.h) applied to the operands as the program holds them: a FLOAT variable or
// constant as the compiler encodes its literal, an integer as the conversion routines make it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

#include "Float_reference.h"
#include "SimHarness.h"
#include "expr/Binary_dispatcher.h"
#include "frontend/Literals.h"

namespace {

// The program's operands.
struct FloatOperand {
    std::string name; // a variable, or a constant's text
    char letter;      // F B W D T, or C
    double value;
};

const std::vector<FloatOperand> kVariables = {
    {"FA", 'F', 2.5},        {"FB", 'F', -1.25},   {"FC", 'F', 1e6},      {"FD", 'F', 1e-3},     {"FE", 'F', 8388608},
    {"FG", 'F', 16777217},   {"FH", 'F', 3e38},    {"FI", 'F', 1e-30},    {"FN", 'F', -7.25},    {"FZ", 'F', 0},
    {"FO", 'F', 1},          {"FM", 'F', -1},      {"FQ", 'F', 0.5},      {"FT", 'F', 1e-37},    {"B1", 'B', 3},
    {"B2", 'B', 5},          {"B3", 'B', 255},     {"B0", 'B', 0},        {"W1", 'W', 50000},    {"W2", 'W', 65535},
    {"W3", 'W', 1234},       {"D1", 'D', -123456}, {"D2", 'D', 2147483647}, {"D3", 'D', 100000}, {"D4", 'D', -2},
    {"T1", 'T', 1},          {"T0", 'T', 0},
};

FloatOperand Find(const std::string& name) {
    for (const FloatOperand& v : kVariables)
        if (v.name == name) return v;
    return {name, 'C', ReadDecimalFloat(name)};
}

uint32_t Bytes(const FloatEncoding& e) { return e.bytes[0] | e.bytes[1] << 8 | e.bytes[2] << 16 | static_cast<uint32_t>(e.bytes[3]) << 24; }

// The FLOAT an operand becomes on its way into the package.
uint32_t AsFloat(const FloatOperand& x) {
    switch (x.letter) {
    case 'F':
    case 'C': return Bytes(EncodeFloatValue(x.value));
    default: return kxfloat::FromInteger(static_cast<int64_t>(x.value)).bytes;
    }
}

// One assignment: dest = left op right. Destinations are named R, then their type letter (F B W D T),
// then a number.
struct Case {
    std::string left;
    char op;
    std::string right;
    char dest;
};

kxfloat::Result Apply(char op, uint32_t a, uint32_t b) {
    switch (op) {
    case '+': return kxfloat::Add(a, b);
    case '-': return kxfloat::Subtract(a, b);
    case '*': return kxfloat::Multiply(a, b);
    default: return kxfloat::Divide(a, b);
    }
}

bool IntegerLetter(char letter) { return letter == 'B' || letter == 'W' || letter == 'D' || letter == 'T'; }

// Two integer variables into a FLOAT are computed in integers: the sum or difference exactly (a
// DWORD's wraps at 32 bits, signed), then converted.
uint32_t IntegerPairIntoFloat(const FloatOperand& l, char op, const FloatOperand& r) {
    const int64_t a = static_cast<int64_t>(l.value), b = static_cast<int64_t>(r.value);
    int64_t exact = op == '+' ? a + b : a - b;
    if (l.letter == 'D' || r.letter == 'D' || op == '-') exact = static_cast<int32_t>(static_cast<uint32_t>(exact));
    return kxfloat::FromInteger(exact).bytes;
}

uint64_t Expected(const Case& k) {
    const FloatOperand l = Find(k.left), r = Find(k.right);
    uint32_t result;
    if (IntegerLetter(l.letter) && IntegerLetter(r.letter) && (k.op == '+' || k.op == '-'))
        result = IntegerPairIntoFloat(l, k.op, r);
    else
        result = Apply(k.op, AsFloat(l), AsFloat(r)).bytes;
    if (k.dest == 'F') return result;
    const uint32_t whole = static_cast<uint32_t>(kxfloat::ToInteger(result).value);
    switch (k.dest) {
    case 'B': return whole & 0xFF;
    case 'W': return whole & 0xFFFF;
    case 'T': return whole & 1;
    default: return whole;
    }
}

int Width(char dest) {
    switch (dest) {
    case 'B':
    case 'T': return 1;
    case 'W': return 2;
    default: return 4;
    }
}

std::string TypeWord(char letter) {
    switch (letter) {
    case 'F': return "FLOAT";
    case 'B': return "BYTE";
    case 'T': return "BIT";
    case 'W': return "WORD";
    default: return "DWORD";
    }
}

// Builds one program: the operands and their values, then the cases in order, each into its own
// destination, then lines of its own (INC and DEC, flags), whose expectations the caller adds.
class FloatProgram {
public:
    explicit FloatProgram(std::string device) : device_(std::move(device)) {}

    void Add(const Case& k) {
        const std::string dest = "R" + std::string(1, k.dest) + std::to_string(results_.size());
        const std::string source = k.left + " " + k.op + " " + k.right;
        const uint64_t expected = Expected(k);
        results_.push_back({dest, k.dest});
        const std::string what = source + " into " + TypeWord(k.dest);
        if (k.dest != 'T') {
            code_ += dest + " = " + source + "\n";
            expect_.push_back({{dest, Width(k.dest)}, static_cast<int64_t>(expected), false, what});
            return;
        }
        // A BIT destination starts at the other value and is copied into a byte to be read.
        code_ += dest + " = " + std::to_string(1 - expected) + "\n" + dest + " = " + source + "\n";
        code_ += dest + "B = " + dest + "\n";
        extra_ += "DIM " + dest + "B AS BYTE\n";
        expect_.push_back({{dest + "B", 1}, static_cast<int64_t>(expected), false, what});
    }
    void Line(const std::string& text) { code_ += text + "\n"; }
    void Declare(const std::string& name, const std::string& type) { extra_ += "DIM " + name + " AS " + type + "\n"; }
    // A copy of _FP_FLAGS: its bits 1 to 3 (overflow, underflow, division by zero) must be these.
    void ExpectFlags(const std::string& name, uint8_t flags, const std::string& what) { flags_.push_back({name, flags, what}); }
    void Expect(const std::string& name, int bytes, uint64_t value, const std::string& what) {
        expect_.push_back({{name, bytes}, static_cast<int64_t>(value), false, what});
    }

    std::string Text() const {
        std::string text = "DEVICE " + device_ + "\n";
        // On the 16-bit core the variables start above the access bank, in banked RAM.
        if (device_ == "18F452") text += "DIM PAD[200] AS BYTE\n";
        for (const FloatOperand& v : kVariables) text += "DIM " + v.name + " AS " + TypeWord(v.letter) + "\n";
        for (const auto& [name, letter] : results_) text += "DIM " + name + " AS " + TypeWord(letter) + "\n";
        text += extra_;
        for (const FloatOperand& v : kVariables)
            text += v.name + " = " + (v.letter == 'F' ? FormatLiteral(v.value) : std::to_string(static_cast<int64_t>(v.value))) + "\n";
        return text + code_ + "END\n";
    }

    void Run() const {
        kxsim::SimOptions options;
        options.device = device_;
        options.cycleLimit = 3'000'000;
        options.expect = expect_;
        for (const FlagCopy& f : flags_) options.reads.push_back({f.name, 1});
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(Text(), options);
        ASSERT_TRUE(outcome.Passed() && outcome.reachedEnd) << outcome.Diagnosis() << "\n" << Text();
        for (const FlagCopy& f : flags_)
            EXPECT_EQ(outcome.Value(f.name + ":1").value_or(255) & 14, f.flags) << device_ << ": the flags after " << f.what;
    }

private:
    // A literal the compiler reads back as the same value: a signed exponent would read as a
    // subtraction, so large values get an unsigned one and tiny values are written out in full.
    static std::string FormatLiteral(double v) {
        char text[80];
        const double magnitude = std::fabs(v);
        if (magnitude >= 1e10) {
            const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
            std::snprintf(text, sizeof text, "%.9fE%d", v / std::pow(10.0, exponent), exponent);
            return text;
        }
        std::string s;
        if (magnitude != 0 && magnitude < 1e-4) {
            std::snprintf(text, sizeof text, "%.45f", v);
            s = text;
            s.erase(s.find_last_not_of('0') + 1);
            return s;
        }
        std::snprintf(text, sizeof text, "%.9g", v);
        s = text;
        if (s.find('.') == std::string::npos) s += ".0";
        return s;
    }

    struct FlagCopy {
        std::string name;
        uint8_t flags;
        std::string what;
    };
    std::string device_;
    std::vector<FlagCopy> flags_;
    std::vector<std::pair<std::string, char>> results_;
    std::vector<kxsim::ValueExpectation> expect_;
    std::string code_;
    std::string extra_;
};

class FloatOperators : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cores, FloatOperators, testing::Values("16F877A", "18F452"));

// The operand pairs of one operator: FLOAT with FLOAT and with every integer type and constants, on
// either side, into a FLOAT and into the integer types.
std::vector<Case> OperatorCases(char op) {
    const std::vector<std::pair<std::string, std::string>> floatPairs = {
        {"FA", "FB"}, {"FC", "FD"}, {"FE", "FO"}, {"FG", "FM"}, {"FN", "FA"}, {"FZ", "FA"}, {"FA", "FZ"}, {"FQ", "FC"}, {"FI", "FD"},
        {"FH", "FQ"}, {"FM", "FN"}, {"FD", "FE"}};
    std::vector<Case> cases;
    for (const auto& [l, r] : floatPairs) cases.push_back({l, op, r, 'F'});
    const std::vector<std::pair<std::string, std::string>> mixed = {
        {"FA", "B1"}, {"B3", "FB"}, {"FN", "W1"}, {"W2", "FQ"}, {"FC", "D1"}, {"D2", "FA"}, {"FA", "T1"}, {"T1", "FN"}, {"FB", "T0"},
        {"FA", "2.75"}, {"-0.1", "FC"}, {"B2", "1.5"}, {"3", "B1"}, {"W3", "0.25"}, {"1000", "W1"}, {"D4", "-3.5"}, {"7", "D3"},
        {"T1", "2"}, {"2", "T1"}, {"FA", "3"}, {"100", "FN"}};
    for (const auto& [l, r] : mixed) cases.push_back({l, op, r, 'F'});
    for (const char dest : {'B', 'W', 'D', 'T'}) {
        cases.push_back({"FC", op, "FN", dest});
        cases.push_back({"B3", op, "FA", dest});
    }
    cases.push_back({"FN", op, "FB", 'D'});
    cases.push_back({"W1", op, "FQ", 'D'});
    return cases;
}

TEST_P(FloatOperators, AdditionAgainstTheReference) {
    FloatProgram p(GetParam());
    for (const Case& k : OperatorCases('+')) p.Add(k);
    p.Run();
}

TEST_P(FloatOperators, SubtractionAgainstTheReference) {
    FloatProgram p(GetParam());
    for (const Case& k : OperatorCases('-')) p.Add(k);
    p.Run();
}

TEST_P(FloatOperators, MultiplicationAgainstTheReference) {
    FloatProgram p(GetParam());
    for (const Case& k : OperatorCases('*')) p.Add(k);
    p.Run();
}

TEST_P(FloatOperators, DivisionAgainstTheReference) {
    FloatProgram p(GetParam());
    for (const Case& k : OperatorCases('/')) p.Add(k);
    // Integers are divided as FLOATs, never in integers first.
    for (const auto& [l, r] : std::vector<std::pair<std::string, std::string>>{{"B2", "B1"}, {"W1", "B1"}, {"D1", "W3"}, {"T1", "B2"}, {"B1", "7"}, {"9", "W3"}})
        p.Add({l, '/', r, 'F'});
    p.Run();
}

// Sums and differences of integer variables are formed in integers wide enough for them, a
// difference always as a signed DWORD: 3 - 5 is -2.0.
TEST_P(FloatOperators, IntegerSumsAndDifferencesIntoAFloat) {
    FloatProgram p(GetParam());
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"B1", "B2"}, {"B2", "B1"}, {"B3", "B3"}, {"B1", "T1"}, {"T1", "B1"}, {"T1", "T1"}, {"T0", "T1"}, {"T1", "W2"}, {"W2", "T1"},
        {"B3", "W2"}, {"W2", "B1"}, {"W1", "W2"}, {"W3", "W1"}, {"D1", "B3"}, {"B1", "D4"}, {"D2", "D2"}, {"D1", "W2"}, {"W3", "D3"},
        {"D4", "T1"}, {"T0", "D4"}, {"B0", "W2"}};
    for (const auto& [l, r] : pairs) {
        p.Add({l, '+', r, 'F'});
        p.Add({l, '-', r, 'F'});
    }
    p.Run();
}

uint32_t Enc(double v) { return Bytes(EncodeFloatValue(v)); }

// Products and quotients by constant powers of two change the exponent in line; zero stays zero; INC
// and DEC add and subtract 1.0 in place; two constants in a step are folded.
TEST_P(FloatOperators, PowersOfTwoIncDecAndFoldedConstants) {
    FloatProgram p(GetParam());
    for (const auto& [l, op, r] : std::vector<std::tuple<std::string, char, std::string>>{
             {"FA", '*', "8"}, {"8", '*', "FN"}, {"FA", '*', "2"}, {"FC", '*', "4194304"}, {"FA", '*', "0.5"}, {"0.25", '*', "FN"}, {"FA", '*', "1"},
             {"FN", '/', "2"}, {"FC", '/', "4"}, {"FA", '/', "0.5"}, {"FE", '/', "4194304"}, {"FZ", '*', "8"}, {"FZ", '*', "2"}, {"FZ", '/', "4"},
             {"FZ", '/', "2"}, {"FA", '*', "-2"}, {"FA", '*', "3"}, {"FA", '/', "2.5"}})
        p.Add({l, op, r, 'F'});
    p.Declare("XF", "FLOAT");
    p.Line("XF = FA / 0");
    p.Expect("XF", 4, 0, "FA / 0");
    // In place.
    p.Declare("XI", "FLOAT");
    p.Line("XI = FN");
    p.Line("XI = XI * 16");
    p.Line("XI = XI / 2");
    p.Expect("XI", 4, kxfloat::Multiply(Enc(-7.25), Enc(8)).bytes, "-7.25 * 16 / 2 in place");
    p.Declare("XN", "FLOAT");
    p.Declare("XD", "FLOAT");
    p.Line("XN = FA");
    p.Line("INC XN");
    p.Line("INC XN");
    p.Line("XD = FB");
    p.Line("DEC XD");
    p.Expect("XN", 4, kxfloat::Add(kxfloat::Add(Enc(2.5), Enc(1)).bytes, Enc(1)).bytes, "INC twice of 2.5");
    p.Expect("XD", 4, kxfloat::Subtract(Enc(-1.25), Enc(1)).bytes, "DEC of -1.25");
    p.Declare("XC", "FLOAT");
    p.Line("XC = 1.5 * 3 + FA");
    p.Expect("XC", 4, kxfloat::Add(Enc(4.5), Enc(2.5)).bytes, "1.5 * 3 + FA");
    // Three operands: the first step into a FLOAT temporary.
    p.Declare("XM", "FLOAT");
    p.Line("XM = B1 - B2 + FA");
    p.Expect("XM", 4, kxfloat::Add(kxfloat::FromInteger(-2).bytes, Enc(2.5)).bytes, "B1 - B2 + FA");
    p.Declare("XW", "WORD");
    p.Line("XW = FC / FA - 7");
    p.Expect("XW", 2, static_cast<uint32_t>(kxfloat::ToInteger(kxfloat::Subtract(kxfloat::Divide(Enc(1e6), Enc(2.5)).bytes, Enc(7)).bytes).value) & 0xFFFF,
             "FC / FA - 7 into a WORD");
    p.Declare("XS", "FLOAT");
    p.Line("XS = 7 / 0 + FA");
    p.Expect("XS", 4, kxfloat::Add(Enc(7), Enc(2.5)).bytes, "7 / 0 + FA: the constant divisor 0 taken as 1");
    p.Run();
}

// Each flag is cleared, one operation runs, and the flags are copied: overflow bit 1, underflow bit
// 2, division by zero bit 3, from the package and from the in-line exponent forms alike. A result
// that is exactly zero sets nothing.
TEST_P(FloatOperators, FlagsOfOverflowUnderflowAndDivisionByZero) {
    FloatProgram p(GetParam());
    p.Declare("XR", "FLOAT");
    p.Line("XR = FA * 2");
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"XR = FH * FH", 2, "overflow of FPM@32"},     {"XR = FH * 4", 2, "overflow of the in-line x4"},
        {"XR = FH + FH", 0, "3e38 + 3e38 within the format"}, {"XR = FI * FI", 4, "underflow of FPM@32"},
        {"XR = FT / 16", 4, "underflow of the in-line /16 to an exponent of 0"},
        {"XR = FT / 8", 0, "the in-line /8 down to the smallest exponent"}, {"XR = FZ / 8", 0, "0 / 8"}, {"XR = FZ * 8", 0, "0 * 8"},
        {"XR = FA / FZ", 8, "division by zero"},       {"XR = FA / 2", 0, "2.5 / 2"}, {"XR = FC * 2", 0, "1e6 * 2"},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const auto& [line, flags, what] = cases[k];
        const std::string name = "XG" + std::to_string(k);
        p.Declare(name, "BYTE");
        p.Line("_FP_FLAGS = 0");
        p.Line(line);
        p.Line(name + " = _FP_FLAGS");
        p.ExpectFlags(name, static_cast<uint8_t>(flags), what);
    }
    p.Run();
}

// ---------------------------------------------------------------- integer operators into a FLOAT

// An integer operand's value at its width: a BYTE, WORD or BIT unsigned, a DWORD signed, a constant
// as written.
int64_t IntegerValue(const FloatOperand& x) { return static_cast<int64_t>(x.value); }

// What one integer operator leaves in the integer it is converted from: the exact result cut to
// that integer's width ('W' unsigned 16 bits, 'B' 8 bits, 'D' signed 32, 'U' unsigned 32).
struct IntegerOperator {
    uint8_t code;
    const char* text;
    int64_t (*apply)(int64_t, int64_t);
};

uint32_t IntoFloatThrough(int64_t exact, char width) {
    switch (width) {
    case 'B': return kxfloat::FromInteger(exact & 0xFF).bytes;
    case 'W': return kxfloat::FromInteger(exact & 0xFFFF).bytes;
    case 'U': return kxfloat::FromInteger(exact & 0xFFFFFFFF).bytes;
    default: return kxfloat::FromInteger(static_cast<int32_t>(static_cast<uint32_t>(exact))).bytes;
    }
}

struct IntoFloatCase {
    std::string left;
    std::string right;
    char width; // the integer the cell forms
};

// Runs the cases of one operator once its integer cells exist (another unit builds them); until
// then the FLOAT cells report that the operator is not supported yet, which the dispatcher tests
// cover.
void RunIntoFloat(const std::string& device, const IntegerOperator& op, const std::vector<IntoFloatCase>& cases) {
    for (const IntoFloatCase& k : cases) {
        const std::string cell{Find(k.left).letter, Find(k.right).letter, k.width == 'U' ? 'D' : k.width};
        if (ClassifyCell(op.code, cell) != CellOutcome::Handler) GTEST_SKIP() << "the integer cell " << cell << " of " << op.text << " is not built yet";
    }
    FloatProgram p(device);
    for (size_t n = 0; n < cases.size(); ++n) {
        const IntoFloatCase& k = cases[n];
        const std::string name = "XQ" + std::to_string(n);
        const std::string source = k.left + " " + op.text + " " + k.right;
        p.Declare(name, "FLOAT");
        p.Line(name + " = " + source);
        p.Expect(name, 4, IntoFloatThrough(op.apply(IntegerValue(Find(k.left)), IntegerValue(Find(k.right))), k.width), source);
    }
    p.Run();
}

const IntegerOperator kXor{OpXor, "^", [](int64_t a, int64_t b) { return a ^ b; }};
const IntegerOperator kOr{OpOr, "|", [](int64_t a, int64_t b) { return a | b; }};
const IntegerOperator kAnd{OpAnd, "&", [](int64_t a, int64_t b) { return a & b; }};
const IntegerOperator kShl{OpShl, "<<", [](int64_t a, int64_t b) { return b >= 32 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(a) << b); }};
const IntegerOperator kShr{OpShr, ">>", [](int64_t a, int64_t b) { return b >= 32 ? 0 : static_cast<int64_t>(static_cast<uint32_t>(a) >> b); }};
const IntegerOperator kMul{OpMul, "*", [](int64_t a, int64_t b) { return a * b; }};

// A WORD result converts unsigned, a DWORD one signed: 65535 stays 65535.0, bit 31 gives a negative.
TEST_P(FloatOperators, BitwiseOperatorsIntoAFloat) {
    RunIntoFloat(GetParam(), kXor, {{"B3", "B0", 'W'}, {"W2", "B1", 'W'}, {"B1", "W3", 'W'}, {"T1", "B2", 'W'}, {"D1", "B3", 'D'},
                                    {"D4", "D3", 'D'}, {"12", "B2", 'W'}, {"W1", "255", 'W'}});
    RunIntoFloat(GetParam(), kOr, {{"B3", "B1", 'W'}, {"W1", "W3", 'W'}, {"T1", "B2", 'W'}, {"D4", "W1", 'D'}, {"B1", "D1", 'D'}, {"W3", "256", 'W'}});
    RunIntoFloat(GetParam(), kAnd, {{"T1", "B1", 'W'}, {"W2", "W3", 'W'}, {"W2", "B2", 'W'}, {"D4", "D1", 'D'}, {"D1", "W2", 'D'}});
}

// A left shift into a FLOAT works in 32 bits: a BYTE or WORD shifted keeps the bits it carries
// past the 16th as a positive value (65535 << 3 is 524280), a DWORD converts signed.
TEST_P(FloatOperators, ShiftsIntoAFloat) {
    RunIntoFloat(GetParam(), kShl, {{"B3", "4", 'U'}, {"W3", "2", 'U'}, {"D3", "8", 'D'}, {"W2", "B1", 'U'}});
    RunIntoFloat(GetParam(), kShr, {{"B3", "1", 'W'}, {"W1", "3", 'W'}, {"D2", "4", 'D'}, {"W2", "B2", 'W'}});
}

// Products of integers: BYTE by BYTE in a WORD, BIT by BIT in a BYTE, WORD by WORD an unsigned
// DWORD (50000 * 50000 is 2.5e9, not negative), with a DWORD the signed low 32 bits.
TEST_P(FloatOperators, IntegerProductsIntoAFloat) {
    RunIntoFloat(GetParam(), kMul, {{"B3", "B3", 'W'}, {"B1", "T1", 'W'}, {"T1", "T1", 'B'}, {"T0", "T1", 'B'}, {"W1", "W1", 'U'}, {"W2", "W2", 'U'},
                                    {"B3", "W2", 'D'}, {"D1", "B2", 'D'}, {"W1", "D4", 'D'}, {"D2", "D2", 'D'}});
}

} // namespace
