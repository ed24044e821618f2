// Whole programs of assignments run in gpsim on the 14-bit core: every integer target (BYTE, WORD,
// DWORD, BIT) receives every kind of single value (BYTE, WORD, DWORD and BIT variables, constants)
// plain, negated and complemented, a few expressions, and PEEK of the address VARPTR gives. (FLOAT
// values need the floating-point routines of the run-time library, which this core's library does
// not have yet.) The program has one target per case, so the
// targets spread over more than one RAM bank. Expected values come from the language's rules:
// - values are unsigned and cut to the target's width; a BIT receives bit 0 of a variable's value,
//   and 1 from any constant whose low byte is not 0;
// - "-" is the two's complement in the target's width;
// - "~" is the complement of the value widened with ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

enum class Kind { Byte, Word, Dword, Bit, Constant };

const char* DimType(Kind k) {
    switch (k) {
    case Kind::Byte: return "BYTE";
    case Kind::Word: return "WORD";
    case Kind::Dword: return "DWORD";
    case Kind::Bit: return "BIT";
    case Kind::Constant: break;
    }
    return "";
}

uint32_t Mask(Kind k) {
    switch (k) {
    case Kind::Byte: return 0xFFu;
    case Kind::Word: return 0xFFFFu;
    case Kind::Bit: return 1u;
    default: return 0xFFFFFFFFu;
    }
}

int Bytes(Kind k) {
    switch (k) {
    case Kind::Byte:
    case Kind::Bit: return 1;
    case Kind::Word: return 2;
    default: return 4;
    }
}

// The values the source variables hold in one program, and the constant the cases use.
struct ValueSet {
    uint32_t byteValue, wordValue, dwordValue, bitValue;
    uint32_t constant;
};

struct Source {
    Kind kind;
    const char* name; // the variable; a constant is written as its value
};

constexpr Source kSources[] = {{Kind::Byte, "SB"}, {Kind::Word, "SW"}, {Kind::Dword, "SD"}, {Kind::Bit, "ST"}, {Kind::Constant, ""}};

uint32_t IntegerValue(const ValueSet& v, Kind k) {
    switch (k) {
    case Kind::Byte: return v.byteValue;
    case Kind::Word: return v.wordValue;
    case Kind::Dword: return v.dwordValue;
    case Kind::Bit: return v.bitValue;
    default: return v.constant;
    }
}

// What the target holds after "target = prefix source", by the rules above.
uint32_t ExpectedValue(const ValueSet& v, Kind target, Kind source, char prefix) {
    const uint32_t x = IntegerValue(v, source);
    if (target == Kind::Bit && source == Kind::Constant && prefix == ' ') return (x & 0xFFu) != 0;
    const uint32_t value = prefix == '-' ? 0u - x : prefix == '~' ? ~x : x;
    return value & Mask(target);
}

struct AssignmentProgram {
    std::string dims;
    std::string code;
    kxsim::SimOptions options;
    int targets = 0;

    // A new target variable of the kind; its name.
    std::string NewTarget(Kind k) {
        const std::string name = "T" + std::to_string(++targets);
        dims += "DIM " + name + " AS " + DimType(k == Kind::Bit ? Kind::Byte : k) + "\n";
        return name;
    }

    void Expect(const std::string& name, Kind k, uint32_t value, const std::string& statement) {
        kxsim::ValueExpectation e;
        e.variable = {name, Bytes(k)};
        e.value = value;
        e.written = std::to_string(value) + " after " + statement;
        options.expect.push_back(e);
    }

    // "target = value" into a new target; a BIT target is the bit TB, copied into a BYTE for
    // reading after it was first set to the opposite of what is expected.
    void Assign(Kind target, const std::string& value, uint32_t expected) {
        const std::string name = NewTarget(target);
        if (target != Kind::Bit) {
            code += name + " = " + value + "\n";
            return Expect(name, target, expected, name + " = " + value);
        }
        code += "TB = " + std::to_string(expected == 0 ? 1 : 0) + "\n";
        code += "TB = " + value + "\n" + name + " = TB\n";
        Expect(name, Kind::Byte, expected, "TB = " + value);
    }
};

std::string SourceText(const ValueSet& v, const Source& s) { return s.kind == Kind::Constant ? std::to_string(v.constant) : s.name; }

kxsim::SimOutcome RunAssignments(const std::string& device, const ValueSet& v, bool withDwords) {
    AssignmentProgram p;
    p.options.device = device;
    p.options.cycleLimit = 400000;
    p.options.end = "FINISH";
    const std::vector<Kind> targets =
        withDwords ? std::vector<Kind>{Kind::Byte, Kind::Word, Kind::Dword, Kind::Bit} : std::vector<Kind>{Kind::Byte, Kind::Word, Kind::Bit};
    std::string setup = "SB = " + std::to_string(v.byteValue) + "\nSW = " + std::to_string(v.wordValue) +
                        "\nST = " + std::to_string(v.bitValue) + "\n";
    std::string sourceDims = "DIM SB AS BYTE\nDIM SW AS WORD\nDIM ST AS BIT\nDIM TB AS BIT\n";
    if (withDwords) {
        setup += "SD = " + std::to_string(v.dwordValue) + "\n";
        sourceDims += "DIM SD AS DWORD\n";
    }
    for (const Kind target : targets)
        for (const Source& s : kSources) {
            if (!withDwords && s.kind == Kind::Dword) continue;
            for (const char prefix : {' ', '-', '~'}) {
                const uint32_t expected = ExpectedValue(v, target, s.kind, prefix);
                const std::string text = (prefix == ' ' ? "" : std::string(1, prefix)) + SourceText(v, s);
                p.Assign(target, text, expected);
            }
        }
    // A few expressions through the statement: in place, across the sources, with a prefixed group.
    const uint32_t b = v.byteValue, w = v.wordValue;
    p.Assign(Kind::Word, "SB + SW", (b + w) & 0xFFFF);
    p.Assign(Kind::Byte, "SW - SB - 1", (w - b - 1) & 0xFF);
    p.Assign(Kind::Word, "-(SB + 1)", (0u - (b + 1)) & 0xFFFF);
    p.Assign(Kind::Byte, "~(SW + SB)", ~(w + b) & 0xFF);
    p.Assign(Kind::Word, "(SW)", w);
    // A minus before a BYTE among WORD steps is the negative in the steps' width.
    p.Assign(Kind::Word, "- SB + SW", ((0u - b) + w) & 0xFFFF);
    const std::string inPlace = p.NewTarget(Kind::Word);
    p.code += inPlace + " = SW\n" + inPlace + " = " + inPlace + " + 1\n";
    p.Expect(inPlace, Kind::Word, (w + 1) & 0xFFFF, inPlace + " = " + inPlace + " + 1");
    // The address of a variable, and the byte at it read back; a prefix applies to the value read.
    const std::string byteAddress = p.NewTarget(Kind::Byte);
    const std::string wordAddress = p.NewTarget(Kind::Word);
    p.code += byteAddress + " = VARPTR (SB)\n" + wordAddress + " = VARPTR (SW)\n";
    p.Assign(Kind::Byte, "PEEK " + byteAddress, b);
    p.Assign(Kind::Word, "PEEK " + wordAddress, w & 0xFF);
    p.Assign(Kind::Byte, "-PEEK " + byteAddress, (0u - b) & 0xFF);
    p.Assign(Kind::Word, "~PEEK " + byteAddress, ~b & 0xFFFF);
    const std::string text = "DEVICE " + device + "\n" + sourceDims + p.dims + setup + p.code + "FINISH: JUMP FINISH\n";
    return kxsim::RunSimProgram(text, p.options, "ASSIGN.BAS");
}

// Ordinary values, and the edges: all ones, 0.
constexpr ValueSet kOrdinary{5, 300, 70000, 1, 5};
constexpr ValueSet kEdges{255, 65535, 0xFFFFFFFFu, 0, 65535};
// A constant beyond a WORD, and the low values.
constexpr ValueSet kLow{0, 1, 65536, 1, 70000};

// The whole-program frame of the 14-bit core: 16F877A has four RAM banks.
TEST(AssignmentsRun14, EveryTargetFromEverySource) {
    for (const ValueSet& v : {kOrdinary, kEdges, kLow}) {
        const auto outcome = RunAssignments("16F877A", v, true);
        EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    }
}

// BYTE, WORD and BIT alone on a part with another RAM layout.
TEST(AssignmentsRun14, NarrowTypesOn16F628A) {
    for (const ValueSet& v : {kOrdinary, kEdges}) {
        const auto outcome = RunAssignments("16F628A", v, false);
        EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    }
}

} // namespace
