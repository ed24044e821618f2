// The operator - with a DWORD operand or a DWORD result: one row per type triple (see
// Binary_step.h), the 61 triples with a D. A DWORD result receives the difference modulo 2^32 (a
// left operand smaller than the right one wraps through all 32 bits), formed in place when the
// destination is the left operand; a narrower result is the difference of the DWORD's low byte or
// low word, through the BYTE and WORD handlers. A BIT takes part as a byte 0 or 1 (PP3, PP3H).
//
// DEC and the loop step (NEXT with a negative step) call GenSub_DBD, GenSub_DCD, GenSub_DWD and
// GenSub_DDD with the loop variable as left operand and destination and test the carry right
// after: it is set exactly when no borrow left the top byte (the variable did not go below zero),
// on every core.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

// The rows by cell, for the dispatcher.
HandlerRows DwordSubtractionHandlers();

// The cells that take a BIT as a byte, and the constants folded.
void GenSub_BTD(Compiler& c, const BinaryStep& s);
void GenSub_CTD(Compiler& c, const BinaryStep& s);
void GenSub_TBD(Compiler& c, const BinaryStep& s);
void GenSub_TCD(Compiler& c, const BinaryStep& s);
void GenSub_TTD(Compiler& c, const BinaryStep& s);
void GenSub_TWD(Compiler& c, const BinaryStep& s);
void GenSub_TDD(Compiler& c, const BinaryStep& s);
void GenSub_WTD(Compiler& c, const BinaryStep& s);
void GenSub_DTD(Compiler& c, const BinaryStep& s);
void GenSub_CCD(Compiler& c, const BinaryStep& s);

// The entry points of DEC and NEXT (see above).
void GenSub_DBD(Compiler& c, const BinaryStep& s);
void GenSub_DCD(Compiler& c, const BinaryStep& s);
void GenSub_DWD(Compiler& c, const BinaryStep& s);
void GenSub_DDD(Compiler& c, const BinaryStep& s);
