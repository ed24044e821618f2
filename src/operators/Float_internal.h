// What the FLOAT operator units share (see Float_operators.h): the package call with its loads and
// stores, the integer-into-FLOAT form, and the constants folded at compile time.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

namespace floatops {

// One package routine and the prologue that declares its work and requests it.
struct PackageRoutine {
    void (*prologue)(Compiler& c);
    std::string_view label;
};

// Which register an operand goes into, and which load comes first: a load of B that converts an
// integer passes through A, so it must come first; otherwise the unit chooses.
struct PackageLoads {
    const OperandSlot* intoA;
    char aLetter;
    const OperandSlot* intoB;
    char bLetter;
    bool bFirst;
};

// Requests INT@3232 for an integer result, runs the prologue, the loads, the routine, and stores A
// into the destination of the result letter.
void ThroughPackage(Compiler& c, const PackageRoutine& routine, const PackageLoads& loads, char result, const OperandSlot& dest);

// The width of the integer that an integer-into-FLOAT cell forms in A first: 'A' in W, 'B' a BYTE,
// 'W' a WORD (both unsigned), 'D' a signed DWORD, 'U' an unsigned DWORD (a product of two unsigned
// values, formed by the DWORD cell).
// Runs the operator's integer cell of the step's pair and that width into A, converts A to a FLOAT
// and stores it in the destination.
void IntegerIntoFloat(Compiler& c, uint8_t operatorCode, const BinaryStep& s, std::string_view triple, char width);

// The text of a constant as a number: leading blanks skipped, read as far as it reads as one.
double ConstantNumber(std::string_view text);
// The destination := a value folded at compile time, written with 15 significant digits and encoded.
void StoreFoldedFloat(Compiler& c, double value, const OperandSlot& dest);

// n for a value of exactly 2^n with 1 <= n <= 22, else 0.
int PowerOfTwo(double value);

// The destination's fraction bytes := x's (nothing in place), ahead of an exponent formed in line.
void CopyFraction(Compiler& c, std::string_view x, std::string_view d);

} // namespace floatops
