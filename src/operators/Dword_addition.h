// The operator + with a DWORD operand or a DWORD result: one handler per type triple (see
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

// The handlers by triple, for the dispatcher.
HandlerRows DwordAdditionHandlers();

void GenAdd_BBD(Compiler& c, const BinaryStep& s);
void GenAdd_BCD(Compiler& c, const BinaryStep& s);
void GenAdd_BTD(Compiler& c, const BinaryStep& s);
void GenAdd_BWD(Compiler& c, const BinaryStep& s);
void GenAdd_BDA(Compiler& c, const BinaryStep& s);
void GenAdd_BDB(Compiler& c, const BinaryStep& s);
void GenAdd_BDT(Compiler& c, const BinaryStep& s);
void GenAdd_BDW(Compiler& c, const BinaryStep& s);
void GenAdd_BDD(Compiler& c, const BinaryStep& s);
void GenAdd_CBD(Compiler& c, const BinaryStep& s);
void GenAdd_CCD(Compiler& c, const BinaryStep& s);
void GenAdd_CTD(Compiler& c, const BinaryStep& s);
void GenAdd_CWD(Compiler& c, const BinaryStep& s);
void GenAdd_CDA(Compiler& c, const BinaryStep& s);
void GenAdd_CDB(Compiler& c, const BinaryStep& s);
void GenAdd_CDT(Compiler& c, const BinaryStep& s);
void GenAdd_CDW(Compiler& c, const BinaryStep& s);
void GenAdd_CDD(Compiler& c, const BinaryStep& s);
void GenAdd_TBD(Compiler& c, const BinaryStep& s);
void GenAdd_TCD(Compiler& c, const BinaryStep& s);
void GenAdd_TTD(Compiler& c, const BinaryStep& s);
void GenAdd_TWD(Compiler& c, const BinaryStep& s);
void GenAdd_TDA(Compiler& c, const BinaryStep& s);
void GenAdd_TDB(Compiler& c, const BinaryStep& s);
void GenAdd_TDT(Compiler& c, const BinaryStep& s);
void GenAdd_TDW(Compiler& c, const BinaryStep& s);
void GenAdd_TDD(Compiler& c, const BinaryStep& s);
void GenAdd_WBD(Compiler& c, const BinaryStep& s);
void GenAdd_WCD(Compiler& c, const BinaryStep& s);
void GenAdd_WTD(Compiler& c, const BinaryStep& s);
void GenAdd_WWD(Compiler& c, const BinaryStep& s);
void GenAdd_WDA(Compiler& c, const BinaryStep& s);
void GenAdd_WDB(Compiler& c, const BinaryStep& s);
void GenAdd_WDT(Compiler& c, const BinaryStep& s);
void GenAdd_WDW(Compiler& c, const BinaryStep& s);
void GenAdd_WDD(Compiler& c, const BinaryStep& s);
void GenAdd_DBA(Compiler& c, const BinaryStep& s);
void GenAdd_DBB(Compiler& c, const BinaryStep& s);
void GenAdd_DBT(Compiler& c, const BinaryStep& s);
void GenAdd_DBW(Compiler& c, const BinaryStep& s);
void GenAdd_DBD(Compiler& c, const BinaryStep& s);
void GenAdd_DCA(Compiler& c, const BinaryStep& s);
void GenAdd_DCB(Compiler& c, const BinaryStep& s);
void GenAdd_DCT(Compiler& c, const BinaryStep& s);
void GenAdd_DCW(Compiler& c, const BinaryStep& s);
void GenAdd_DCD(Compiler& c, const BinaryStep& s);
void GenAdd_DTA(Compiler& c, const BinaryStep& s);
void GenAdd_DTB(Compiler& c, const BinaryStep& s);
void GenAdd_DTT(Compiler& c, const BinaryStep& s);
void GenAdd_DTW(Compiler& c, const BinaryStep& s);
void GenAdd_DTD(Compiler& c, const BinaryStep& s);
void GenAdd_DWA(Compiler& c, const BinaryStep& s);
void GenAdd_DWB(Compiler& c, const BinaryStep& s);
void GenAdd_DWT(Compiler& c, const BinaryStep& s);
void GenAdd_DWW(Compiler& c, const BinaryStep& s);
void GenAdd_DWD(Compiler& c, const BinaryStep& s);
void GenAdd_DDA(Compiler& c, const BinaryStep& s);
void GenAdd_DDB(Compiler& c, const BinaryStep& s);
void GenAdd_DDT(Compiler& c, const BinaryStep& s);
void GenAdd_DDW(Compiler& c, const BinaryStep& s);
void GenAdd_DDD(Compiler& c, const BinaryStep& s);
