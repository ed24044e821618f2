// The binary-operator dispatcher: hands one binary step of an expression to the operator handler of
// its operator and type triple (left letter, right letter, result letter).
//
// Letters: B BYTE, W WORD, D DWORD, F FLOAT, T BIT, C constant; S and N a negated or complemented
// constant (the text holds the magnitude), folded into C here before the handler is chosen; result
// A leaves the value in W. The 216 triples of the left and right letters B C T W D F and the result
// letters A B T W D F are known; per operator a cell either calls its handler, is refused with
// error 9 and the operator's name (a combination the operator does not support), or, while the
// operator unit that will handle it is not built, is refused as not supported yet.
//
// How an operator unit plugs in: the unit writes its templates and lists one row per cell (a
// HandlerRows function; the row shape is in Binary_step.h: the cell's name, its code, and whether
// the code takes the operands exchanged), and the unit's list is named in the operator's row of the
// dispatcher's table (Binary_dispatcher.cpp). Cells a unit does not list stay "not supported yet".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

enum OperatorCode : uint8_t {
    OpAdd = 0,
    OpSub = 1,
    OpDiv = 2,
    OpMod = 3,
    OpMul = 4,
    OpMulHigh = 5,
    OpMulMid = 6,
    OpAnd = 7,
    OpOr = 8,
    OpXor = 9,
    OpShl = 10,
    OpShr = 11,
    OpMax = 15,
    OpMin = 16,
    OpRev = 17,
    OpDig = 18,
};

// The letter of a TypeCode (BYTE and BYTE-array element B, WORD and WORD-array element W, DWORD D,
// FLOAT F, BIT T, constant C, negated constant S, complemented constant N, the W register A);
// '\0' for any other type.
char GetTypeLetter(uint32_t type);

// Folds S and N operands into C, chooses the cell of the operator and the triple and runs it: the
// handler, a refusal, or nothing for a code that names no operator (12 to 14, above 18). The step's
// constant texts may be rewritten.
void DispatchBinaryOp(Compiler& c, uint8_t operatorCode, BinaryStep& step, const std::string& triple);

// Runs the cell of an operator and triple as the dispatcher would, for the FLOAT-result cells that
// compute an integer into the float accumulator first: a cell whose unit is not built is reported
// as not supported yet, a triple the operator refuses with error 9; false after such a report.
bool RunOperatorCell(Compiler& c, uint8_t operatorCode, const BinaryStep& step, std::string_view triple);

// What a cell does, for the tests of the table.
enum class CellOutcome : uint8_t {
    Handler,      // a handler is called
    Refused,      // error 9 with the operator's refusal name
    NotBuiltYet,  // the operator supports it, its unit does not exist yet
    UnknownTriple,
    NoOperator,
};
CellOutcome ClassifyCell(uint8_t operatorCode, std::string_view triple);

// The S and N folds of one constant against its partner's and the result's letters, as the
// dispatcher applies them: the negative or complement in the width the step computes in.
uint32_t StepWidthMask(char partner, char result, bool byteMath);
uint32_t FoldNegatedConstant(uint32_t magnitude, char partner, char result, bool byteMath);
uint32_t FoldComplementedConstant(uint32_t magnitude, char partner, char result, bool byteMath);
