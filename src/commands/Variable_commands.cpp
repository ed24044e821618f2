#include "commands/Variable_commands.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"

namespace {

// The value SET or CLEAR writes, by the kind of variable.
struct FillValues {
    std::string_view byte, word, dword, floating, bit;
};
constexpr FillValues kSetValues{"255", "65535", "2147483647", "2147483647", "1"};
constexpr FillValues kClearValues{"0", "0", "0", "0", "0"};

// An array element takes the value as a constant: the element stores use PP0 and PP0H themselves,
// so a value staged there would be overwritten before it is stored.
void Fill(Compiler& c, const FillValues& v, const std::string& word) {
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine || RefuseNonStorageTarget(c, operand, word)) return;
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByteArray: return StoreByteArrayElement(c, operand, TypeConstant, v.byte, 0);
    case TypeWordArray: return StoreWordArrayElement(c, operand, TypeConstant, v.word, 0);
    case TypeWord: return LoadWordConstant(c, v.word, name);
    case TypeDword: return LoadDwordConstant(c, v.dword, name);
    case TypeFloat: return LoadFloatConstant(c, v.floating, name);
    case TypeByte: return LoadByteConstant(c, v.byte, name);
    case TypeBit: return LoadBitConstant(c, v.bit, name, static_cast<uint8_t>(operand.bit));
    }
}

// FSR0 walks down from the last RAM address; the final Clrf takes address 0.
void ClearRam16(Compiler& c) {
    EmitLfsr(c, "0", std::to_string(c.device.RamEnd));
    EmitClrf(c, "POSTDEC0");
    EmitMovfw(c, "FSR0L");
    EmitIorwfW(c, "FSR0H");
    EmitBnz(c, "$ - 6");
    EmitClrf(c, "INDF0");
}

// W holds the first general-purpose address of each bank: 16, 48, 80, 112. Where bank 0 starts
// below 16 and the program's variables begin there, cl@r0 clears from the first of them; the port
// and OPTION shadows below it keep their values, since they must go on matching the registers that
// only TRIS and OPTION can write.
void ClearRam12(Compiler& c) {
    RequestRoutine(c, &LibraryRequests::NeedClR);
    static constexpr std::string_view kBankStarts[] = {"16", "48", "80", "112"};
    const uint32_t lowest = LowestProgramVariableAddress(c);
    const bool lowBytes = lowest != 0 && lowest < 16;
    for (uint32_t bank = 0; bank < 4 && (bank == 0 || bank < c.device.RamBankCount); ++bank) {
        if (bank == 0 && lowBytes) {
            RequestRoutine(c, &LibraryRequests::NeedClRLow);
            EmitMovlw(c, std::to_string(lowest));
            EmitCall(c, "cl@r0");
            continue;
        }
        EmitMovlw(c, kBankStarts[bank]);
        EmitCall(c, "cl@r");
    }
}

// FSR holds each bank's first address and W its byte count; banks 2 and 3 need the indirect bank
// bit, which cl@rh sets.
void ClearRam14(Compiler& c) {
    RequestRoutine(c, &LibraryRequests::NeedClR);
    for (uint32_t bank = 0; bank < 4 && (bank == 0 || bank < c.device.RamBankCount); ++bank) {
        const auto& range = c.device.BankRamRanges[bank];
        EmitMovlw(c, std::to_string(range.start & 255));
        EmitMovwf(c, "FSR");
        EmitMovlw(c, std::to_string(range.end - range.start + 1));
        EmitCall(c, bank < 2 ? "cl@r" : "cl@rh");
    }
}

void ClearRam(Compiler& c) {
    if (c.device.core == Core::Bits18) return ClearRam16(c);
    if (c.device.core == Core::Bits12) return ClearRam12(c);
    ClearRam14(c);
}

void CompileFill(Compiler& c, const FillValues& v, bool clear) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        if (clear) return ClearRam(c);
        return ReportErrorCode(c, 15);
    }
    Fill(c, v, word);
    CheckStatementEnd(c);
}

// ---- SWAP ----------------------------------------------------------------------------------------

struct SwapOperand {
    std::string name;
    uint8_t bit = 0;
    uint32_t kind = 0;
};

// x <-> y through W: W := y - x, x += W (= y), y -= W (= x), all modulo 256.
void Exchange(Compiler& c, std::string_view x, std::string_view y) {
    MoveByteToW(c, x);
    EmitSubwfW(c, y);
    EmitAddwfF(c, x);
    EmitSubwfF(c, y);
}

std::string Byte(std::string_view name, std::string_view suffix) { return std::string(name) + std::string(suffix); }

void ClearBytes(Compiler& c, std::string_view name, std::initializer_list<std::string_view> suffixes) {
    for (const std::string_view suffix : suffixes) EmitClrf(c, Byte(name, suffix));
}

void EmitSwapByteByte(Compiler& c, std::string_view a, std::string_view b) { Exchange(c, a, b); }

void EmitSwapByteWord(Compiler& c, std::string_view a, std::string_view w) {
    Exchange(c, a, w);
    ClearBytes(c, w, {"H"});
}

void EmitSwapByteDword(Compiler& c, std::string_view a, std::string_view d) {
    Exchange(c, a, d);
    ClearBytes(c, d, {"H", "HH", "HHH"});
}

void EmitSwapWordWord(Compiler& c, std::string_view w1, std::string_view w2) {
    Exchange(c, w1, w2);
    Exchange(c, SwapHighByteName(w1), SwapHighByteName(w2));
}

void EmitSwapWordDword(Compiler& c, std::string_view w, std::string_view d) {
    Exchange(c, w, d);
    Exchange(c, SwapHighByteName(d), SwapHighByteName(w));
    ClearBytes(c, d, {"HH", "HHH"});
}

void EmitSwapDwordDword(Compiler& c, std::string_view d1, std::string_view d2) {
    for (const std::string_view suffix : {"", "H", "HH", "HHH"}) Exchange(c, Byte(d1, suffix), Byte(d2, suffix));
}

// W := the bit, then three XORs leave the byte 0 or 1 and the old byte in W, whose bit 0 the
// bit takes; the upper bytes of a wider variable are cleared before that store.
void EmitSwapBitInto(Compiler& c, std::string_view t, uint8_t n, std::string_view a, std::initializer_list<std::string_view> upper) {
    MoveBitToW(c, t, n);
    EmitXorwfF(c, a);
    EmitXorwfW(c, a);
    EmitXorwfF(c, a);
    ClearBytes(c, a, upper);
    StoreWToBit(c, t, n);
}

void EmitSwapByteBit(Compiler& c, std::string_view a, std::string_view t, uint8_t n) { EmitSwapBitInto(c, t, n, a, {}); }
void EmitSwapBitWord(Compiler& c, std::string_view t, uint8_t n, std::string_view w) { EmitSwapBitInto(c, t, n, w, {"H"}); }
void EmitSwapBitDword(Compiler& c, std::string_view t, uint8_t n, std::string_view d) { EmitSwapBitInto(c, t, n, d, {"H", "HH", "HHH"}); }

// t.n is kept in the digit carry; when the two registers lie in different banks u.m is kept in
// the carry as well, so that each register is written with its own bank selected.
void EmitSwapBitBit(Compiler& c, std::string_view t, uint8_t n, std::string_view u, uint8_t m) {
    EmitClrdc(c);
    EmitBtfsc(c, t, n);
    EmitSetdc(c);
    if ((GetVariableAddress(c, t) & 0xFF80) == (GetVariableAddress(c, u) & 0xFF80)) {
        EmitBtfsc(c, u, m);
        EmitBsfNoBank(c, t, n);
        EmitBtfss(c, u, m);
        EmitBcfNoBank(c, t, n);
        EmitSkpndc(c);
        EmitBsfNoBank(c, u, m);
        EmitSkpdc(c);
        EmitBcfNoBank(c, u, m);
        return;
    }
    EmitClrc(c);
    EmitBtfsc(c, u, m);
    EmitSetc(c);
    EmitSkpndc(c);
    EmitBsfNoBank(c, u, m);
    EmitSkpdc(c);
    EmitBcfNoBank(c, u, m);
    SelectRamBank(c, RegForSelection(c, t));
    EmitSkpnc(c);
    EmitBsfNoBank(c, t, n);
    EmitSkpc(c);
    EmitBcfNoBank(c, t, n);
}

void EmitSwap(Compiler& c, const SwapOperand& x, const SwapOperand& y) {
    const uint32_t a = x.kind, b = y.kind;
    if ((a == TypeFloat) != (b == TypeFloat)) return ReportError(c, 21, "FLOAT");
    if (a == TypeFloat) return EmitSwapDwordDword(c, x.name, y.name);
    // The narrower operand first: each pair has one sequence, used for both orders.
    const auto rank = [](uint32_t kind) { return kind == TypeBit ? 0 : kind == TypeByte ? 1 : kind == TypeWord ? 2 : 3; };
    const SwapOperand& lo = rank(a) <= rank(b) ? x : y;
    const SwapOperand& hi = rank(a) <= rank(b) ? y : x;
    const uint32_t lk = lo.kind, hk = hi.kind;
    if (lk == TypeBit) {
        if (hk == TypeBit) return EmitSwapBitBit(c, lo.name, lo.bit, hi.name, hi.bit);
        if (hk == TypeByte) return EmitSwapByteBit(c, hi.name, lo.name, lo.bit);
        if (hk == TypeWord) return EmitSwapBitWord(c, lo.name, lo.bit, hi.name);
        return EmitSwapBitDword(c, lo.name, lo.bit, hi.name);
    }
    if (lk == TypeByte) {
        if (hk == TypeByte) return EmitSwapByteByte(c, lo.name, hi.name);
        if (hk == TypeWord) return EmitSwapByteWord(c, lo.name, hi.name);
        return EmitSwapByteDword(c, lo.name, hi.name);
    }
    if (lk == TypeWord) {
        if (hk == TypeWord) return EmitSwapWordWord(c, lo.name, hi.name);
        return EmitSwapWordDword(c, lo.name, hi.name);
    }
    EmitSwapDwordDword(c, lo.name, hi.name);
}

bool ReadSwapOperand(Compiler& c, SwapOperand& op) {
    if (RefuseMacroOperand(c)) return false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const uint32_t kind = operand.type;
    if (kind == TypeByteArray || kind == TypeWordArray) return ReportError(c, 1, "Arrays not supported with SWAP command"), false;
    if (RefuseNonStorageTarget(c, operand, word)) return false;
    op = {operand.asmName, static_cast<uint8_t>(operand.bit), kind};
    return true;
}

} // namespace

void CompileSet(Compiler& c) { CompileFill(c, kSetValues, false); }
void CompileClear(Compiler& c) { CompileFill(c, kClearValues, true); }

void CompileSwap(Compiler& c) {
    EmitSourceLineMarker(c);
    SwapOperand first, second;
    if (!ReadSwapOperand(c, first)) return;
    if (!ExpectComma(c)) return;
    if (!ReadSwapOperand(c, second)) return;
    EmitSwap(c, first, second);
    CheckStatementEnd(c);
}
