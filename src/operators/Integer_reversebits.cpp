/*
 * Emits code for x REV n, which takes the lowest n bits of x and delivers them in reverse order.
 * EmitReverse decodes the step's three letters, picks a 16-bit or a 32-bit path, declares that
 * path's work bytes, loads the value, then the count into W, calls the library routine and stores
 * from PP0 upward. On the 12-bit core the 32-bit path is a loop emitted in line instead of a call.
 * The order matters: W carries the count into the routine and the result's low byte out of it, so
 * nothing that uses W may come between.
 */
#include "operators/Integer_reversebits.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "operators/Operand_bytes.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

// The count is cut to one byte whatever the operand's width: a constant 258 counts as 2, and a
// WORD or DWORD variable gives the byte at its own name, its lowest. Unlike the shifts, nothing
// here turns a count from 256 up into 255. A BIT counts as 0 or 1.
void LoadCountToW(Compiler& c, const opbytes::Operand& count) {
    switch (count.letter) {
    case 'C': return LoadWConstant(c, Decimal(count.value & 0xFFu));
    case 'T': return MoveBitToW(c, count.name, count.bit);
    default: return EmitMovfw(c, count.name);
    }
}

// Widens the value to 16 bits, so a count beyond the value's own width meets zeros. A BYTE 6 with
// count 3 gives 3 (110 becomes 011); with count 10 its bits 1 and 2 land in bits 8 and 7, which is
// 384. A DWORD variable does not come here, since EmitReverse sends it down the wide path.
void LoadValue16(Compiler& c, const opbytes::Operand& value) {
    switch (value.letter) {
    case 'B': return MoveByteToWord(c, value.name, "PP0");
    case 'C': return LoadWordConstant(c, Decimal(value.value & 0xFFFFu), "PP0");
    case 'T': return MoveBitToWord(c, value.name, value.bit, "PP0");
    default: return MoveWord(c, value.name, "PP0");
    }
}

// The value goes to PP2 and up, not PP0, because the 32-bit reversal builds its result in PP0
// while it consumes the value.
void LoadValue32(Compiler& c, const opbytes::Operand& value) {
    switch (value.letter) {
    case 'B': return MoveByteToDword(c, value.name, "PP2");
    case 'C': return LoadDwordConstant(c, Decimal(value.value), "PP2");
    case 'T': return MoveBitToDword(c, value.name, value.bit, "PP2");
    case 'W': return MoveWordToDword(c, value.name, "PP2");
    default: return MoveDword(c, value.name, "PP2");
    }
}

// The result, whose low byte is in W: the routines leave it there on the 14- and 16-bit cores; the
// 12-bit routines return with W = 0, so it is read back from PP0.
void StoreResult(Compiler& c, const opbytes::Operand& dest, bool wide) {
    if (c.device.core == Core::Bits12) EmitMovfw(c, "PP0");
    switch (dest.letter) {
    // The result is wanted in W and is there already, on the 12-bit core through the read just
    // above.
    case 'A': return;
    case 'B': return StoreWToByte(c, dest.name);
    case 'T': return StoreWToBit(c, dest.name, dest.bit);
    // The low byte comes from W and the high byte from PP0H. After a 32-bit reversal, PP0HH and
    // PP0HHH are dropped here.
    case 'W': return StoreWordFromWAndHigh(c, "PP0", dest.name);
    default:
        if (wide) return MoveDword(c, "PP0", dest.name);
        return StoreWordFromWAndHighToDword(c, "PP0", dest.name);
    }
}

// The 12-bit library has no 32-bit reversal, and that core has no DWORD variables: only a constant
// above 65535 brings 32 bits, and only the 16 low bits of the result are kept. The bits turn in a
// loop in line, from PP2 to PP2HHH into PP0:PP0H.
void ReverseInLine12(Compiler& c, const opbytes::Operand& value, const opbytes::Operand& count, const opbytes::Operand& dest) {
    // The value must be a constant, as only its number is read and never a name.
    DeclareWorkPP2Dword(c);
    UseSystemVariable(c, "PP0");
    UseSystemVariable(c, "PP0H");
    LoadDwordConstant(c, Decimal(value.value), "PP2");
    // The result bytes start at zero because the loop shifts into them: with a count below 16, old
    // contents would otherwise remain above the reversed bits.
    EmitClrf(c, "PP0");
    EmitClrf(c, "PP0H");
    LoadCountToW(c, count);
    opbytes::EmitCountedLoop(c, true, [&] {
        // Each turn moves bit 0 of the value through the carry into bit 0 of the result. For 65542
        // (low bits 110) and count 3, PP0 goes 0, 1, 3. The carry is cleared first so that zeros
        // enter PP2HHH; a bit left over from PP0H would otherwise come back into the result after
        // 32 turns.
        EmitClrc(c);
        // From the highest byte down, so that the carry out of each byte enters the top of the
        // next lower one and the last carry is bit 0 of the whole value.
        for (const std::string_view b : {"PP2HHH", "PP2HH", "PP2H", "PP2"}) EmitRrfF(c, b);
        EmitRlfF(c, "PP0");
        EmitRlfF(c, "PP0H");
    });
    StoreResult(c, dest, false);
}

void EmitReverse(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const opbytes::Operand value = opbytes::ReadOperand(triple[0], s.left);
    const opbytes::Operand count = opbytes::ReadOperand(triple[1], s.right);
    const opbytes::Operand dest = opbytes::ReadOperand(triple[2], s.dest);
    // The one refused triple: a BIT value with a DWORD count and a DWORD result. Its neighbours
    // TDW and BDD go on to a routine. Leaving here means that no work byte is declared and no
    // routine requested.
    if (triple == "TDD") return ReportError(c, 1, "Unsupported REV operation");
    // Up to 32 bits of the value can reach a DWORD result, and the bits of a DWORD value above its
    // low word reach the low word of the result when the count is above 16.
    const bool wide = value.bytes == 4 || dest.letter == 'D';
    if (wide && c.device.core == Core::Bits12) return ReverseInLine12(c, value, count, dest);
    // A DWORD count alone does not make the step wide, since only its low byte is used: BDW runs
    // r@bs. A DWORD value does even for a BYTE result: with count 20, bit 19 of the value becomes
    // bit 0.
    if (wide) {
        DeclareLongReverseWork(c);
        LoadValue32(c, value);
        LoadCountToW(c, count);
        EmitCall(c, "r@bs32");
    } else {
        DeclareReverseWork(c);
        LoadValue16(c, value);
        // The count is loaded last because loading the value may itself go through W and would
        // destroy it.
        LoadCountToW(c, count);
        EmitCall(c, "r@bs");
    }
    // Both routines leave their result from PP0 up, so one store serves both; `wide` matters only
    // to a DWORD destination.
    StoreResult(c, dest, wide);
}

} // namespace

void DeclareReverseWork(Compiler& c) {
    for (const std::string_view name : {"PP0", "PP0H", "PP1", "PP1H"}) UseSystemVariable(c, name);
    if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP4");
    RequestRoutine(c, &LibraryRequests::NeedReverse);
}

// Value and result have separate bytes here, whereas r@bs takes its value in PP0:PP0H and returns
// the result there too.
void DeclareLongReverseWork(Compiler& c) {
    for (const std::string_view name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedReverse32);
}

// Every cell runs the one template.
HandlerRows IntegerReverseHandlers() {
    // The letters after GenRev_ stand for value, count and destination. The 125 rows are every mix
    // of B, C, T, W, D for the two operands with A, B, T, W, D for the destination, TDD included,
    // so its refusal comes from EmitReverse and not from a missing row.
    static constexpr HandlerRow kRows[] = {
        {"GenRev_BBA", EmitReverse}, {"GenRev_BBB", EmitReverse}, {"GenRev_BBT", EmitReverse}, {"GenRev_BBW", EmitReverse},
        {"GenRev_BCA", EmitReverse}, {"GenRev_BCB", EmitReverse}, {"GenRev_BCT", EmitReverse}, {"GenRev_BCW", EmitReverse},
        {"GenRev_BTA", EmitReverse}, {"GenRev_BTB", EmitReverse}, {"GenRev_BTT", EmitReverse}, {"GenRev_BTW", EmitReverse},
        {"GenRev_BWA", EmitReverse}, {"GenRev_BWB", EmitReverse}, {"GenRev_BWT", EmitReverse}, {"GenRev_BWW", EmitReverse},
        {"GenRev_CBA", EmitReverse}, {"GenRev_CBB", EmitReverse}, {"GenRev_CBT", EmitReverse}, {"GenRev_CBW", EmitReverse},
        {"GenRev_CCA", EmitReverse}, {"GenRev_CCB", EmitReverse}, {"GenRev_CCT", EmitReverse}, {"GenRev_CCW", EmitReverse},
        {"GenRev_CTA", EmitReverse}, {"GenRev_CTB", EmitReverse}, {"GenRev_CTT", EmitReverse}, {"GenRev_CTW", EmitReverse},
        {"GenRev_CWA", EmitReverse}, {"GenRev_CWB", EmitReverse}, {"GenRev_CWT", EmitReverse}, {"GenRev_CWW", EmitReverse},
        {"GenRev_TBA", EmitReverse}, {"GenRev_TBB", EmitReverse}, {"GenRev_TBT", EmitReverse}, {"GenRev_TBW", EmitReverse},
        {"GenRev_TCA", EmitReverse}, {"GenRev_TCB", EmitReverse}, {"GenRev_TCT", EmitReverse}, {"GenRev_TCW", EmitReverse},
        {"GenRev_TTA", EmitReverse}, {"GenRev_TTB", EmitReverse}, {"GenRev_TTT", EmitReverse}, {"GenRev_TTW", EmitReverse},
        {"GenRev_TWA", EmitReverse}, {"GenRev_TWB", EmitReverse}, {"GenRev_TWT", EmitReverse}, {"GenRev_TWW", EmitReverse},
        {"GenRev_WBA", EmitReverse}, {"GenRev_WBB", EmitReverse}, {"GenRev_WBT", EmitReverse}, {"GenRev_WBW", EmitReverse},
        {"GenRev_WCA", EmitReverse}, {"GenRev_WCB", EmitReverse}, {"GenRev_WCT", EmitReverse}, {"GenRev_WCW", EmitReverse},
        {"GenRev_WTA", EmitReverse}, {"GenRev_WTB", EmitReverse}, {"GenRev_WTT", EmitReverse}, {"GenRev_WTW", EmitReverse},
        {"GenRev_WWA", EmitReverse}, {"GenRev_WWB", EmitReverse}, {"GenRev_WWT", EmitReverse}, {"GenRev_WWW", EmitReverse},
        {"GenRev_BBD", EmitReverse}, {"GenRev_BCD", EmitReverse}, {"GenRev_BTD", EmitReverse}, {"GenRev_BWD", EmitReverse},
        {"GenRev_BDA", EmitReverse}, {"GenRev_BDB", EmitReverse}, {"GenRev_BDT", EmitReverse}, {"GenRev_BDW", EmitReverse},
        {"GenRev_BDD", EmitReverse}, {"GenRev_CBD", EmitReverse}, {"GenRev_CCD", EmitReverse}, {"GenRev_CTD", EmitReverse},
        {"GenRev_CWD", EmitReverse}, {"GenRev_CDA", EmitReverse}, {"GenRev_CDB", EmitReverse}, {"GenRev_CDT", EmitReverse},
        {"GenRev_CDW", EmitReverse}, {"GenRev_CDD", EmitReverse}, {"GenRev_TBD", EmitReverse}, {"GenRev_TCD", EmitReverse},
        {"GenRev_TTD", EmitReverse}, {"GenRev_TWD", EmitReverse}, {"GenRev_TDA", EmitReverse}, {"GenRev_TDB", EmitReverse},
        {"GenRev_TDT", EmitReverse}, {"GenRev_TDW", EmitReverse}, {"GenRev_TDD", EmitReverse}, {"GenRev_WBD", EmitReverse},
        {"GenRev_WCD", EmitReverse}, {"GenRev_WTD", EmitReverse}, {"GenRev_WWD", EmitReverse}, {"GenRev_WDA", EmitReverse},
        {"GenRev_WDB", EmitReverse}, {"GenRev_WDT", EmitReverse}, {"GenRev_WDW", EmitReverse}, {"GenRev_WDD", EmitReverse},
        {"GenRev_DBA", EmitReverse}, {"GenRev_DBB", EmitReverse}, {"GenRev_DBT", EmitReverse}, {"GenRev_DBW", EmitReverse},
        {"GenRev_DBD", EmitReverse}, {"GenRev_DCA", EmitReverse}, {"GenRev_DCB", EmitReverse}, {"GenRev_DCT", EmitReverse},
        {"GenRev_DCW", EmitReverse}, {"GenRev_DCD", EmitReverse}, {"GenRev_DTA", EmitReverse}, {"GenRev_DTB", EmitReverse},
        {"GenRev_DTT", EmitReverse}, {"GenRev_DTW", EmitReverse}, {"GenRev_DTD", EmitReverse}, {"GenRev_DWA", EmitReverse},
        {"GenRev_DWB", EmitReverse}, {"GenRev_DWT", EmitReverse}, {"GenRev_DWW", EmitReverse}, {"GenRev_DWD", EmitReverse},
        {"GenRev_DDA", EmitReverse}, {"GenRev_DDB", EmitReverse}, {"GenRev_DDT", EmitReverse}, {"GenRev_DDW", EmitReverse},
        {"GenRev_DDD", EmitReverse},
    };
    return kRows;
}
