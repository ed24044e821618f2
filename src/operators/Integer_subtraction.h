// The operator - on integer operands: one row per type triple (see Binary_step.h). All subtract
// inline; none calls a library routine. Results wrap at the destination's width (a BIT receives
// bit 0 of the difference); when the destination is the left operand (the same RAM address) the
// difference is formed in place. Besides the expression dispatcher, DEC, DJNZ and DJZ call
// GenSub_BCB, GenSub_WCW and GenSub_TCT with the variable as left operand and destination.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

// The rows by cell, for the dispatcher: the 64 triples of B C T W operands with results A B T W.
HandlerRows IntegerSubtractionHandlers();

void GenSub_BBA(Compiler& c, const BinaryStep& s);
void GenSub_BBB(Compiler& c, const BinaryStep& s);
void GenSub_BBT(Compiler& c, const BinaryStep& s);
void GenSub_BBW(Compiler& c, const BinaryStep& s);
void GenSub_BCA(Compiler& c, const BinaryStep& s);
void GenSub_BCB(Compiler& c, const BinaryStep& s);
void GenSub_BCT(Compiler& c, const BinaryStep& s);
void GenSub_BCW(Compiler& c, const BinaryStep& s);
void GenSub_BTA(Compiler& c, const BinaryStep& s);
void GenSub_BTB(Compiler& c, const BinaryStep& s);
void GenSub_BTT(Compiler& c, const BinaryStep& s);
void GenSub_BTW(Compiler& c, const BinaryStep& s);
void GenSub_BWW(Compiler& c, const BinaryStep& s);
void GenSub_CBA(Compiler& c, const BinaryStep& s);
void GenSub_CBB(Compiler& c, const BinaryStep& s);
void GenSub_CBT(Compiler& c, const BinaryStep& s);
void GenSub_CBW(Compiler& c, const BinaryStep& s);
void GenSub_CCA(Compiler& c, const BinaryStep& s);
void GenSub_CCB(Compiler& c, const BinaryStep& s);
void GenSub_CCT(Compiler& c, const BinaryStep& s);
void GenSub_CCW(Compiler& c, const BinaryStep& s);
void GenSub_CTA(Compiler& c, const BinaryStep& s);
void GenSub_CTB(Compiler& c, const BinaryStep& s);
void GenSub_CTT(Compiler& c, const BinaryStep& s);
void GenSub_CTW(Compiler& c, const BinaryStep& s);
void GenSub_CWW(Compiler& c, const BinaryStep& s);
void GenSub_TBA(Compiler& c, const BinaryStep& s);
void GenSub_TBB(Compiler& c, const BinaryStep& s);
void GenSub_TBT(Compiler& c, const BinaryStep& s);
void GenSub_TBW(Compiler& c, const BinaryStep& s);
void GenSub_TCA(Compiler& c, const BinaryStep& s);
void GenSub_TCB(Compiler& c, const BinaryStep& s);
void GenSub_TCT(Compiler& c, const BinaryStep& s);
void GenSub_TCW(Compiler& c, const BinaryStep& s);
void GenSub_TTA(Compiler& c, const BinaryStep& s);
void GenSub_TTB(Compiler& c, const BinaryStep& s);
void GenSub_TTT(Compiler& c, const BinaryStep& s);
void GenSub_TTW(Compiler& c, const BinaryStep& s);
void GenSub_TWW(Compiler& c, const BinaryStep& s);
void GenSub_WBB(Compiler& c, const BinaryStep& s);
void GenSub_WBW(Compiler& c, const BinaryStep& s);
void GenSub_WCA(Compiler& c, const BinaryStep& s);
void GenSub_WCB(Compiler& c, const BinaryStep& s);
void GenSub_WCW(Compiler& c, const BinaryStep& s);
void GenSub_WTB(Compiler& c, const BinaryStep& s);
void GenSub_WTW(Compiler& c, const BinaryStep& s);
void GenSub_WWB(Compiler& c, const BinaryStep& s);
void GenSub_WWW(Compiler& c, const BinaryStep& s);
