// The operator - with a DWORD operand or a DWORD result: one handler per type triple (see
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

// The handlers by triple, for the dispatcher.
HandlerRows DwordSubtractionHandlers();

void GenSub_BBD(Compiler& c, const BinaryStep& s);
void GenSub_BCD(Compiler& c, const BinaryStep& s);
void GenSub_BTD(Compiler& c, const BinaryStep& s);
void GenSub_BWD(Compiler& c, const BinaryStep& s);
void GenSub_BDA(Compiler& c, const BinaryStep& s);
void GenSub_BDB(Compiler& c, const BinaryStep& s);
void GenSub_BDT(Compiler& c, const BinaryStep& s);
void GenSub_BDW(Compiler& c, const BinaryStep& s);
void GenSub_BDD(Compiler& c, const BinaryStep& s);
void GenSub_CBD(Compiler& c, const BinaryStep& s);
void GenSub_CCD(Compiler& c, const BinaryStep& s);
void GenSub_CTD(Compiler& c, const BinaryStep& s);
void GenSub_CWD(Compiler& c, const BinaryStep& s);
void GenSub_CDA(Compiler& c, const BinaryStep& s);
void GenSub_CDB(Compiler& c, const BinaryStep& s);
void GenSub_CDT(Compiler& c, const BinaryStep& s);
void GenSub_CDW(Compiler& c, const BinaryStep& s);
void GenSub_CDD(Compiler& c, const BinaryStep& s);
void GenSub_TBD(Compiler& c, const BinaryStep& s);
void GenSub_TCD(Compiler& c, const BinaryStep& s);
void GenSub_TTD(Compiler& c, const BinaryStep& s);
void GenSub_TWD(Compiler& c, const BinaryStep& s);
void GenSub_TDA(Compiler& c, const BinaryStep& s);
void GenSub_TDB(Compiler& c, const BinaryStep& s);
void GenSub_TDT(Compiler& c, const BinaryStep& s);
void GenSub_TDW(Compiler& c, const BinaryStep& s);
void GenSub_TDD(Compiler& c, const BinaryStep& s);
void GenSub_WBD(Compiler& c, const BinaryStep& s);
void GenSub_WCD(Compiler& c, const BinaryStep& s);
void GenSub_WTD(Compiler& c, const BinaryStep& s);
void GenSub_WWD(Compiler& c, const BinaryStep& s);
void GenSub_WDA(Compiler& c, const BinaryStep& s);
void GenSub_WDB(Compiler& c, const BinaryStep& s);
void GenSub_WDT(Compiler& c, const BinaryStep& s);
void GenSub_WDW(Compiler& c, const BinaryStep& s);
void GenSub_WDD(Compiler& c, const BinaryStep& s);
void GenSub_DBA(Compiler& c, const BinaryStep& s);
void GenSub_DBB(Compiler& c, const BinaryStep& s);
void GenSub_DBT(Compiler& c, const BinaryStep& s);
void GenSub_DBW(Compiler& c, const BinaryStep& s);
void GenSub_DBD(Compiler& c, const BinaryStep& s);
void GenSub_DCA(Compiler& c, const BinaryStep& s);
void GenSub_DCB(Compiler& c, const BinaryStep& s);
void GenSub_DCT(Compiler& c, const BinaryStep& s);
void GenSub_DCW(Compiler& c, const BinaryStep& s);
void GenSub_DCD(Compiler& c, const BinaryStep& s);
void GenSub_DTA(Compiler& c, const BinaryStep& s);
void GenSub_DTB(Compiler& c, const BinaryStep& s);
void GenSub_DTT(Compiler& c, const BinaryStep& s);
void GenSub_DTW(Compiler& c, const BinaryStep& s);
void GenSub_DTD(Compiler& c, const BinaryStep& s);
void GenSub_DWA(Compiler& c, const BinaryStep& s);
void GenSub_DWB(Compiler& c, const BinaryStep& s);
void GenSub_DWT(Compiler& c, const BinaryStep& s);
void GenSub_DWW(Compiler& c, const BinaryStep& s);
void GenSub_DWD(Compiler& c, const BinaryStep& s);
void GenSub_DDA(Compiler& c, const BinaryStep& s);
void GenSub_DDB(Compiler& c, const BinaryStep& s);
void GenSub_DDT(Compiler& c, const BinaryStep& s);
void GenSub_DDW(Compiler& c, const BinaryStep& s);
void GenSub_DDD(Compiler& c, const BinaryStep& s);
