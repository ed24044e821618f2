// The operator + with a DWORD operand or a DWORD result: one row per type triple (see
// Binary_step.h), the 61 triples with a D. A DWORD result receives the sum modulo 2^32, formed in
// place when the destination is an operand; a narrower result is the sum of the DWORD's low byte
// or low word, through the BYTE and WORD handlers. A BIT takes part as a byte 0 or 1 (PP3, PP3H).
//
// INC and the loop step (NEXT) call GenAdd_DBD, GenAdd_DCD, GenAdd_DWD and GenAdd_DDD with the
// loop variable as left operand and destination and test the carry right after: it is set exactly
// when the sum overflowed 32 bits, on every core.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

// The rows by cell, for the dispatcher.
HandlerRows DwordAdditionHandlers();

// The cells that take a BIT as a byte, and the constants folded.
void GenAdd_BTD(Compiler& c, const BinaryStep& s);
void GenAdd_CTD(Compiler& c, const BinaryStep& s);
void GenAdd_TBD(Compiler& c, const BinaryStep& s);
void GenAdd_TCD(Compiler& c, const BinaryStep& s);
void GenAdd_TTD(Compiler& c, const BinaryStep& s);
void GenAdd_TWD(Compiler& c, const BinaryStep& s);
void GenAdd_TDD(Compiler& c, const BinaryStep& s);
void GenAdd_WTD(Compiler& c, const BinaryStep& s);
void GenAdd_DTD(Compiler& c, const BinaryStep& s);
void GenAdd_CCD(Compiler& c, const BinaryStep& s);

// The entry points of INC and NEXT (see above).
void GenAdd_DBD(Compiler& c, const BinaryStep& s);
void GenAdd_DCD(Compiler& c, const BinaryStep& s);
void GenAdd_DWD(Compiler& c, const BinaryStep& s);
void GenAdd_DDD(Compiler& c, const BinaryStep& s);
