// Runs a program through the four passes as the driver does, with the line loop and the dispatcher,
// on a real device file of the build's INC folder, and stops before the output: the symbol table,
// the assembler text of pass 4 and the messages stay in the compiler for the test to read. Used by
// the tests of declarations, RAM placement and equates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Compiler.h"

namespace kxtest {

struct DeclarationProgram {
    std::vector<std::string> lines;  // one or more statements per line, separated by ':'
    std::vector<std::string> labels; // labels the program defines (recorded as pass 1 would)
};

// Prepares the compiler for the build's INC folder and runs the program; the device is the one a
// DEVICE line names, else the default. Pass 4's assembler text holds the equates and code lines.
void RunDeclarations(Compiler& c, const DeclarationProgram& program);

// The row of a name (as stored, after the short-name rule), or nullptr.
const SymbolRow* FindRow(const Compiler& c, const std::string& name);

// The RAM a program of declarations leaves free, as the compiler's own rows show it: every address of
// the part's banks that no compiler byte, reserved byte or AT variable takes, nor a row that
// `alsoTaken` (when given) names, in rising order.
std::vector<uint32_t> FreeRamAddresses(const Compiler& c, const std::function<bool(const SymbolRow&)>& alsoTaken = {});

// A variable that a placement test declares to fill the free RAM: a scalar, or an array of `count`
// elements.
enum class VarShape { Byte, Word, Dword, ByteArray, WordArray };
struct DeclaredVar {
    std::string name;
    VarShape shape = VarShape::Byte;
    int count = 0; // elements of an array

    std::string Declaration() const; // its DIM line
    // The names of its bytes as the symbol table holds them, lowest first.
    std::vector<std::string> ByteNames() const;
    int ByteCount() const { return static_cast<int>(ByteNames().size()); }
    bool IsArray() const { return shape == VarShape::ByteArray || shape == VarShape::WordArray; }
    bool MultiByteScalar() const { return shape == VarShape::Word || shape == VarShape::Dword; }
};

} // namespace kxtest
