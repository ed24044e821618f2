#include "emit/Moves.h"

#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"

namespace {

std::string Part(std::string_view var, std::string_view suffix) { return std::string(var) + std::string(suffix); }

// Two names of one byte. Names that the symbol table does not hold both read as address 0, which
// proves nothing, so only a known address counts.
bool SameAddress(const Reg& a, const Reg& b) { return a.text == b.text || (a.address != 0 && a.address == b.address); }

// byte := byte, for two registers already looked up.
void CopyByte(Compiler& c, const Reg& s, const Reg& d) {
    if (SameAddress(s, d)) return EmitMovfF(c, s);
    if (c.device.core == Core::Bits18) {
        if (s.text == "WREG") return EmitMovwf(c, d);
        if (d.text == "WREG") return EmitMovfw(c, s);
        return EmitMovff(c, s.text, d.text);
    }
    EmitMovfw(c, s);
    StoreWToByte(c, d);
}

// A port, or on the 16-bit core its output latch (LATA to LATK).
bool IsPortRegister(const Compiler& c, std::string_view name) {
    if (IsPortRegisterName(name)) return true;
    return c.device.core == Core::Bits18 && name.size() == 4 && name.starts_with("LAT") && IsPortRegisterName("PORT" + std::string(1, name[3]));
}

// The address bits above a RAM bank: 32-byte banks on the 12-bit core, 128 on the 14-bit core,
// 256 on the 16-bit core.
uint32_t BankMask(const Compiler& c) {
    if (c.device.core == Core::Bits12) return 0xFFE0;
    if (c.device.core == Core::Bits18) return 0xF00;
    return 0xFF80;
}

// True when one bank selection reaches both registers: they share a bank, or one of them needs no
// bank at all.
bool ReachableTogether(const Compiler& c, const Reg& a, const Reg& b) {
    if (IsUnbankedRegister(c, a) || IsUnbankedRegister(c, b)) return true;
    const uint32_t mask = BankMask(c);
    return (a.address & mask) == (b.address & mask);
}

// The selection for ReachableTogether registers: the bank of whichever of them needs one.
void SelectBankOfPair(Compiler& c, const Reg& a, const Reg& b) { SelectRamBank(c, IsUnbankedRegister(c, b) ? a : b); }

// Bit copies within the selected bank. The plain form sets the destination and clears it again
// when the source is clear; the quiet form tests the source before anything is written and writes
// the destination once, for ports (a pin must not be read after it changed, or show a pulse).
void CopyBitPlain(Compiler& c, const Reg& s, uint8_t n, const Reg& d, uint8_t m) {
    EmitBsfNoBank(c, d, m);
    EmitBtfssNoBank(c, s, n);
    EmitBcfNoBank(c, d, m);
}

void CopyBitQuiet(Compiler& c, const Reg& s, uint8_t n, const Reg& d, uint8_t m) {
    EmitBtfscNoBank(c, s, n);
    EmitBsfNoBank(c, d, m);
    EmitBtfssNoBank(c, s, n);
    EmitBcfNoBank(c, d, m);
}

void CopyBitInOneBank(Compiler& c, const Reg& s, uint8_t n, const Reg& d, uint8_t m) {
    SelectBankOfPair(c, s, d);
    if (IsPortRegister(c, s.text) || IsPortRegister(c, d.text)) return CopyBitQuiet(c, s, n, d, m);
    CopyBitPlain(c, s, n, d, m);
}

// The bit carried in DC while the bank changes from the source's to the destination's.
void CopyBitThroughDigitCarry(Compiler& c, const Reg& s, uint8_t n, const Reg& d, uint8_t m) {
    SelectRamBank(c, s);
    if (c.device.core == Core::Bits18) {
        EmitBcfNoBank(c, "STATUS", kDigitCarry);
        EmitBtfscNoBank(c, s, n);
        EmitBsfNoBank(c, "STATUS", kDigitCarry);
        SelectRamBank(c, d);
        EmitBtfscNoBank(c, "STATUS", kDigitCarry);
        EmitBsfNoBank(c, d, m);
        EmitBtfssNoBank(c, "STATUS", kDigitCarry);
        EmitBcfNoBank(c, d, m);
        return;
    }
    EmitClrdc(c);
    EmitBtfscNoBank(c, s, n);
    EmitSetdc(c);
    SelectRamBank(c, d);
    EmitSkpndc(c);
    EmitBsfNoBank(c, d, m);
    EmitSkpdc(c);
    EmitBcfNoBank(c, d, m);
}

// Bit 0 of the source byte carried in C (the rotate leaves the source alone but changes W).
void CopyBitZeroThroughCarry(Compiler& c, const Reg& s, const Reg& d, uint8_t m) {
    EmitRrfW(c, s.text);
    SelectRamBank(c, d);
    EmitSkpnc(c);
    EmitBsfNoBank(c, d, m);
    EmitSkpc(c);
    EmitBcfNoBank(c, d, m);
}

// A bit copied onto itself keeps its value; only a port, whose pins and latches differ, is
// written. (The plain copy would leave it set.)
bool CopiesOntoItself(const Compiler& c, const Reg& s, uint8_t n, const Reg& d, uint8_t m) {
    return n == m && SameAddress(s, d) && !IsPortRegister(c, s.text);
}

// W := the Z flag. Clrw sets Z on every core (on the 16-bit core it is Clrf WREG), so the flag is
// tested before W changes.
void MoveZeroFlagToW(Compiler& c) {
    EmitBtfscNoBank(c, "STATUS", kZero);
    EmitMovlw(c, "1");
    EmitBtfssNoBank(c, "STATUS", kZero);
    EmitClrw(c);
}

} // namespace

// ---- into W ---------------------------------------------------------------------------------------

void MoveBitToW(Compiler& c, std::string_view src, uint8_t srcBit) {
    if (src == "STATUS" && srcBit == kZero) return MoveZeroFlagToW(c);
    if (c.device.core == Core::Bits18 && src == "WREG") {
        // Clrw would lose the source: mask the bit and turn a non-zero result into 1.
        EmitAndlw(c, std::to_string(1u << (srcBit & 7)));
        EmitSkpz(c);
        EmitMovlw(c, "1");
        return;
    }
    EmitClrw(c);
    EmitBtfsc(c, src, srcBit);
    EmitMovlw(c, "1");
}

void MoveByteToW(Compiler& c, std::string_view src) { EmitMovfw(c, src); }
void MoveWordToW(Compiler& c, std::string_view src) { EmitMovfw(c, src); }
void MoveDwordToW(Compiler& c, std::string_view src) { EmitMovfw(c, src); }

// ---- into a BYTE ----------------------------------------------------------------------------------

void MoveBitToByte(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst) {
    MoveBitToW(c, src, srcBit);
    StoreWToByte(c, dst);
}

void MoveByte(Compiler& c, std::string_view src, std::string_view dst) {
    if (src == dst) return EmitMovfF(c, src);
    CopyByte(c, RegOf(c, src), RegOf(c, dst));
}

void MoveWordToByte(Compiler& c, std::string_view src, std::string_view dst) { MoveByte(c, src, dst); }
void MoveDwordToByte(Compiler& c, std::string_view src, std::string_view dst) { MoveByte(c, src, dst); }

// ---- into a BIT -----------------------------------------------------------------------------------

void MoveBitToBit(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst, uint8_t dstBit) {
    EmitAsmLine(c, "; Bit_Bit " + std::string(src) + "," + std::to_string(srcBit) + "," + std::string(dst) + "," +
                       std::to_string(dstBit));
    const Reg s = RegOf(c, src);
    const Reg d = RegOf(c, dst);
    if (CopiesOntoItself(c, s, srcBit, d, dstBit)) return;
    if (ReachableTogether(c, s, d))
        CopyBitInOneBank(c, s, srcBit, d, dstBit);
    else
        CopyBitThroughDigitCarry(c, s, srcBit, d, dstBit);
    if (c.device.core == Core::Bits12) EmitShadowUpdateFromRam(c, dst);
}

void MoveByteToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit) {
    const Reg s = RegOf(c, src);
    const Reg d = RegOf(c, dst);
    if (CopiesOntoItself(c, s, 0, d, dstBit)) return;
    if (ReachableTogether(c, s, d))
        CopyBitInOneBank(c, s, 0, d, dstBit);
    else
        CopyBitZeroThroughCarry(c, s, d, dstBit);
    if (c.device.core == Core::Bits12) EmitShadowUpdateFromRam(c, dst);
}

void MoveWordToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit) { MoveByteToBit(c, src, dst, dstBit); }
void MoveDwordToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit) { MoveByteToBit(c, src, dst, dstBit); }

// ---- into a WORD ----------------------------------------------------------------------------------

void MoveBitToWord(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst) {
    MoveBitToW(c, src, srcBit);
    StoreWToWord(c, dst);
}

void MoveByteToWord(Compiler& c, std::string_view src, std::string_view dst) {
    EmitClrf(c, Part(dst, "H"));
    if (c.device.core == Core::Bits18) return EmitMovff(c, src, dst);
    EmitMovfw(c, src);
    EmitMovwf(c, dst);
}

void MoveWord(Compiler& c, std::string_view src, std::string_view dst) {
    if (src == dst) return;
    const Reg s = RegOf(c, src);
    const Reg d = RegOf(c, dst);
    if (SameAddress(s, d)) return;
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
    CopyByte(c, s, d);
}

void MoveDwordToWord(Compiler& c, std::string_view src, std::string_view dst) {
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
    MoveByte(c, src, dst);
}

// ---- into a DWORD ---------------------------------------------------------------------------------

void MoveBitToDword(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst) {
    MoveBitToW(c, src, srcBit);
    StoreWToDword(c, dst);
}

void MoveByteToDword(Compiler& c, std::string_view src, std::string_view dst) {
    EmitClrf(c, Part(dst, "HHH"));
    EmitClrf(c, Part(dst, "HH"));
    EmitClrf(c, Part(dst, "H"));
    MoveByte(c, src, dst);
}

void MoveWordToDword(Compiler& c, std::string_view src, std::string_view dst) {
    EmitClrf(c, Part(dst, "HHH"));
    EmitClrf(c, Part(dst, "HH"));
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
    MoveByte(c, src, dst);
}

void MoveDword(Compiler& c, std::string_view src, std::string_view dst) {
    if (src == dst) return;
    const Reg s = RegOf(c, src);
    const Reg d = RegOf(c, dst);
    if (SameAddress(s, d)) return;
    for (const std::string_view suffix : {"HHH", "HH", "H"}) MoveByte(c, Part(src, suffix), Part(dst, suffix));
    CopyByte(c, s, d);
}

// ---- a FLOAT copy ---------------------------------------------------------------------------------

void MoveFloat(Compiler& c, std::string_view src, std::string_view dst) { MoveDword(c, src, dst); }

// ---- split values ---------------------------------------------------------------------------------

void StoreWordFromWAndHigh(Compiler& c, std::string_view src, std::string_view dst) {
    StoreWToByte(c, dst);
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
}

void StoreWordFromWAndHighToDword(Compiler& c, std::string_view src, std::string_view dst) {
    StoreWToByte(c, dst);
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
    LoadByteConstant(c, "0", Part(dst, "HH"));
    LoadByteConstant(c, "0", Part(dst, "HHH"));
}

void StoreDwordFromWAndHigh(Compiler& c, std::string_view src, std::string_view dst) {
    StoreWToByte(c, dst);
    for (const std::string_view suffix : {"H", "HH", "HHH"}) MoveByte(c, Part(src, suffix), Part(dst, suffix));
}

void LoadWordToWAndHigh(Compiler& c, std::string_view src, std::string_view dst) {
    MoveByte(c, Part(src, "H"), Part(dst, "H"));
    MoveByteToW(c, src);
}

void LoadDwordToWAndHigh(Compiler& c, std::string_view src, std::string_view dst) {
    for (const std::string_view suffix : {"HHH", "HH", "H"}) MoveByte(c, Part(src, suffix), Part(dst, suffix));
    MoveByteToW(c, src);
}
