// The NEXT code of a FOR loop: one emitter per direction, loop-variable width and step kind. Every
// emitter adds (or subtracts) the step and jumps back to the loop top only when the variable did
// not leave its range: up-counting loops go back while nothing carried out of the top byte,
// down-counting loops while nothing borrowed (carry set). Falling through reaches the exit label.
#include <string>
#include <string_view>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "statements/For_next.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"

namespace {

bool OneCodePage(const Compiler& c) { return JumpPageCount(c) <= 1; }

std::string High(std::string_view name) { return std::string(name) + "H"; }
std::string Top(std::string_view name) { return std::string(name) + "HHH"; }

// The jumps back to the loop top, paged and arriving in the bank the code there assumes.
void BackIfCarry(Compiler& c, std::string_view top) { EmitBitTestJump(c, 1, "STATUS", kCarry, top); }
void BackIfNoCarry(Compiler& c, std::string_view top) { EmitBitTestJump(c, 0, "STATUS", kCarry, top); }
void BackIfNotZero(Compiler& c, std::string_view top) { EmitBitTestJump(c, 0, "STATUS", kZero, top); }

// A jump to one of the emitter's own labels a few words further on: a conditional branch on the
// 16-bit core, a bit-test jump elsewhere. The label keeps the bank its ways in agree on, so the
// code there (and the exit label after it) sees the bank it assumes whichever way it was reached.
void ForwardIf(Compiler& c, uint8_t whenSet, uint8_t flag, std::string_view label) {
    if (c.device.core != Core::Bits18) return EmitBitTestJump(c, whenSet, "STATUS", flag, label);
    if (flag == kCarry) return whenSet ? EmitBc(c, label) : EmitBnc(c, label);
    whenSet ? EmitBz(c, label) : EmitBnz(c, label);
}

void PlaceInternalLabel(Compiler& c, std::string_view label) { PostLabel(c, label); }

// A plain Goto back to the top neither pages nor selects a bank: it serves on a one-page device
// when the bank here is the one the code at the top assumes.
bool PlainGotoBack(Compiler& c, std::string_view top) {
    return OneCodePage(c) && JumpMayArriveIn(c, top, c.out.CurrentRamBank);
}

// reg := reg + 1 and back to the top unless it wrapped to 0. The skip-and-Goto form is shorter
// where a plain Goto serves.
void IncrementAndLoop(Compiler& c, std::string_view reg, std::string_view top) {
    SelectRamBank(c, RegForSelection(c, reg));
    if (PlainGotoBack(c, top)) {
        EmitIncfszF(c, reg);
        return EmitGoto(c, top);
    }
    EmitIncfF(c, reg);
    BackIfNotZero(c, top);
}

// The constant step's value; the loop's direction is not part of it.
uint32_t StepValue(Compiler& c, std::string_view step) { return ParseNumericLiteral(c, step); }

// ---- BYTE loop variable ----

void EmitNextUp_BB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    EmitMovfw(c, s);
    EmitAddwfF(c, x);
    BackIfNoCarry(c, top);
}

// A step above 255 always leaves a BYTE's range: no code, the body runs once.
void EmitNextUp_BC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const uint32_t v = StepValue(c, s);
    if (v > 0xFF) return;
    if (v == 1) return IncrementAndLoop(c, x, top);
    EmitMovlw(c, std::to_string(v));
    EmitAddwfF(c, x);
    BackIfNoCarry(c, top);
}

// A step whose high byte is not 0 leaves the range after the low byte is added.
void EmitNextUp_BW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string out = NewLabel(c, kNextStepLabel);
    EmitMovfw(c, s);
    EmitAddwfF(c, x);
    EmitMovfw(c, High(s));
    ForwardIf(c, 0, kZero, out);
    BackIfNoCarry(c, top);
    PlaceInternalLabel(c, out);
}

void EmitNextDown_BB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    EmitMovfw(c, s);
    EmitSubwfF(c, x);
    BackIfCarry(c, top);
}

void EmitNextDown_BC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const uint32_t v = StepValue(c, s);
    if (v > 0xFF) return;
    LoadWConstant(c, std::to_string(v));
    EmitSubwfF(c, x);
    BackIfCarry(c, top);
}

void EmitNextDown_BW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string out = NewLabel(c, kNextStepLabel);
    EmitMovfw(c, s);
    EmitSubwfF(c, x);
    EmitMovfw(c, High(s));
    ForwardIf(c, 0, kZero, out);
    BackIfCarry(c, top);
    PlaceInternalLabel(c, out);
}

// ---- WORD loop variable ----
// The low bytes are combined first; a carry (borrow) out of them is folded into the step's high
// byte before the high bytes are combined, and when that fold itself wraps (a high step byte of
// 255) the sum has left the 16-bit range: the loop ends.

void EmitNextUp_WB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    EmitMovfw(c, s);
    EmitAddwfF(c, x);
    BackIfNoCarry(c, top);
    EmitIncfF(c, High(x));
    BackIfNotZero(c, top);
}

// The 12-bit core has no Addlw: the fold is Incf, which sets the zero flag when it wraps.
void EmitNextUp_WW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string out = NewLabel(c, kNextStepLabel);
    EmitMovfw(c, s);
    EmitAddwfF(c, x);
    EmitMovfw(c, High(s));
    if (c.device.core == Core::Bits12) {
        const std::string addHigh = NewLabel(c, kNextStepLabel);
        ForwardIf(c, 0, kCarry, addHigh);
        EmitIncfW(c, High(s));
        ForwardIf(c, 1, kZero, out);
        PlaceInternalLabel(c, addHigh);
    } else {
        EmitSkpnc(c);
        EmitAddlw(c, "1");
        ForwardIf(c, 1, kCarry, out);
    }
    EmitAddwfF(c, High(x));
    BackIfNoCarry(c, top);
    PlaceInternalLabel(c, out);
}

// A constant step above 255 on the 12-bit core: the fold is done while compiling, by loading the
// high byte plus one when the low bytes carried.
void EmitNextUpWideConstant12(Compiler& c, const std::string& x, uint32_t v, const std::string& top,
                              const std::string& out) {
    const uint32_t hi = v >> 8;
    EmitMovlw(c, std::to_string(v & 0xFF));
    EmitAddwfF(c, x);
    if (hi == 0xFF) {
        ForwardIf(c, 1, kCarry, out);
        EmitMovlw(c, std::to_string(hi));
    } else {
        EmitMovlw(c, std::to_string(hi));
        EmitSkpnc(c);
        EmitMovlw(c, std::to_string(hi + 1));
    }
    EmitAddwfF(c, High(x));
    BackIfNoCarry(c, top);
    PlaceInternalLabel(c, out);
}

// A step above 65535 always leaves a WORD's range: no code, the body runs once.
void EmitNextUp_WC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string out = NewLabel(c, kNextStepLabel);
    const uint32_t v = StepValue(c, s);
    if (v > 0xFFFF) return;
    if (v == 1) {
        EmitIncfF(c, x);
        SelectRamBank(c, RegForSelection(c, High(x)));
        EmitSkpnz(c);
        if (PlainGotoBack(c, top)) {
            EmitIncfszF(c, High(x));
            return EmitGoto(c, top);
        }
        EmitIncfF(c, High(x));
        return BackIfNotZero(c, top);
    }
    if (v <= 0xFF) {
        LoadWConstant(c, std::to_string(v));
        EmitAddwfF(c, x);
        BackIfNoCarry(c, top);
        return IncrementAndLoop(c, High(x), top);
    }
    if (c.device.core == Core::Bits12) return EmitNextUpWideConstant12(c, x, v, top, out);
    SelectRamBank(c, RegForSelection(c, High(x)));
    EmitMovlw(c, std::to_string(v & 0xFF));
    EmitAddwfF(c, x);
    EmitMovlw(c, std::to_string(v >> 8));
    EmitSkpnc(c);
    EmitAddlw(c, "1");
    ForwardIf(c, 1, kCarry, out);
    EmitAddwfF(c, High(x));
    BackIfNoCarry(c, top);
    PlaceInternalLabel(c, out);
}

void EmitNextDown_WB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    EmitMovfw(c, s);
    EmitSubwfF(c, x);
    EmitMovlw(c, "1");
    EmitSkpc(c);
    EmitSubwfF(c, High(x));
    BackIfCarry(c, top);
}

// The borrow of the low bytes folded into W := sH + 1 (Addlw, or Incf on the 12-bit core, which
// reports its wrap in the zero flag instead of the carry); a wrap is a borrow of 256: the end.
void EmitNextDown_WW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string noBorrow = NewLabel(c, kNextStepLabel);
    const std::string out = NewLabel(c, kNextStepLabel);
    EmitMovfw(c, s);
    EmitSubwfF(c, x);
    EmitMovfw(c, High(s));
    ForwardIf(c, 1, kCarry, noBorrow);
    if (c.device.core == Core::Bits12) {
        EmitIncfW(c, High(s));
        ForwardIf(c, 1, kZero, out);
    } else {
        EmitAddlw(c, "1");
        ForwardIf(c, 1, kCarry, out);
    }
    PlaceInternalLabel(c, noBorrow);
    EmitSubwfF(c, High(x));
    BackIfCarry(c, top);
    PlaceInternalLabel(c, out);
}

void EmitNextDownWideConstant12(Compiler& c, const std::string& x, uint32_t v, const std::string& top,
                                const std::string& out) {
    const uint32_t hi = v >> 8;
    EmitMovlw(c, std::to_string(v & 0xFF));
    EmitSubwfF(c, x);
    EmitMovlw(c, std::to_string(hi));
    if (hi == 0xFF) {
        ForwardIf(c, 0, kCarry, out);
    } else {
        EmitSkpc(c);
        EmitMovlw(c, std::to_string(hi + 1));
    }
    EmitSubwfF(c, High(x));
    BackIfCarry(c, top);
    PlaceInternalLabel(c, out);
}

void EmitNextDown_WC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    const std::string noBorrow = NewLabel(c, kNextStepLabel);
    const std::string out = NewLabel(c, kNextStepLabel);
    const uint32_t v = StepValue(c, s);
    if (v > 0xFFFF) return;
    if (v == 1) {
        EmitMovlw(c, "1");
        EmitSubwfF(c, x);
        ForwardIf(c, 1, kCarry, noBorrow);
        EmitSubwfF(c, High(x));
        PlaceInternalLabel(c, noBorrow);
        return BackIfCarry(c, top);
    }
    if (c.device.core == Core::Bits12) return EmitNextDownWideConstant12(c, x, v, top, out);
    EmitMovlw(c, std::to_string(v & 0xFF));
    EmitSubwfF(c, x);
    EmitMovlw(c, std::to_string(v >> 8));
    ForwardIf(c, 1, kCarry, noBorrow);
    EmitAddlw(c, "1");
    ForwardIf(c, 1, kCarry, out);
    PlaceInternalLabel(c, noBorrow);
    EmitSubwfF(c, High(x));
    BackIfCarry(c, top);
    PlaceInternalLabel(c, out);
}

using NextEmitter = void (*)(Compiler&, const std::string&, const std::string&, const std::string&);

// ---- DWORD step on a BYTE or WORD loop variable ----
// A step with a bit set above its low word carries the variable out of its range whatever the
// variable holds: the loop ends without adding it. Only a step that fits a WORD reaches the
// emitter of the WORD step.
void WithWordStep(Compiler& c, const std::string& x, const std::string& s, const std::string& top, NextEmitter wordStep) {
    const std::string out = NewLabel(c, kNextStepLabel);
    EmitMovfw(c, s + "HH");
    EmitIorwfW(c, Top(s));
    ForwardIf(c, 0, kZero, out);
    wordStep(c, x, s, top);
    PlaceInternalLabel(c, out);
}

void EmitNextUp_BD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    WithWordStep(c, x, s, top, EmitNextUp_BW);
}
void EmitNextUp_WD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    WithWordStep(c, x, s, top, EmitNextUp_WW);
}
void EmitNextDown_BD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    WithWordStep(c, x, s, top, EmitNextDown_BW);
}
void EmitNextDown_WD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    WithWordStep(c, x, s, top, EmitNextDown_WW);
}

// ---- DWORD loop variable ----
// A DWORD counts signed. With its sign bit flipped the signed order becomes the unsigned one, so the
// carry of the biased sum (the adders leave it exact) is the signed overflow of the true one; the
// bias is taken off again before the test, by Xorwf, which leaves the carry alone.

void FlipSignBit(Compiler& c, const std::string& x) {
    EmitMovlw(c, "128");
    EmitXorwfF(c, Top(x));
}

void StepDword(Compiler& c, BinaryHandler generator, const std::string& x, const std::string& s, uint8_t stepType) {
    FlipSignBit(c, x);
    generator(c, BinaryStep{{x, 0, TypeDword}, {s, 0, stepType}, {x, 0, TypeDword}});
    FlipSignBit(c, x);
}

void EmitNextUp_DB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenAdd_DBD, x, s, TypeByte);
    BackIfNoCarry(c, top);
}
void EmitNextUp_DC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenAdd_DCD, x, s, TypeConstant);
    BackIfNoCarry(c, top);
}
void EmitNextUp_DW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenAdd_DWD, x, s, TypeWord);
    BackIfNoCarry(c, top);
}
void EmitNextUp_DD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenAdd_DDD, x, s, TypeDword);
    BackIfNoCarry(c, top);
}
void EmitNextDown_DB(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenSub_DBD, x, s, TypeByte);
    BackIfCarry(c, top);
}
void EmitNextDown_DC(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenSub_DCD, x, s, TypeConstant);
    BackIfCarry(c, top);
}
void EmitNextDown_DW(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenSub_DWD, x, s, TypeWord);
    BackIfCarry(c, top);
}
void EmitNextDown_DD(Compiler& c, const std::string& x, const std::string& s, const std::string& top) {
    StepDword(c, GenSub_DDD, x, s, TypeDword);
    BackIfCarry(c, top);
}


struct NextRow {
    StepDirection direction;
    char loop; // B, W, D
    char step; // B, W, D, C
    NextEmitter emit;
};

constexpr NextRow kNextEmitters[] = {
    {StepDirection::Up, 'B', 'B', EmitNextUp_BB},     {StepDirection::Up, 'B', 'C', EmitNextUp_BC},
    {StepDirection::Up, 'B', 'W', EmitNextUp_BW},     {StepDirection::Up, 'B', 'D', EmitNextUp_BD},
    {StepDirection::Up, 'W', 'B', EmitNextUp_WB},     {StepDirection::Up, 'W', 'C', EmitNextUp_WC},
    {StepDirection::Up, 'W', 'W', EmitNextUp_WW},     {StepDirection::Up, 'W', 'D', EmitNextUp_WD},
    {StepDirection::Down, 'B', 'B', EmitNextDown_BB}, {StepDirection::Down, 'B', 'C', EmitNextDown_BC},
    {StepDirection::Down, 'B', 'W', EmitNextDown_BW}, {StepDirection::Down, 'B', 'D', EmitNextDown_BD},
    {StepDirection::Down, 'W', 'B', EmitNextDown_WB}, {StepDirection::Down, 'W', 'C', EmitNextDown_WC},
    {StepDirection::Down, 'W', 'W', EmitNextDown_WW}, {StepDirection::Down, 'W', 'D', EmitNextDown_WD},
    {StepDirection::Up, 'D', 'B', EmitNextUp_DB},     {StepDirection::Up, 'D', 'C', EmitNextUp_DC},
    {StepDirection::Up, 'D', 'W', EmitNextUp_DW},     {StepDirection::Up, 'D', 'D', EmitNextUp_DD},
    {StepDirection::Down, 'D', 'B', EmitNextDown_DB}, {StepDirection::Down, 'D', 'C', EmitNextDown_DC},
    {StepDirection::Down, 'D', 'W', EmitNextDown_DW}, {StepDirection::Down, 'D', 'D', EmitNextDown_DD},
};

char KindLetter(uint8_t kind) {
    switch (kind) {
    case TypeByte: return 'B';
    case TypeWord: return 'W';
    case TypeDword: return 'D';
    case TypeConstant: return 'C';
    default: return '\0';
    }
}

// NEXT may name a variable: an undefined one is reported, and so is one that is not the variable of
// the loop it closes (loopVar, empty where the FOR was refused): NEXT closes the innermost open FOR,
// so crossed names (NEXT I inside FOR J) would run another program than the one written.
void ReadNextVariable(Compiler& c, std::string_view loopVar) {
    const uint32_t from = c.cur.LinePos;
    std::string name = ReadDottedWord(c);
    if (name.empty()) {
        c.cur.LinePos = from;
        return;
    }
    const std::string written = name;
    const std::optional<Operand> named = LookupVariable(c, 1, name);
    if (named && !loopVar.empty() && named->asmName != loopVar)
        ReportError(c, 1, "NEXT " + written + " does not close the FOR of " + ShownName(std::string(loopVar)));
}

// The operand of NEXT: a macro is refused (false), a variable is read as above.
bool ReadNamedNext(Compiler& c, std::string_view loopVar) {
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) return ReportError(c, 34, word), false;
    ReadNextVariable(c, loopVar);
    return true;
}

} // namespace

bool ReadNextOperand(Compiler& c) { return ReadNamedNext(c, {}); }

void EmitNextStep(Compiler& c, const std::string& step, uint8_t stepKind, StepDirection direction,
                  const std::string& loopVar, uint8_t loopKind, const std::string& exitLabel, const std::string& topLabel) {
    EmitSourceLineMarker(c);
    if (!ReadNamedNext(c, loopVar)) return;
    const char loop = KindLetter(loopKind);
    const char stepLetter = KindLetter(stepKind);
    for (const NextRow& row : kNextEmitters)
        if (row.direction == direction && row.loop == loop && row.step == stepLetter) row.emit(c, loopVar, step, topLabel);
    PostLabel(c, exitLabel);
}
