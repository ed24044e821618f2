#include "commands/Bit_index.h"

#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Status_bits.h"
#include "frontend/Messages.h"
#include "symbols/SymbolState.h"
#include "symbols/System_variables.h"

namespace {

// One operand width: its bytes, low first, and how far back the loop's first rotation lies when
// the loop closes with a relative jump (in words on the 12- and 14-bit cores, bytes on the 16-bit).
struct Width {
    int bytes;
    std::string_view onePageBack;
    std::string_view core16Back;
};
constexpr Width kByte{1, "$ - 3", "$ - 6"};
constexpr Width kWord{2, "$ - 4", "$ - 8"};
constexpr Width kDword{4, "$ - 6", "$ - 12"};

constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};

std::string MaskByte(int k) { return "PP0" + std::string(kSuffixes[k]); }
std::string VarByte(std::string_view var, int k) { return std::string(var) + std::string(kSuffixes[k]); }

std::string_view Counter(const Compiler& c) { return c.device.core == Core::Bits18 ? "WREG" : "GEN"; }

// A loop label is needed where a relative jump could cross a page: 12- and 14-bit cores with
// several code pages. The empty text means the loop closes with a relative jump.
std::string TakeLoopLabel(Compiler& c, const LabelStem& stem) {
    if (c.device.core == Core::Bits18 || JumpPageCount(c) <= 1) return {};
    return NewLabel(c, stem);
}

void OpenLoop(Compiler& c, const std::string& label) {
    if (!label.empty()) EmitAsmLine(c, label);
}

void CloseLoop(Compiler& c, const std::string& label, const Width& w) {
    if (!label.empty()) return EmitDecfJumpIfNotZero(c, "GEN", label, kToF);
    EmitDecfsz(c, Counter(c), kToF);
    if (c.device.core == Core::Bits18) return EmitBra(c, w.core16Back);
    EmitGoto(c, w.onePageBack);
}

// The carry set before the loop enters bit 0 on the first rotation and climbs one place per turn,
// so index + 1 turns leave 1 << index. The carry is cleared after every turn: a bit that leaves the
// top is gone, so an index past the width leaves no bit, instead of coming round again at bit 0.
void GenBitMask(Compiler& c, const Width& w) {
    UseSystemVariable(c, "GEN");
    for (int k = 0; k < w.bytes; ++k) UseSystemVariable(c, MaskByte(k));
    const std::string label = TakeLoopLabel(c, kBitMaskLoopLabel);
    for (int k = 0; k < w.bytes; ++k) EmitClrf(c, MaskByte(k));
    EmitIncf(c, Counter(c), kToF);
    EmitSetc(c);
    OpenLoop(c, label);
    for (int k = 0; k < w.bytes; ++k) EmitRlf(c, MaskByte(k), kToF);
    EmitClrc(c);
    CloseLoop(c, label, w);
}

void SetBitByIndex(Compiler& c, std::string_view var, const Width& w) {
    GenBitMask(c, w);
    for (int k = w.bytes - 1; k >= 0; --k) {
        EmitMovfw(c, MaskByte(k));
        EmitIorwf(c, VarByte(var, k), kToF);
    }
}

void ClearBitByIndex(Compiler& c, std::string_view var, const Width& w) {
    GenBitMask(c, w);
    for (int k = w.bytes - 1; k >= 0; --k) {
        EmitMovfw(c, MaskByte(k));
        EmitXorlw(c, "255");
        EmitAndwf(c, VarByte(var, k), kToF);
    }
}

// Each turn shifts the whole value right by one into the carry, top byte first, and clears the top
// bit, where the carry came in; after index + 1 turns the carry holds bit index, and 0 for an index
// past the width. The first instruction of the turn stays the rotation, which selects the bank.
void GetBitByIndex(Compiler& c, uint8_t indexType, const Width& w) {
    const std::string label = TakeLoopLabel(c, kBitReadLoopLabel);
    if (indexType != TypeConstant) EmitIncf(c, Counter(c), kToF);
    OpenLoop(c, label);
    for (int k = w.bytes - 1; k >= 0; --k) EmitRrf(c, MaskByte(k), kToF);
    EmitBcf(c, MaskByte(w.bytes - 1), 7);
    CloseLoop(c, label, w);
    EmitMovlw(c, "1");
    EmitBtfssNoBank(c, "STATUS", kCarry);
    EmitClrw(c);
}

} // namespace

void GenBitMaskByte(Compiler& c) { GenBitMask(c, kByte); }
void GenBitMaskWord(Compiler& c) { GenBitMask(c, kWord); }
void GenBitMaskDword(Compiler& c) { GenBitMask(c, kDword); }

void SetBitByIndexByte(Compiler& c, std::string_view var) { SetBitByIndex(c, var, kByte); }
void SetBitByIndexWord(Compiler& c, std::string_view var) { SetBitByIndex(c, var, kWord); }
void SetBitByIndexDword(Compiler& c, std::string_view var) { SetBitByIndex(c, var, kDword); }

void ClearBitByIndexByte(Compiler& c, std::string_view var) { ClearBitByIndex(c, var, kByte); }
void ClearBitByIndexWord(Compiler& c, std::string_view var) { ClearBitByIndex(c, var, kWord); }
void ClearBitByIndexDword(Compiler& c, std::string_view var) { ClearBitByIndex(c, var, kDword); }

void GetBitByIndexByte(Compiler& c, uint8_t indexType) { GetBitByIndex(c, indexType, kByte); }
void GetBitByIndexWord(Compiler& c, uint8_t indexType) { GetBitByIndex(c, indexType, kWord); }
void GetBitByIndexDword(Compiler& c, uint8_t indexType) { GetBitByIndex(c, indexType, kDword); }
