// The unary operators "-" (two's complement) and "~" (bitwise complement) of one operand delivered
// into one destination, converting between the types as a move between them would.
//
// The generator is chosen by the source letter and the destination letter: sources B BYTE, W WORD,
// D DWORD, F FLOAT (negation only), T BIT (a byte and a bit number), C constant (its decimal text,
// negated or complemented at compile time); destinations A (the W register: no destination name),
// B, T, W, D, F. No FLOAT is complemented; a complement into a FLOAT takes a DWORD source (the
// assignment complements a narrower one into a work variable first). The complement is taken in
// the source's width and then widened with ones (a BYTE complemented into a WORD has 255 in its
// high byte); the negation is the two's complement in the destination's width (a BYTE 5 negated
// into a WORD gives 65531), and for FLOAT the arithmetic negation. With the same variable as source
// and destination the operand is negated or complemented in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// One operand of a unary generator: a letter as listed above, a name or constant text, a bit.
struct UnaryOperand {
    char letter = 'B';
    std::string text;
    uint8_t bit = 0;
};

// The generator of the operator ('-' or '~') for the letters of src and dst.
void GenerateUnary(Compiler& c, char op, const UnaryOperand& src, const UnaryOperand& dst);

// The operator applied to src (letter C, T, B, W or D) and delivered into the float accumulator
// TVQ_AARG as the argument of a float function (the negation and complement forms into the
// accumulator): -x is the arithmetic negation; ~x is the complement in x's own width, converted as
// the complement into a FLOAT variable is.
void GenerateUnaryIntoAccumulator(Compiler& c, char op, const UnaryOperand& src);

// W := -W; W := ~W. On the 12-bit core both go through PP4 (which then holds ~W).
void GenNegateW(Compiler& c);
void GenComplementW(Compiler& c);

// Reports that a FLOAT cannot be complemented; the two names are not used.
void RejectFloatComplement(Compiler& c, std::string_view src, std::string_view dst);
