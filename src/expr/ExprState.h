// State shared by the readers of arithmetic expressions. The operand pre-scan and the two constant
// evaluators read the current line through one look-ahead character; the pre-scan writes what it
// reads as a list of tokens, and the parser compiles from that list instead of reading the text
// again.
//
// What one compilation of an expression keeps while it runs (its tokens, its operands, the operand
// stack, its pre-scan flags) lives on the C++ stack of CompileExpression, so an expression compiled
// inside another one (an array index, a function's argument) cannot disturb the outer one. Only what
// the callers read afterwards and the temporaries shared by nested compilations are kept here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RunState.h"
#include "symbols/Operand.h"

struct Compiler;
struct ValueFunctionRow;

enum class TokenKind : uint8_t {
    Operand,      // a name of a variable or constant, resolved
    Number,       // a number or quoted character
    Label,        // a label's name: its address is the value
    Function,     // a value function with its arguments
    ArrayElement, // a BYTE or WORD array's name with its index
    Operator,     // a binary operator
    Open,         // "("
    Close,        // ")"
    End,          // what ended the expression
};

// The precedence of a binary operator, loosest first.
enum class OperatorLevel : uint8_t { Shift, Sum, Term };

// One token of an expression as the pre-scan read it. Positions are on the current line: `start` is
// the token's first character (a factor's "-" or "~" included), `end` the first character after it
// and the blanks that follow, which is what `look` holds. The End token holds where the expression
// ended: `end` the character that ended it, `look` that character as the readers saw it (a lone
// comparison sign reads as ",").
struct ExprToken {
    TokenKind kind = TokenKind::End;
    uint32_t start = 0;
    uint32_t end = 0;
    // Function, ArrayElement: the first non-blank character after the name, where the arguments or
    // the index begin and the generator starts reading.
    uint32_t arguments = 0;
    char look = '\0';
    char prefix = ' ';    // the "-", "~" or blank before a factor (Open and the operands)
    uint8_t op = 0;       // Operator: its OperatorCode
    OperatorLevel level = OperatorLevel::Shift;
    bool faulted = false; // reading it made a report: the compilation stops there
    // Open: the group holds constants alone ((0 - 5), ((1 << 16) - 1)): one constant of the value it
    // folds to, counted as one operand and taken whole by the parser.
    bool constantGroup = false;
    // Operand, ArrayElement: the name resolved as the scan met it (an undefined name is resolved
    // again when compiled, for its report); Number: the literal, as ParseNumber answered it.
    Operand operand;
    // The name as written (Operand, Label, Function, ArrayElement), or a Number's decimal text.
    std::string text;
    const ValueFunctionRow* function = nullptr;
};

// Where the last pre-scan stopped: the position of the character that ended the expression and the
// position just after it (the scan reads one character ahead).
struct ScanEnd {
    uint32_t at = 0;
    uint32_t after = 0;
};

// What CountOperands leaves for its callers; every call replaces it (ExprHasLabel excepted, which
// only the READ value function clears). The compilation of the expression takes the tokens over.
struct PreScanResult {
    bool ExprHasDword = false;          // a DWORD variable occurs, also in a function's argument, or (but
                                        // on the 12-bit core) ExprHasWideConstant
    bool ExprHasWideConstant = false;   // a constant of 65536 or more among variables, or two constants
                                        // whose step folds past 65535
    bool ExprHasFloat = false;          // a FLOAT variable, a floating-point function, or a floating-point
                                        // constant among variables occurs
    bool ExprIsIntegerConstant = false; // every operand is an integer constant, no function call
    bool ExprIsFloatConstant = false;   // every operand a constant, one of them floating point
    bool ExprHasLabel = false;          // a label name occurs
    bool ExprCallWorksInPP7 = false;    // a function whose routine works in PP7 is called
    uint32_t OperandCount = 0;          // what CountOperands returned
    // The operands the scan read, a function call standing alone counted as one (OperandCount
    // counts it as two, so that its caller compiles it as an expression).
    uint32_t ScannedOperandCount = 0;
    // The prefixed names among them: each counts twice in OperandCount, so that a reader of one
    // plain operand leaves "-X" to the expression compiler, but the steps combine it once.
    uint32_t PrefixedNameCount = 0;
    // The expression as read, ending with an End token: what CompileScannedExpression compiles.
    std::vector<ExprToken> tokens;
    // Where the scan read: its pass, the position of the expression's first non-blank character,
    // the line's length and text up to it, and the report count when it finished. A compilation at
    // that place of that same text takes the tokens instead of reading the text again; a trial scan
    // whose reports were taken back (CallStartsExpression) clears `reusable`.
    struct Origin {
        bool reusable = false;
        PassKind pass{};
        uint32_t start = 0;
        uint32_t length = 0;
        uint32_t reports = 0;
        std::string line;
    } origin;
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
