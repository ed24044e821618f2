// The operator + on integer operands: one handler per type triple (see Binary_step.h). All add
// inline; none calls a library routine. Results wrap at the destination's width (a BIT receives
// bit 0 of the sum); when the destination is an operand (the same RAM address) the sum is formed in
// place. Besides the expression dispatcher, INC, loop steps and array and pointer arithmetic call
// the handlers directly, with the variable as operand and destination.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

// The handlers by triple, for the dispatcher: the 64 triples of B C T W operands with results A B T W.
HandlerRows IntegerAdditionHandlers();

void GenAdd_BBA(Compiler& c, const BinaryStep& s);
void GenAdd_BBB(Compiler& c, const BinaryStep& s);
void GenAdd_BBT(Compiler& c, const BinaryStep& s);
void GenAdd_BBW(Compiler& c, const BinaryStep& s);
void GenAdd_BCA(Compiler& c, const BinaryStep& s);
void GenAdd_BCB(Compiler& c, const BinaryStep& s);
void GenAdd_BCT(Compiler& c, const BinaryStep& s);
void GenAdd_BCW(Compiler& c, const BinaryStep& s);
void GenAdd_BTA(Compiler& c, const BinaryStep& s);
void GenAdd_BTB(Compiler& c, const BinaryStep& s);
void GenAdd_BTT(Compiler& c, const BinaryStep& s);
void GenAdd_BTW(Compiler& c, const BinaryStep& s);
void GenAdd_BWA(Compiler& c, const BinaryStep& s);
void GenAdd_BWB(Compiler& c, const BinaryStep& s);
void GenAdd_BWT(Compiler& c, const BinaryStep& s);
void GenAdd_BWW(Compiler& c, const BinaryStep& s);
void GenAdd_CBA(Compiler& c, const BinaryStep& s);
void GenAdd_CBB(Compiler& c, const BinaryStep& s);
void GenAdd_CBT(Compiler& c, const BinaryStep& s);
void GenAdd_CBW(Compiler& c, const BinaryStep& s);
void GenAdd_CCA(Compiler& c, const BinaryStep& s);
void GenAdd_CCB(Compiler& c, const BinaryStep& s);
void GenAdd_CCT(Compiler& c, const BinaryStep& s);
void GenAdd_CCW(Compiler& c, const BinaryStep& s);
void GenAdd_CTA(Compiler& c, const BinaryStep& s);
void GenAdd_CTB(Compiler& c, const BinaryStep& s);
void GenAdd_CTT(Compiler& c, const BinaryStep& s);
void GenAdd_CTW(Compiler& c, const BinaryStep& s);
void GenAdd_CWA(Compiler& c, const BinaryStep& s);
void GenAdd_CWB(Compiler& c, const BinaryStep& s);
void GenAdd_CWT(Compiler& c, const BinaryStep& s);
void GenAdd_CWW(Compiler& c, const BinaryStep& s);
void GenAdd_TBA(Compiler& c, const BinaryStep& s);
void GenAdd_TBB(Compiler& c, const BinaryStep& s);
void GenAdd_TBT(Compiler& c, const BinaryStep& s);
void GenAdd_TBW(Compiler& c, const BinaryStep& s);
void GenAdd_TCA(Compiler& c, const BinaryStep& s);
void GenAdd_TCB(Compiler& c, const BinaryStep& s);
void GenAdd_TCT(Compiler& c, const BinaryStep& s);
void GenAdd_TCW(Compiler& c, const BinaryStep& s);
void GenAdd_TTA(Compiler& c, const BinaryStep& s);
void GenAdd_TTB(Compiler& c, const BinaryStep& s);
void GenAdd_TTT(Compiler& c, const BinaryStep& s);
void GenAdd_TTW(Compiler& c, const BinaryStep& s);
void GenAdd_TWA(Compiler& c, const BinaryStep& s);
void GenAdd_TWB(Compiler& c, const BinaryStep& s);
void GenAdd_TWT(Compiler& c, const BinaryStep& s);
void GenAdd_TWW(Compiler& c, const BinaryStep& s);
void GenAdd_WBA(Compiler& c, const BinaryStep& s);
void GenAdd_WBB(Compiler& c, const BinaryStep& s);
void GenAdd_WBT(Compiler& c, const BinaryStep& s);
void GenAdd_WBW(Compiler& c, const BinaryStep& s);
void GenAdd_WCA(Compiler& c, const BinaryStep& s);
void GenAdd_WCB(Compiler& c, const BinaryStep& s);
void GenAdd_WCT(Compiler& c, const BinaryStep& s);
void GenAdd_WCW(Compiler& c, const BinaryStep& s);
void GenAdd_WTA(Compiler& c, const BinaryStep& s);
void GenAdd_WTB(Compiler& c, const BinaryStep& s);
void GenAdd_WTT(Compiler& c, const BinaryStep& s);
void GenAdd_WTW(Compiler& c, const BinaryStep& s);
void GenAdd_WWA(Compiler& c, const BinaryStep& s);
void GenAdd_WWB(Compiler& c, const BinaryStep& s);
void GenAdd_WWT(Compiler& c, const BinaryStep& s);
void GenAdd_WWW(Compiler& c, const BinaryStep& s);
