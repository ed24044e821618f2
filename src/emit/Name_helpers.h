// Names of the bytes of multi-byte values, constants split into bytes, and the local labels of the
// operator code. Generated code addresses every byte by name: the lowest byte carries the
// variable's name, the higher ones the name followed by "H", "HH" and "HHH". The helpers return
// fresh strings, so a caller may hold as many names at once as it needs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// name + "H": the high byte of a WORD, the second byte of a DWORD or FLOAT. MakeHighName1 is the
// form for a destination, MakeHighName2 for an operand; both build the same name.
std::string MakeHighName1(std::string_view name);
std::string MakeHighName2(std::string_view name);

// The three upper bytes of a DWORD or FLOAT: name + "H", "HH", "HHH". SplitDwordNames is the form
// for an operand, SplitDwordNames2 for a destination.
struct UpperByteNames {
    std::string H;
    std::string HH;
    std::string HHH;
};
UpperByteNames SplitDwordNames(std::string_view name);
UpperByteNames SplitDwordNames2(std::string_view name);

// A constant text read as a signed 32-bit decimal (leading blanks and a sign allowed, reading stops
// at the first character that is no digit; digits beyond 32 bits wrap), as its 32-bit pattern.
uint32_t ConstantValue(std::string_view text);

// A constant's low byte (value & 255) and high byte (value >> 8, unsigned and not masked: 70000
// gives 273), each as a number and as signed decimal text.
struct ConstantBytes {
    uint32_t high = 0;
    uint32_t low = 0;
    std::string highText = "0";
    std::string lowText = "0";
};
ConstantBytes SplitConstant(std::string_view text);

// Local labels of the operator code: the first n (at most 6) are "E@LB" followed by successive
// values of ExprLabelCounter, which advances by one for each; the others are the bare "E@LB". The
// counter restarts every pass, so a statement gets the same labels in passes 2, 3 and 4.
using ExprLabels = std::array<std::string, 6>;
ExprLabels MakeExprLabels(Compiler& c, uint32_t n);
