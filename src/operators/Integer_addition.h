// The operator + on integer operands: one row per type triple (see Binary_step.h). All add
// inline; none calls a library routine. Results wrap at the destination's width (a BIT receives
// bit 0 of the sum); when the destination is an operand (the same RAM address) the sum is formed in
// place. Besides the expression dispatcher, INC, loop steps and array and pointer arithmetic call
// the handlers directly, with the variable as operand and destination.
#pragma once

#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

// The rows by cell, for the dispatcher: the 64 triples of B C T W operands with results A B T W.
HandlerRows IntegerAdditionHandlers();

// Templates of several cells (see the rows), also named by the DWORD unit's rows: W := the low bytes
// added, or a BIT (the left operand) added to the right operand's low byte; stored by the triple's
// result letter (nothing for A, the byte for B, bit 0 for T).
void AddLowBytes(Compiler& c, const BinaryStep& s, std::string_view triple);
void AddBitToLowByte(Compiler& c, const BinaryStep& s, std::string_view triple);

// The handlers of their own cells.
void GenAdd_BBB(Compiler& c, const BinaryStep& s);
void GenAdd_BBW(Compiler& c, const BinaryStep& s);
void GenAdd_BCB(Compiler& c, const BinaryStep& s);
void GenAdd_BCT(Compiler& c, const BinaryStep& s);
void GenAdd_BCW(Compiler& c, const BinaryStep& s);
void GenAdd_BTA(Compiler& c, const BinaryStep& s);
void GenAdd_BTB(Compiler& c, const BinaryStep& s);
void GenAdd_BTT(Compiler& c, const BinaryStep& s);
void GenAdd_BTW(Compiler& c, const BinaryStep& s);
void GenAdd_BWB(Compiler& c, const BinaryStep& s);
void GenAdd_BWW(Compiler& c, const BinaryStep& s);
void GenAdd_CCA(Compiler& c, const BinaryStep& s);
void GenAdd_CCB(Compiler& c, const BinaryStep& s);
void GenAdd_CCT(Compiler& c, const BinaryStep& s);
void GenAdd_CCW(Compiler& c, const BinaryStep& s);
void GenAdd_CTT(Compiler& c, const BinaryStep& s);
void GenAdd_CTW(Compiler& c, const BinaryStep& s);
void GenAdd_CWA(Compiler& c, const BinaryStep& s);
void GenAdd_CWB(Compiler& c, const BinaryStep& s);
void GenAdd_CWT(Compiler& c, const BinaryStep& s);
void GenAdd_CWW(Compiler& c, const BinaryStep& s);
void GenAdd_TTA(Compiler& c, const BinaryStep& s);
void GenAdd_TTB(Compiler& c, const BinaryStep& s);
void GenAdd_TTT(Compiler& c, const BinaryStep& s);
void GenAdd_TTW(Compiler& c, const BinaryStep& s);
void GenAdd_TWW(Compiler& c, const BinaryStep& s);
void GenAdd_WWW(Compiler& c, const BinaryStep& s);

// Mirrored cells that other code calls directly (array element addresses, INC): the handler of the
// mirror with the operands exchanged, as their rows run it.
void GenAdd_CBB(Compiler& c, const BinaryStep& s);
void GenAdd_TCT(Compiler& c, const BinaryStep& s);
void GenAdd_WCW(Compiler& c, const BinaryStep& s);
