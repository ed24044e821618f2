// State shared by the readers of arithmetic expressions: the parser, the operand pre-scan and the
// two constant evaluators all read the current line through one look-ahead character.
//
// What one compilation of an expression keeps while it runs (its operands, the operand stack, its
// pre-scan flags) lives on the C++ stack of CompileExpression, so an expression compiled inside
// another one (an array index, a function's argument) cannot disturb the outer one. Only what the
// callers read afterwards and the temporaries shared by nested compilations are kept here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct Compiler;

// Where the last pre-scan stopped: the position of the character that ended the expression and the
// position just after it (the scan reads one character ahead).
struct ScanEnd {
    uint32_t at = 0;
    uint32_t after = 0;
};

// What CountOperands leaves for its callers; every call replaces it (ExprHasLabel excepted, which
// only the READ value function clears).
struct PreScanResult {
    bool ExprHasDword = false;          // a DWORD variable occurs, also in a function's argument
    bool ExprHasFloat = false;          // a FLOAT variable or a floating-point function occurs
    bool ExprIsIntegerConstant = false; // every operand is an integer constant, no function call
    bool ExprIsFloatConstant = false;   // every operand a constant, one of them floating point
    bool ExprHasLabel = false;          // a label name occurs
    bool ExprCallWorksInPP7 = false;    // a function whose routine works in PP7 is called
    uint32_t OperandCount = 0;          // what CountOperands returned
    // The operands the scan read, a function call standing alone counted as one (OperandCount
    // counts it as two, so that its caller compiles it as an expression).
    uint32_t ScannedOperandCount = 0;
};

// Compiles an operand that needs code of its own (an element of a BYTE or WORD array, a value
// function) into a temporary: the cursor is on the first character after the name (the "[" of an
// element, the function's first argument); the generator leaves the cursor after the operand and
// the value in the destination of the kind (TypeCode).
using OperandGenerator = std::function<void(Compiler& c, uint8_t kind, const std::string& dest, uint8_t bit)>;

struct ExprState {
    char LookChar = '\0';   // the character just before LinePos, not yet consumed by a reader
    char UnaryPrefix = ' '; // '-', '~' or ' ': the prefix of the factor being read

    PreScanResult scan;
    ScanEnd ExprScanEnd;
    // A function word was met; its argument scans reset it (see CountOperands).
    bool FunctionCallSeen = false;

    // The first expression temporary ("PP" and this number) that no expression being compiled
    // holds: 7 when none runs; a compilation nested in another starts above the outer one's.
    uint32_t NextTempLevel = 7;

    // Generators put in place of the ones the parser's tables name, by function word, or by
    // "BYTE ARRAY" and "WORD ARRAY" for array elements: for operand units that are not built yet
    // and for tests that stand in for them. Not cleared between passes.
    std::map<std::string, OperandGenerator, std::less<>> GeneratorOverrides;
};

// Per-pass reset of what the readers leave behind; the generator overrides stay.
void ResetExprState(Compiler& c);
