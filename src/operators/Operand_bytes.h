// The operands of the byte-by-byte operators (AND, OR, XOR, the shifts, REV) as those templates see
// them: each operand read once into its kind, its width in bytes and, for a constant, its value; and
// the rows that register one template for every triple of an operator.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "expr/Binary_step.h"

struct Compiler;

namespace opbytes {

// An operand or destination of a step, by the letter of its triple.
struct Operand {
    char letter = 'A';  // B W D T C, or A for a destination in W
    std::string name;   // the variable (the byte holding a BIT); empty for C and A
    uint8_t bit = 0;    // the bit number of a BIT
    uint32_t value = 0; // a constant's 32-bit pattern
    int bytes = 1;      // B, T, A, C 1; W 2; D 4
    bool IsVariable() const { return letter == 'B' || letter == 'W' || letter == 'D'; }
    // The name of byte k of a variable: name, nameH, nameHH, nameHHH.
    std::string Byte(int k) const;
};

Operand ReadOperand(char letter, const OperandSlot& slot);
// Result letters A, B and T take one byte, W two, D four.
int ResultBytes(char letter);
// The bytes a constant needs: 1 up to 255, 2 up to 65535, else 4.
int ConstantBytes(uint32_t value);

// Loads a folded result by the destination's letter.
void LoadFoldedResult(Compiler& c, const Operand& dest, uint32_t value);

// Runs `body` as many times as W says on entry, counting in PP4; a count of 0 runs it not at all
// when `mayBeZero`, 256 times otherwise. The loop's labels are "SL@LB" and the expression label
// count; with several code pages its jumps are page-aware.
void EmitCountedLoop(Compiler& c, bool mayBeZero, const std::function<void()>& body);

// The 125 triples of operands B C T W D and results A B T W D, in the handler table's order: the 64
// without a D first (left, right and result each in the order B C T W, result A B T W), then the 61
// with one.
inline constexpr size_t kCellCount = 125;
constexpr std::array<std::array<char, 3>, kCellCount> MakeCellTriples() {
    std::array<std::array<char, 3>, kCellCount> triples{};
    constexpr std::string_view operands = "BCTWD", results = "ABTWD";
    size_t n = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const char l : operands)
            for (const char r : operands)
                for (const char d : results) {
                    const bool hasD = l == 'D' || r == 'D' || d == 'D';
                    if (hasD != (pass == 1)) continue;
                    triples[n++] = {l, r, d};
                }
    return triples;
}
inline constexpr auto kCellTriples = MakeCellTriples();

constexpr std::string_view CellTriple(size_t k) { return {kCellTriples[k].data(), 3}; }

// An operator's handler stem ("GenAnd"), as a template argument.
template <size_t N>
struct Stem {
    char text[N];
    constexpr Stem(const char (&s)[N]) { std::copy_n(s, N, text); }
    static constexpr size_t kLength = N - 1;
};

// The names of an operator's cells: the stem, '_' and the triple ("GenAnd_BBA"), so that every cell
// can be found by its name.
template <Stem S>
struct CellNames {
    static constexpr size_t kLength = decltype(S)::kLength + 4;
    static constexpr std::array<std::array<char, kLength>, kCellCount> kNames = [] {
        std::array<std::array<char, kLength>, kCellCount> names{};
        for (size_t k = 0; k < kCellCount; ++k) {
            std::copy_n(S.text, decltype(S)::kLength, names[k].data());
            names[k][kLength - 4] = '_';
            std::copy_n(kCellTriples[k].data(), 3, names[k].data() + kLength - 3);
        }
        return names;
    }();
    static constexpr std::string_view Name(size_t k) { return {kNames[k].data(), kLength}; }
};

// One template for every cell of an operator: Template is void(Compiler&, const BinaryStep&,
// std::string_view triple); each row names its cell and runs the template with the cell's triple.
// No cell mirrors another: the templates take the operands in either order themselves.
template <Stem S, auto Template>
struct CellsOf {
    template <size_t K>
    static void Run(Compiler& c, const BinaryStep& s) {
        Template(c, s, CellTriple(K));
    }
    template <size_t... K>
    static constexpr std::array<HandlerRow, kCellCount> Rows(std::index_sequence<K...>) {
        return {{{CellNames<S>::Name(K).substr(CellNames<S>::kLength - 3), &Run<K>}...}};
    }
    static constexpr std::array<HandlerRow, kCellCount> kRows = Rows(std::make_index_sequence<kCellCount>{});
};

} // namespace opbytes
