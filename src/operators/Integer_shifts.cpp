#include "operators/Integer_shifts.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "operators/Operand_bytes.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

enum class Direction { Left, Right };

std::string_view RefusalText(Direction dir) { return dir == Direction::Left ? "SHIFT LEFT" : "SHIFT RIGHT"; }

// Shifting by 32 or more leaves no bit of a 32-bit value, as the run-time code does.
uint32_t FoldShift(Direction dir, uint32_t value, uint32_t count) {
    if (count >= 32) return 0;
    return dir == Direction::Left ? value << count : value >> count;
}

std::vector<std::string> WorkBytes(std::string_view stem, int bytes) {
    constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};
    std::vector<std::string> names;
    for (int k = 0; k < bytes; ++k) names.push_back(std::string(stem) + std::string(kSuffixes[k]));
    return names;
}

// The bits a shift of one byte by `places` keeps: 4 places 240 (<<) or 15 (>>), and so on.
std::string KeptBits(Direction dir, uint32_t places) {
    const uint32_t mask = dir == Direction::Left ? (0xFFu << places) & 0xFFu : 0xFFu >> places;
    return Decimal(mask);
}

// One place, zeros coming in: the bytes from the lowest up (left) or from the highest down (right).
void EmitOnePlace(Compiler& c, Direction dir, const std::vector<std::string>& bytes) {
    EmitClrc(c);
    if (dir == Direction::Left)
        for (const auto& b : bytes) EmitRlfF(c, b);
    else
        for (auto b = bytes.rbegin(); b != bytes.rend(); ++b) EmitRrfF(c, *b);
}

// Rotates the bytes `places` (1 to 7) in place. A single byte takes four places as a swap and a
// mask; a run of rotations longer than a counted loop becomes one.
void EmitPlaces(Compiler& c, Direction dir, const std::vector<std::string>& bytes, uint32_t places) {
    if (bytes.size() == 1 && places >= 4) {
        EmitSwapfF(c, bytes[0]);
        EmitMovlw(c, KeptBits(dir, 4));
        EmitAndwfF(c, bytes[0]);
        places -= 4;
    }
    const uint32_t inLine = places * static_cast<uint32_t>(bytes.size() + 1);
    if (places > 1 && inLine > 6 + bytes.size()) {
        EmitMovlw(c, Decimal(places));
        return opbytes::EmitCountedLoop(c, false, [&] { EmitOnePlace(c, dir, bytes); });
    }
    for (uint32_t k = 0; k < places; ++k) EmitOnePlace(c, dir, bytes);
}

// Work bytes from PP2 up, for the bytes of a shift by a constant that its destination lacks.
std::vector<std::string> DeclareWorkIfNeeded(Compiler& c, const opbytes::Operand& dest, int bytes) {
    const int own = dest.IsVariable() ? opbytes::ResultBytes(dest.letter) : 0;
    if (bytes <= own) return WorkBytes("PP2", bytes);
    if (bytes <= 2) DeclareWorkPP2Word(c);
    else DeclareWorkPP2Dword(c);
    return WorkBytes("PP2", bytes);
}

void ClearResult(Compiler& c, const opbytes::Operand& dest) {
    if (dest.letter == 'A') return EmitClrw(c);
    if (dest.letter == 'T') return EmitBcf(c, dest.name, dest.bit);
    for (int k = 0; k < opbytes::ResultBytes(dest.letter); ++k) EmitClrf(c, dest.Byte(k));
}

// The result's low bytes from `work`, the rest of the destination cleared.
void StoreFromWork(Compiler& c, const std::vector<std::string>& work, const opbytes::Operand& dest) {
    switch (dest.letter) {
    case 'A': return EmitMovfw(c, work[0]);
    case 'T': return MoveBitToBit(c, work[0], 0, dest.name, dest.bit);
    default:
        for (int k = 0; k < opbytes::ResultBytes(dest.letter); ++k) {
            if (k < static_cast<int>(work.size()))
                MoveByte(c, work[k], dest.Byte(k));
            else
                EmitClrf(c, dest.Byte(k));
        }
    }
}

// After l@sh and r@sh on the 14- and 16-bit cores W holds the result's low byte (PP0), PP0H its high
// byte.
void StoreFromWAndPP0(Compiler& c, const opbytes::Operand& dest) {
    switch (dest.letter) {
    case 'A': return;
    case 'B': return StoreWToByte(c, dest.name);
    case 'T': return StoreWToBit(c, dest.name, dest.bit);
    case 'W': return StoreWordFromWAndHigh(c, "PP0", dest.name);
    default: return StoreWordFromWAndHighToDword(c, "PP0", dest.name);
    }
}

// A BIT destination of a constant count is one bit of the value: bit 0 unshifted, or bit `count`
// shifted right.
void ShiftConstantIntoBit(Compiler& c, Direction dir, const opbytes::Operand& value, uint32_t count, const opbytes::Operand& dest) {
    const uint32_t bit = dir == Direction::Left ? 0 : count;
    const bool present = dir == Direction::Left ? count == 0 : count < 8u * static_cast<uint32_t>(value.bytes);
    if (!present) return EmitBcf(c, dest.name, dest.bit);
    MoveBitToBit(c, value.Byte(static_cast<int>(bit / 8)), static_cast<uint8_t>(bit % 8), dest.name, dest.bit);
}

void EmitRotate(Compiler& c, Direction dir, std::string_view reg, uint8_t dest) {
    if (dir == Direction::Left) return EmitRlf(c, reg, dest);
    EmitRrf(c, reg, dest);
}

Direction Opposite(Direction dir) { return dir == Direction::Left ? Direction::Right : Direction::Left; }

// A single byte by 1 to 7 places (the count below 8): the first step reads the source into W, so no
// copy goes before it. Four places are a swap and a mask; six and seven turn the other way through
// the carry (in the ring of carry and byte, three turns right are six left, two are seven) and a mask
// keeps the bits the shift leaves, whatever the carry held. A result in W is formed in PP2 when it
// needs a register.
void ShiftByteByConstant(Compiler& c, Direction dir, const std::string& source, uint32_t places, const opbytes::Operand& dest) {
    const bool intoW = dest.letter == 'A';
    if (places == 0) {
        if (!intoW && SameVariable(c, source, dest.name)) return;
        EmitMovfw(c, source);
        if (!intoW) StoreWToByte(c, dest.name);
        return;
    }
    const std::string target = intoW ? "PP2" : dest.name;
    if (intoW) UseSystemVariable(c, target);
    if (places >= 6) {
        EmitRotate(c, Opposite(dir), source, kToW);
        if (places == 6) EmitMovwf(c, target);
        for (uint32_t k = places; k < 8; ++k) EmitRotate(c, Opposite(dir), target, kToF);
        EmitMovlw(c, KeptBits(dir, places));
        EmitAndwfF(c, target);
        if (intoW) EmitMovfw(c, target);
        return;
    }
    if (places >= 4) {
        EmitSwapfW(c, source);
        EmitAndlw(c, KeptBits(dir, 4));
    } else {
        EmitClrc(c);
        EmitRotate(c, dir, source, kToW);
    }
    const uint32_t rest = places >= 4 ? places - 4 : places - 1;
    if (rest == 0 && intoW) return;
    EmitMovwf(c, target);
    for (uint32_t k = 0; k < rest; ++k) {
        EmitClrc(c);
        EmitRotate(c, dir, target, kToF);
    }
    if (intoW) EmitMovfw(c, target);
}

// One byte of >> by 8 k + 1: the first rotation only takes bit 0 of the byte above into the carry,
// which the second brings into bit 7.
void ShiftPairRightByOne(Compiler& c, const std::string& high, const std::string& low, const opbytes::Operand& dest) {
    EmitRrfW(c, high);
    EmitRrfW(c, low);
    if (dest.letter != 'A') StoreWToByte(c, dest.name);
}

// `width` bytes are formed: the result's width for <<, the value's for >>.
void ShiftByConstant(Compiler& c, Direction dir, const opbytes::Operand& value, uint32_t count, const opbytes::Operand& dest, int width) {
    if (dest.letter == 'T') return ShiftConstantIntoBit(c, dir, value, count, dest);
    if (count >= 8u * static_cast<uint32_t>(width)) return ClearResult(c, dest);
    const int resultBytes = opbytes::ResultBytes(dest.letter);
    if (width == 1) {
        ShiftByteByConstant(c, dir, value.Byte(0), count, dest);
        for (int k = 1; k < resultBytes; ++k) EmitClrf(c, dest.Byte(k));
        return;
    }
    const int skip = static_cast<int>(count / 8);
    if (dir == Direction::Right && resultBytes == 1 && count % 8 == 1 && skip + 1 < value.bytes)
        return ShiftPairRightByOne(c, value.Byte(skip + 1), value.Byte(skip), dest);
    // After the whole bytes have moved, a result byte of >> takes bits from itself and the byte above
    // it only, so no more bytes take part than the result's and one.
    const int used = dir == Direction::Left ? width : std::min(value.bytes - skip, resultBytes + 1);
    // The destination's own bytes where it has them, work bytes for the rest.
    const std::vector<std::string> work = DeclareWorkIfNeeded(c, dest, used);
    std::vector<std::string> target;
    for (int j = 0; j < used; ++j) target.push_back(dest.IsVariable() && j < resultBytes ? dest.Byte(j) : work[j]);
    // Whole bytes first, each target byte read before it is written over when the value is the
    // destination: upward moves go from the top, downward moves from the bottom.
    for (int n = 0; n < used; ++n) {
        const int j = dir == Direction::Left ? used - 1 - n : n;
        const int source = dir == Direction::Left ? j - skip : j + skip;
        if (source < 0 || source >= value.bytes) {
            EmitClrf(c, target[j]);
        } else if (!SameVariable(c, value.Byte(source), target[j])) {
            MoveByte(c, value.Byte(source), target[j]);
        }
    }
    // The bytes that hold bits of the value take part in the rotations.
    const int low = dir == Direction::Left ? skip : 0;
    EmitPlaces(c, dir, std::vector<std::string>(target.begin() + low, target.end()), count % 8);
    if (dest.letter == 'A') return EmitMovfw(c, target[0]);
    for (int k = used; k < resultBytes; ++k) EmitClrf(c, dest.Byte(k));
}

// W := the count. A WORD or DWORD count from 256 up becomes 255: its low byte alone would shift by
// what is left over 256, and 255 turns shift every bit out as any such count does.
void LoadCountToW(Compiler& c, const opbytes::Operand& count) {
    if (count.letter == 'T') return MoveBitToW(c, count.name, count.bit);
    if (count.bytes == 1) return EmitMovfw(c, count.name);
    EmitMovfw(c, count.Byte(1));
    for (int k = 2; k < count.bytes; ++k) EmitIorwfW(c, count.Byte(k));
    // Movlw keeps the zero flag the upper bytes left.
    EmitMovlw(c, "255");
    EmitSkpnz(c);
    EmitMovfw(c, count.name);
}

// The value into the work bytes of a routine (or of the in-line loop), cut or widened to them.
void LoadValue(Compiler& c, const opbytes::Operand& value, const std::vector<std::string>& work) {
    if (value.letter == 'C') {
        const uint32_t mask = work.size() == 2 ? 0xFFFFu : 0xFFFFFFFFu;
        if (work.size() == 2) return LoadWordConstant(c, Decimal(value.value & mask), work[0]);
        return LoadDwordConstant(c, Decimal(value.value), work[0]);
    }
    for (size_t k = 0; k < work.size(); ++k) {
        if (static_cast<int>(k) < value.bytes)
            MoveByte(c, value.Byte(static_cast<int>(k)), work[k]);
        else
            EmitClrf(c, work[k]);
    }
}

struct ShiftRoutine {
    std::string_view label;
    bool LibraryRequests::*flag;
};

ShiftRoutine RoutineOf(Direction dir, bool wide) {
    if (dir == Direction::Left) return wide ? ShiftRoutine{"ll@sll", &LibraryRequests::NeedLeftshift32} : ShiftRoutine{"l@sh", &LibraryRequests::NeedLeftshift};
    return wide ? ShiftRoutine{"ll@slr", &LibraryRequests::NeedRightshift32} : ShiftRoutine{"r@sh", &LibraryRequests::NeedRightshift};
}

// A variable count: the value in the work bytes of l@sh and r@sh (PP0, PP0H; the 12-bit routines
// also count in PP2) or of ll@sll and ll@slr (PP2 to PP2HHH, counting in PP4), the count in W as
// LoadCountToW gives it. The 12-bit library has no 32-bit shift: there a 32-bit value turns in a loop in line.
void ShiftByVariable(Compiler& c, Direction dir, const opbytes::Operand& value, const opbytes::Operand& count, const opbytes::Operand& dest, int width) {
    const bool wide = width > 2;
    std::vector<std::string> work;
    if (wide) {
        DeclareWorkPP2Dword(c);
        UseSystemVariable(c, "PP4");
        work = WorkBytes("PP2", 4);
    } else {
        UseSystemVariable(c, "PP0");
        UseSystemVariable(c, "PP0H");
        if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP2");
        work = WorkBytes("PP0", 2);
    }
    LoadValue(c, value, work);
    LoadCountToW(c, count);
    if (wide && c.device.core == Core::Bits12) {
        opbytes::EmitCountedLoop(c, true, [&] { EmitOnePlace(c, dir, work); });
    } else {
        const ShiftRoutine routine = RoutineOf(dir, wide);
        RequestRoutine(c, routine.flag);
        EmitCall(c, routine.label);
    }
    if (wide || c.device.core == Core::Bits12) return StoreFromWork(c, work, dest);
    StoreFromWAndPP0(c, dest);
}

// A constant count above 255 shifting into a DWORD is taken for a mistake, whatever the value's
// width and the direction: the 32-bit loops and routines count in one byte, and in a 32-bit step a
// count written negative (-6) reads as 4294967290, so B >> -6 and ~B >> -6 into a DWORD are refused
// alike. One from 32 up shifts every bit of a DWORD out.
bool CountAccepted(Compiler& c, std::string_view triple, uint32_t count) {
    if (triple[2] != 'D') return true;
    if (count > 255) {
        ReportError(c, 1, "Arithmetic overflow in expression");
        return false;
    }
    if (triple == "DCD" && count >= 32) ReportWarning(c, 1, "Possible Arithmetic overflow in expression");
    return true;
}

void EmitShift(Compiler& c, Direction dir, const BinaryStep& s, std::string_view triple) {
    const opbytes::Operand value = opbytes::ReadOperand(triple[0], s.left);
    const opbytes::Operand count = opbytes::ReadOperand(triple[1], s.right);
    const opbytes::Operand dest = opbytes::ReadOperand(triple[2], s.dest);
    const bool bitCountIntoDword = dir == Direction::Left && triple == "BTD";
    if ((value.letter == 'T' || count.letter == 'T') && !bitCountIntoDword) return ReportError(c, 9, RefusalText(dir));
    if (value.letter == 'C' && count.letter == 'C') return opbytes::LoadFoldedResult(c, dest, FoldShift(dir, value.value, count.value));
    // Bits move up only, so << needs no more of the value than the result holds; >> needs all of it.
    const int width = dir == Direction::Left ? opbytes::ResultBytes(dest.letter) : value.bytes;
    if (count.letter == 'C' && !CountAccepted(c, triple, count.value)) return;
    if (count.letter == 'C') return ShiftByConstant(c, dir, value, count.value, dest, width);
    ShiftByVariable(c, dir, value, count, dest, width);
}

void EmitShiftLeft(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitShift(c, Direction::Left, s, triple); }
void EmitShiftRight(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitShift(c, Direction::Right, s, triple); }

} // namespace

// Every cell runs the operator's template, which refuses the cells with a BIT operand itself.
HandlerRows IntegerShiftLeftHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenShl_BBA", EmitShiftLeft}, {"GenShl_BBB", EmitShiftLeft}, {"GenShl_BBT", EmitShiftLeft},
        {"GenShl_BBW", EmitShiftLeft}, {"GenShl_BCA", EmitShiftLeft}, {"GenShl_BCB", EmitShiftLeft},
        {"GenShl_BCT", EmitShiftLeft}, {"GenShl_BCW", EmitShiftLeft}, {"GenShl_BTA", EmitShiftLeft},
        {"GenShl_BTB", EmitShiftLeft}, {"GenShl_BTT", EmitShiftLeft}, {"GenShl_BTW", EmitShiftLeft},
        {"GenShl_BWA", EmitShiftLeft}, {"GenShl_BWB", EmitShiftLeft}, {"GenShl_BWT", EmitShiftLeft},
        {"GenShl_BWW", EmitShiftLeft}, {"GenShl_CBA", EmitShiftLeft}, {"GenShl_CBB", EmitShiftLeft},
        {"GenShl_CBT", EmitShiftLeft}, {"GenShl_CBW", EmitShiftLeft}, {"GenShl_CCA", EmitShiftLeft},
        {"GenShl_CCB", EmitShiftLeft}, {"GenShl_CCT", EmitShiftLeft}, {"GenShl_CCW", EmitShiftLeft},
        {"GenShl_CTA", EmitShiftLeft}, {"GenShl_CTB", EmitShiftLeft}, {"GenShl_CTT", EmitShiftLeft},
        {"GenShl_CTW", EmitShiftLeft}, {"GenShl_CWA", EmitShiftLeft}, {"GenShl_CWB", EmitShiftLeft},
        {"GenShl_CWT", EmitShiftLeft}, {"GenShl_CWW", EmitShiftLeft}, {"GenShl_TBA", EmitShiftLeft},
        {"GenShl_TBB", EmitShiftLeft}, {"GenShl_TBT", EmitShiftLeft}, {"GenShl_TBW", EmitShiftLeft},
        {"GenShl_TCA", EmitShiftLeft}, {"GenShl_TCB", EmitShiftLeft}, {"GenShl_TCT", EmitShiftLeft},
        {"GenShl_TCW", EmitShiftLeft}, {"GenShl_TTA", EmitShiftLeft}, {"GenShl_TTB", EmitShiftLeft},
        {"GenShl_TTT", EmitShiftLeft}, {"GenShl_TTW", EmitShiftLeft}, {"GenShl_TWA", EmitShiftLeft},
        {"GenShl_TWB", EmitShiftLeft}, {"GenShl_TWT", EmitShiftLeft}, {"GenShl_TWW", EmitShiftLeft},
        {"GenShl_WBA", EmitShiftLeft}, {"GenShl_WBB", EmitShiftLeft}, {"GenShl_WBT", EmitShiftLeft},
        {"GenShl_WBW", EmitShiftLeft}, {"GenShl_WCA", EmitShiftLeft}, {"GenShl_WCB", EmitShiftLeft},
        {"GenShl_WCT", EmitShiftLeft}, {"GenShl_WCW", EmitShiftLeft}, {"GenShl_WTA", EmitShiftLeft},
        {"GenShl_WTB", EmitShiftLeft}, {"GenShl_WTT", EmitShiftLeft}, {"GenShl_WTW", EmitShiftLeft},
        {"GenShl_WWA", EmitShiftLeft}, {"GenShl_WWB", EmitShiftLeft}, {"GenShl_WWT", EmitShiftLeft},
        {"GenShl_WWW", EmitShiftLeft}, {"GenShl_BBD", EmitShiftLeft}, {"GenShl_BCD", EmitShiftLeft},
        {"GenShl_BTD", EmitShiftLeft}, {"GenShl_BWD", EmitShiftLeft}, {"GenShl_BDA", EmitShiftLeft},
        {"GenShl_BDB", EmitShiftLeft}, {"GenShl_BDT", EmitShiftLeft}, {"GenShl_BDW", EmitShiftLeft},
        {"GenShl_BDD", EmitShiftLeft}, {"GenShl_CBD", EmitShiftLeft}, {"GenShl_CCD", EmitShiftLeft},
        {"GenShl_CTD", EmitShiftLeft}, {"GenShl_CWD", EmitShiftLeft}, {"GenShl_CDA", EmitShiftLeft},
        {"GenShl_CDB", EmitShiftLeft}, {"GenShl_CDT", EmitShiftLeft}, {"GenShl_CDW", EmitShiftLeft},
        {"GenShl_CDD", EmitShiftLeft}, {"GenShl_TBD", EmitShiftLeft}, {"GenShl_TCD", EmitShiftLeft},
        {"GenShl_TTD", EmitShiftLeft}, {"GenShl_TWD", EmitShiftLeft}, {"GenShl_TDA", EmitShiftLeft},
        {"GenShl_TDB", EmitShiftLeft}, {"GenShl_TDT", EmitShiftLeft}, {"GenShl_TDW", EmitShiftLeft},
        {"GenShl_TDD", EmitShiftLeft}, {"GenShl_WBD", EmitShiftLeft}, {"GenShl_WCD", EmitShiftLeft},
        {"GenShl_WTD", EmitShiftLeft}, {"GenShl_WWD", EmitShiftLeft}, {"GenShl_WDA", EmitShiftLeft},
        {"GenShl_WDB", EmitShiftLeft}, {"GenShl_WDT", EmitShiftLeft}, {"GenShl_WDW", EmitShiftLeft},
        {"GenShl_WDD", EmitShiftLeft}, {"GenShl_DBA", EmitShiftLeft}, {"GenShl_DBB", EmitShiftLeft},
        {"GenShl_DBT", EmitShiftLeft}, {"GenShl_DBW", EmitShiftLeft}, {"GenShl_DBD", EmitShiftLeft},
        {"GenShl_DCA", EmitShiftLeft}, {"GenShl_DCB", EmitShiftLeft}, {"GenShl_DCT", EmitShiftLeft},
        {"GenShl_DCW", EmitShiftLeft}, {"GenShl_DCD", EmitShiftLeft}, {"GenShl_DTA", EmitShiftLeft},
        {"GenShl_DTB", EmitShiftLeft}, {"GenShl_DTT", EmitShiftLeft}, {"GenShl_DTW", EmitShiftLeft},
        {"GenShl_DTD", EmitShiftLeft}, {"GenShl_DWA", EmitShiftLeft}, {"GenShl_DWB", EmitShiftLeft},
        {"GenShl_DWT", EmitShiftLeft}, {"GenShl_DWW", EmitShiftLeft}, {"GenShl_DWD", EmitShiftLeft},
        {"GenShl_DDA", EmitShiftLeft}, {"GenShl_DDB", EmitShiftLeft}, {"GenShl_DDT", EmitShiftLeft},
        {"GenShl_DDW", EmitShiftLeft}, {"GenShl_DDD", EmitShiftLeft},
    };
    return kRows;
}

HandlerRows IntegerShiftRightHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenShr_BBA", EmitShiftRight}, {"GenShr_BBB", EmitShiftRight}, {"GenShr_BBT", EmitShiftRight},
        {"GenShr_BBW", EmitShiftRight}, {"GenShr_BCA", EmitShiftRight}, {"GenShr_BCB", EmitShiftRight},
        {"GenShr_BCT", EmitShiftRight}, {"GenShr_BCW", EmitShiftRight}, {"GenShr_BTA", EmitShiftRight},
        {"GenShr_BTB", EmitShiftRight}, {"GenShr_BTT", EmitShiftRight}, {"GenShr_BTW", EmitShiftRight},
        {"GenShr_BWA", EmitShiftRight}, {"GenShr_BWB", EmitShiftRight}, {"GenShr_BWT", EmitShiftRight},
        {"GenShr_BWW", EmitShiftRight}, {"GenShr_CBA", EmitShiftRight}, {"GenShr_CBB", EmitShiftRight},
        {"GenShr_CBT", EmitShiftRight}, {"GenShr_CBW", EmitShiftRight}, {"GenShr_CCA", EmitShiftRight},
        {"GenShr_CCB", EmitShiftRight}, {"GenShr_CCT", EmitShiftRight}, {"GenShr_CCW", EmitShiftRight},
        {"GenShr_CTA", EmitShiftRight}, {"GenShr_CTB", EmitShiftRight}, {"GenShr_CTT", EmitShiftRight},
        {"GenShr_CTW", EmitShiftRight}, {"GenShr_CWA", EmitShiftRight}, {"GenShr_CWB", EmitShiftRight},
        {"GenShr_CWT", EmitShiftRight}, {"GenShr_CWW", EmitShiftRight}, {"GenShr_TBA", EmitShiftRight},
        {"GenShr_TBB", EmitShiftRight}, {"GenShr_TBT", EmitShiftRight}, {"GenShr_TBW", EmitShiftRight},
        {"GenShr_TCA", EmitShiftRight}, {"GenShr_TCB", EmitShiftRight}, {"GenShr_TCT", EmitShiftRight},
        {"GenShr_TCW", EmitShiftRight}, {"GenShr_TTA", EmitShiftRight}, {"GenShr_TTB", EmitShiftRight},
        {"GenShr_TTT", EmitShiftRight}, {"GenShr_TTW", EmitShiftRight}, {"GenShr_TWA", EmitShiftRight},
        {"GenShr_TWB", EmitShiftRight}, {"GenShr_TWT", EmitShiftRight}, {"GenShr_TWW", EmitShiftRight},
        {"GenShr_WBA", EmitShiftRight}, {"GenShr_WBB", EmitShiftRight}, {"GenShr_WBT", EmitShiftRight},
        {"GenShr_WBW", EmitShiftRight}, {"GenShr_WCA", EmitShiftRight}, {"GenShr_WCB", EmitShiftRight},
        {"GenShr_WCT", EmitShiftRight}, {"GenShr_WCW", EmitShiftRight}, {"GenShr_WTA", EmitShiftRight},
        {"GenShr_WTB", EmitShiftRight}, {"GenShr_WTT", EmitShiftRight}, {"GenShr_WTW", EmitShiftRight},
        {"GenShr_WWA", EmitShiftRight}, {"GenShr_WWB", EmitShiftRight}, {"GenShr_WWT", EmitShiftRight},
        {"GenShr_WWW", EmitShiftRight}, {"GenShr_BBD", EmitShiftRight}, {"GenShr_BCD", EmitShiftRight},
        {"GenShr_BTD", EmitShiftRight}, {"GenShr_BWD", EmitShiftRight}, {"GenShr_BDA", EmitShiftRight},
        {"GenShr_BDB", EmitShiftRight}, {"GenShr_BDT", EmitShiftRight}, {"GenShr_BDW", EmitShiftRight},
        {"GenShr_BDD", EmitShiftRight}, {"GenShr_CBD", EmitShiftRight}, {"GenShr_CCD", EmitShiftRight},
        {"GenShr_CTD", EmitShiftRight}, {"GenShr_CWD", EmitShiftRight}, {"GenShr_CDA", EmitShiftRight},
        {"GenShr_CDB", EmitShiftRight}, {"GenShr_CDT", EmitShiftRight}, {"GenShr_CDW", EmitShiftRight},
        {"GenShr_CDD", EmitShiftRight}, {"GenShr_TBD", EmitShiftRight}, {"GenShr_TCD", EmitShiftRight},
        {"GenShr_TTD", EmitShiftRight}, {"GenShr_TWD", EmitShiftRight}, {"GenShr_TDA", EmitShiftRight},
        {"GenShr_TDB", EmitShiftRight}, {"GenShr_TDT", EmitShiftRight}, {"GenShr_TDW", EmitShiftRight},
        {"GenShr_TDD", EmitShiftRight}, {"GenShr_WBD", EmitShiftRight}, {"GenShr_WCD", EmitShiftRight},
        {"GenShr_WTD", EmitShiftRight}, {"GenShr_WWD", EmitShiftRight}, {"GenShr_WDA", EmitShiftRight},
        {"GenShr_WDB", EmitShiftRight}, {"GenShr_WDT", EmitShiftRight}, {"GenShr_WDW", EmitShiftRight},
        {"GenShr_WDD", EmitShiftRight}, {"GenShr_DBA", EmitShiftRight}, {"GenShr_DBB", EmitShiftRight},
        {"GenShr_DBT", EmitShiftRight}, {"GenShr_DBW", EmitShiftRight}, {"GenShr_DBD", EmitShiftRight},
        {"GenShr_DCA", EmitShiftRight}, {"GenShr_DCB", EmitShiftRight}, {"GenShr_DCT", EmitShiftRight},
        {"GenShr_DCW", EmitShiftRight}, {"GenShr_DCD", EmitShiftRight}, {"GenShr_DTA", EmitShiftRight},
        {"GenShr_DTB", EmitShiftRight}, {"GenShr_DTT", EmitShiftRight}, {"GenShr_DTW", EmitShiftRight},
        {"GenShr_DTD", EmitShiftRight}, {"GenShr_DWA", EmitShiftRight}, {"GenShr_DWB", EmitShiftRight},
        {"GenShr_DWT", EmitShiftRight}, {"GenShr_DWW", EmitShiftRight}, {"GenShr_DWD", EmitShiftRight},
        {"GenShr_DDA", EmitShiftRight}, {"GenShr_DDB", EmitShiftRight}, {"GenShr_DDT", EmitShiftRight},
        {"GenShr_DDW", EmitShiftRight}, {"GenShr_DDD", EmitShiftRight},
    };
    return kRows;
}
