// Element addressing, stores and loads for BYTE and WORD arrays on the three core families.
#include <optional>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"

// The array's linear address, for the library routines: its RAM address less the gaps of special-
// function registers between the general-purpose RAM of the banks below its own. The routines add
// back each gap an element's address passes, so an array that starts in any bank is reached.
uint32_t LinearAddress(Compiler& c, std::string_view array) {
    const uint32_t address = GetVariableAddress(c, array);
    const auto& banks = c.device.BankRamRanges;
    uint32_t gaps = 0;
    for (size_t n = 1; n < 4 && n < c.device.RamBankCount; ++n)
        if (address >= banks[n].start) gaps += banks[n].start - banks[n - 1].end - 1;
    return address - gaps;
}

namespace {

// The scratch byte that keeps an index taken from W: the stores' own library index byte, which no
// caller passes a value in (callers pass values in PP0 and PP0H), and PP0H for the loads, which take
// no value.
constexpr std::string_view kStoreIndexScratch = "GEN4H";
constexpr std::string_view kLoadIndexScratch = "PP0H";


std::string High(std::string_view name) { return std::string(name) + "H"; }
std::string Text(std::string_view a, std::string_view suffix) { return std::string(a) + std::string(suffix); }

std::string LinearLowText(Compiler& c, std::string_view array) { return std::to_string(LinearAddress(c, array) & 0xFF); }
std::string LinearHighText(Compiler& c, std::string_view array) { return std::to_string(LinearAddress(c, array) >> 8); }

// On the 14-bit core an array above address 255 is reached with IRP set.
bool NeedsIrp(Compiler& c, std::string_view array) { return c.device.core == Core::Bits14 && GetVariableAddress(c, array) > 255; }

// ---- Direct addressing: FSR (FSR0) at the element, its low byte for a WORD array ----

// An index taken from W waits in PP4, as the find routine takes it: a byte every 12-bit program has, in
// the RAM all banks share, so the direct path costs no work byte of bank 0 either.
void AddressCore12(Compiler& c, bool word, std::string_view a, const ElementIndex& i) {
    const std::string base(a);
    switch (i.form) {
    case 'E':
        UseSystemVariable(c, "PP4");
        EmitMovwf(c, "PP4");
        EmitMovlw(c, base);
        EmitAddwfW(c, "PP4");
        if (word) EmitAddwfW(c, "PP4");
        break;
    case 'T':
        EmitMovlw(c, base);
        EmitBtfsc(c, i.name, i.bit);
        EmitMovlw(c, word ? base + "+ 2" : base + " + 1");
        break;
    default:
        EmitMovlw(c, base);
        EmitAddwfW(c, i.name);
        if (word) EmitAddwfW(c, i.name);
        break;
    }
    // FSR's bank bits select the bank of every access: loading it with the element's address selects
    // that address's bank, the array's own, even for an array that starts in the RAM every bank shares
    // (its bank bits are 0 whatever bank was selected before).
    EmitMovwf(c, "FSR");
    AssumeRamBank(c, RegOf(c, a));
}

// 12-bit core: FSR's bank bits back at the array's after a value's or a destination's bank was
// selected, since they are the element address's bits 5 and 6. An array that starts in the RAM every
// bank shares still has its later elements in bank 0's block; only an array wholly in the shared RAM
// is reached whatever the bank bits are.
void ReselectArrayBlockCore12(Compiler& c, std::string_view a) {
    const Operand array = ResolveOperand(c, 1, a);
    const uint64_t bytes = array.type == TypeWordArray ? 2 * array.bit : array.bit;
    const Reg last{array.asmName, static_cast<uint32_t>(array.address + (bytes > 0 ? bytes - 1 : 0))};
    if (IsUnbankedRegister(c, last)) return;
    SelectFsrBankOf(c, RegOf(c, a));
}

// FSR from a WORD element's low byte to its high byte. On the 12-bit core the step keeps the bank
// bits: both bytes lie in the array's own block, whose bank the address already selected.
void StepToHighByte(Compiler& c, std::string_view a) {
    EmitIncfF(c, "FSR");
    if (c.device.core == Core::Bits12) AssumeRamBank(c, RegOf(c, a));
}

void AddressCore14(Compiler& c, bool word, std::string_view a, const ElementIndex& i, std::string_view scratch) {
    const std::string base(a);
    if (i.form == 'T') {
        EmitMovlw(c, base);
        EmitBtfsc(c, i.name, i.bit);
        EmitAddlw(c, word ? "2" : "1");
    } else if (!word) {
        if (i.form != 'E') EmitMovfw(c, i.name);
        EmitAddlw(c, base);
    } else {
        std::string index = i.name;
        if (i.form == 'E') {
            UseSystemVariable(c, scratch);
            EmitMovwf(c, scratch);
            index = std::string(scratch);
        }
        EmitClrc(c);
        EmitRlfW(c, index);
        EmitAddlw(c, base);
    }
    EmitMovwf(c, "FSR");
    if (NeedsIrp(c, a)) EmitBsfNoBank(c, "STATUS", 7);
}

// FSR0H:FSR0L += the array's address.
void AddBaseToFsr0(Compiler& c, std::string_view a) {
    EmitMovlw(c, a);
    EmitAddwfF(c, "FSR0L");
    EmitMovlw(c, Text(a, " >> 8"));
    EmitAddwfcF(c, "FSR0H");
}

void AddressCore16(Compiler& c, bool word, std::string_view a, const ElementIndex& i, std::string_view scratch) {
    const std::string base(a);
    if (!word) {
        if (i.form == 'T') {
            EmitClrc(c);
            EmitMovlw(c, base);
            EmitBtfsc(c, i.name, i.bit);
            EmitAddlw(c, "1");
        } else {
            if (i.form != 'E') EmitMovfw(c, i.name);
            EmitAddlw(c, base);
        }
        EmitMovwf(c, "FSR0L");
        EmitMovlw(c, Text(a, " >> 8"));
        if (i.form == 'W') {
            EmitAddwfcW(c, High(i.name));
            EmitMovwf(c, "FSR0H");
        } else {
            EmitClrf(c, "FSR0H");
            EmitAddwfcF(c, "FSR0H");
        }
        return;
    }
    if (i.form == 'T') {
        if (c.device.LfsrAllowed) {
            EmitLfsr(c, "0", "0");
            EmitBtfsc(c, i.name, i.bit);
            EmitLfsr(c, "0", "2");
        } else {
            EmitClrw(c);
            EmitBtfsc(c, i.name, i.bit);
            EmitMovlw(c, "2");
            EmitMovwf(c, "FSR0L");
            EmitClrf(c, "FSR0H");
        }
        return AddBaseToFsr0(c, a);
    }
    std::string index = i.name;
    if (i.form == 'E') {
        UseSystemVariable(c, scratch);
        EmitMovwf(c, scratch);
        index = std::string(scratch);
    }
    EmitClrc(c);
    EmitRlfW(c, index);
    EmitMovwf(c, "FSR0L");
    if (i.form == 'W') {
        EmitRlfW(c, High(index));
        EmitMovwf(c, "FSR0H");
    } else {
        EmitClrf(c, "FSR0H");
        EmitRlfF(c, "FSR0H");
    }
    AddBaseToFsr0(c, a);
}

// A WORD index serves through its low byte on the 12- and 14-bit cores.
void AddressElement(Compiler& c, bool word, std::string_view a, const ElementIndex& i, std::string_view scratch) {
    if (c.device.core == Core::Bits12) return AddressCore12(c, word, a, i);
    if (c.device.core == Core::Bits14) return AddressCore14(c, word, a, i, scratch);
    AddressCore16(c, word, a, i, scratch);
}

void EndIrp(Compiler& c, std::string_view a) {
    if (NeedsIrp(c, a)) EmitBcfNoBank(c, "STATUS", 7);
}

// ---- Library addressing ----

// 12-bit core: PP4 := the index, W := the array's linear address, then the find routine, which
// leaves FSR, bank bits included, and PP4 at the element (a WORD element's low byte). From here on a
// direct access to a banked register would change those bank bits, so the bank is unknown.
void FindElementCore12(Compiler& c, bool word, std::string_view a, const ElementIndex& i) {
    RequestFindAddress(c);
    switch (i.form) {
    case 'E': StoreWToByte(c, "PP4"); break;
    case 'T': MoveBitToByte(c, i.name, i.bit, "PP4"); break;
    default: MoveByte(c, i.name, "PP4"); break;
    }
    LoadWConstant(c, LinearLowText(c, a));
    if (word) RequestRoutine(c, &LibraryRequests::NeedFindAddressW);
    EmitCall(c, word ? "find@addressw" : "find@address");
    MarkRamBankUnknown(c);
}

// 12-bit core: FSR and PP4 at a WORD element's high byte, the RAM byte after its low byte.
void FindHighByteCore12(Compiler& c) {
    EmitCall(c, "find@next");
    MarkRamBankUnknown(c);
}

// 14-bit core store: GEN4H := the index, PP3H:GEN4 := the array's linear address.
void PrepareLibraryStoreCore14(Compiler& c, bool word, std::string_view a, const ElementIndex& i) {
    if (word) RequestWordArrayStore(c);
    else RequestByteArrayStore(c);
    switch (i.form) {
    case 'E': StoreWToByte(c, "GEN4H"); break;
    case 'T': MoveBitToByte(c, i.name, i.bit, "GEN4H"); break;
    default: MoveByte(c, i.name, "GEN4H"); break;
    }
    LoadByteConstant(c, LinearLowText(c, a), "GEN4");
    LoadByteConstant(c, LinearHighText(c, a), "PP3H");
}

// 14-bit core load: PP3H:GEN3H := the array's linear address.
void LoadLinearBaseCore14(Compiler& c, std::string_view a) {
    LoadByteConstant(c, LinearLowText(c, a), "GEN3H");
    LoadByteConstant(c, LinearHighText(c, a), "PP3H");
}

// 14-bit core load: the element (a WORD element's low byte) in W, a WORD element's high byte in PP0H.
void LibraryLoadCore14(Compiler& c, bool word, std::string_view a, const ElementIndex& i) {
    if (word) RequestWordArrayLoad(c);
    else RequestByteArrayLoad(c);
    const std::string routine = word ? "get@warray" : "get@array";
    if (i.form == 'E') {
        StoreWToByte(c, "PP3");
        LoadLinearBaseCore14(c, a);
        return EmitCall(c, routine + (word ? "w" : "W"));
    }
    LoadLinearBaseCore14(c, a);
    if (i.form == 'T') MoveBitToW(c, i.name, i.bit);
    else MoveByteToW(c, i.name);
    EmitCall(c, routine);
}

// ---- Stores ----

// W := a BYTE, BIT or constant value (the low byte of a WORD value).
void ValueToW(Compiler& c, const ElementValue& v) {
    switch (v.form) {
    case 'C': return LoadWConstant(c, v.name);
    case 'T': return MoveBitToW(c, v.name, v.bit);
    default: return MoveByteToW(c, v.name);
    }
}

// A byte of the value into a byte register: the low byte, or with high the high byte (0 for a BYTE
// or BIT value).
void ValueByteInto(Compiler& c, const ElementValue& v, bool high, std::string_view reg) {
    if (high) {
        if (v.form == 'W') return MoveByte(c, High(v.name), reg);
        if (v.form == 'C') return LoadByteConstant(c, std::to_string((ReadConstantText(v.name).value_or(0) >> 8) & 0xFF), reg);
        return EmitClrf(c, reg);
    }
    switch (v.form) {
    case 'C': return LoadByteConstant(c, std::to_string(ReadConstantText(v.name).value_or(0) & 0xFF), reg);
    case 'T': return MoveBitToByte(c, v.name, v.bit, reg);
    default: return MoveByte(c, v.name, reg);
    }
}

// A BYTE array element's text of a constant value is the Movlw operand unchanged.
std::string ConstantByteText(const ElementValue& v, bool wordArray, bool high) {
    if (!wordArray) return v.name;
    const int32_t n = ReadConstantText(v.name).value_or(0);
    return std::to_string(high ? (n >> 8) & 0xFF : n & 0xFF);
}

// 12-bit core: one byte of the value into INDF, which the find routine left at the element. A value
// in a banked register is read after selecting its bank, which changes FSR's bank bits; FSR is then
// loaded again from PP4 (shared by every bank) by exchanging W and PP4 through XOR, so that W still
// holds the value. Returns true when the exchange left PP4 holding the address XOR the value.
bool WriteIndfCore12(Compiler& c, const ElementValue& v, bool high) {
    if (v.form == 'C' || (high && v.form != 'W')) {
        ValueByteInto(c, v, high, "INDF");
        return false;
    }
    const std::string name = high ? High(v.name) : v.name;
    if (v.form == 'T') MoveBitToW(c, name, v.bit);
    else MoveByteToW(c, name);
    const bool exchange = !IsUnbankedRegister(c, RegForSelection(c, name));
    if (exchange) {
        EmitXorwfF(c, "PP4");
        EmitXorwfW(c, "PP4");
        EmitMovwf(c, "FSR");
        EmitXorwfW(c, "PP4");
    }
    EmitMovwf(c, "INDF");
    MarkRamBankUnknown(c);
    return exchange;
}

// 12-bit direct: one byte of the value into INDF, FSR at that byte.
void WriteByteCore12(Compiler& c, const ElementValue& v, std::string_view a, bool wordArray, bool high) {
    if (high && v.form != 'W' && v.form != 'C') return EmitClrf(c, "INDF");
    if (v.form == 'C') return LoadByteConstant(c, ConstantByteText(v, wordArray, high), "INDF");
    if (high) MoveByteToW(c, High(v.name));
    else ValueToW(c, v);
    ReselectArrayBlockCore12(c, a);
    EmitMovwf(c, "INDF");
}

// 14-bit direct: one byte of the value into INDF.
void WriteByteCore14(Compiler& c, const ElementValue& v, bool wordArray, bool high) {
    if (v.form == 'T' && !high) {
        EmitClrf(c, "INDF");
        SelectRamBank(c, RegForSelection(c, v.name));
        EmitBtfsc(c, v.name, v.bit);
        return EmitIncfF(c, "INDF");
    }
    if (high && v.form != 'W' && v.form != 'C') return EmitClrf(c, "INDF");
    if (v.form == 'C') return LoadByteConstant(c, ConstantByteText(v, wordArray, high), "INDF");
    MoveByteToW(c, high ? High(v.name) : v.name);
    EmitMovwf(c, "INDF");
}

void StoreDirect(Compiler& c, bool word, const ElementValue& v, std::string_view a, const ElementIndex& i) {
    AddressElement(c, word, a, i, kStoreIndexScratch);
    if (c.device.core == Core::Bits18) {
        ValueByteInto(c, v, false, "INDF0");
        if (word) ValueByteInto(c, v, true, "PREINC0");
        return;
    }
    const auto writeByte = [&](bool high) {
        if (c.device.core == Core::Bits12) WriteByteCore12(c, v, a, word, high);
        else WriteByteCore14(c, v, word, high);
    };
    writeByte(false);
    if (word) {
        if (c.device.core == Core::Bits12 && v.form == 'W') ReselectArrayBlockCore12(c, a);
        StepToHighByte(c, a);
        writeByte(true);
    }
    EndIrp(c, a);
}

void StoreThroughLibrary(Compiler& c, bool word, const ElementValue& v, std::string_view a, const ElementIndex& i) {
    if (c.device.core == Core::Bits12) {
        FindElementCore12(c, word, a, i);
        const bool exchanged = WriteIndfCore12(c, v, false);
        if (!word) return;
        if (exchanged) EmitXorwfF(c, "PP4"); // PP4 back at the low byte: W still holds its value
        FindHighByteCore12(c);
        WriteIndfCore12(c, v, true);
        return;
    }
    PrepareLibraryStoreCore14(c, word, a, i);
    if (!word) {
        ValueToW(c, v);
        return EmitCall(c, "put@array");
    }
    // The low byte goes into PP3 before PP0 takes the high byte, so a value passed in PP0 and PP0H
    // arrives whole; put@warrayw takes the low byte from PP3.
    ValueByteInto(c, v, false, "PP3");
    ValueByteInto(c, v, true, "PP0");
    EmitCall(c, "put@warrayw");
}

// An array (its declaration, whose bit field holds its element count) with a constant index.
struct ConstantElement {
    Operand array;
    uint32_t index;
};

std::optional<ConstantElement> ConstantElementOf(Compiler& c, std::string_view array, std::string_view index) {
    std::string name(array);
    const std::optional<Operand> found = LookupVariable(c, 0, name);
    const std::optional<int32_t> n = ReadConstantText(index);
    if (!found || !n || (found->type != TypeByteArray && found->type != TypeWordArray)) return std::nullopt;
    return ConstantElement{*found, static_cast<uint32_t>(*n)};
}

// A constant index names one element of the array; beyond its last it names none, and the report
// says so in the program's terms.
bool ConstantIndexInRange(Compiler& c, std::string_view array, std::string_view index) {
    const std::optional<ConstantElement> e = ConstantElementOf(c, array, index);
    if (!e || e->index < e->array.bit) return true;
    ReportError(c, 1, "Index " + std::to_string(e->index) + " out of range for array " + ShownName(e->array.name) + " of " +
                          std::to_string(e->array.bit) + " elements");
    return false;
}

void StoreAtConstantIndex(Compiler& c, bool word, const ElementValue& v, std::string_view a, std::string_view index) {
    if (!ConstantIndexInRange(c, a, index)) return;
    const std::string element = ArrayElementSymbol(a, index);
    if (word) {
        switch (v.form) {
        case 'C':
            if (c.device.core != Core::Bits12) DeclareWordArrayStoreVars(c);
            return LoadWordConstant(c, v.name, element);
        case 'T': return MoveBitToWord(c, v.name, v.bit, element);
        case 'W': return MoveWord(c, v.name, element);
        default: return MoveByteToWord(c, v.name, element);
        }
    }
    switch (v.form) {
    case 'C': return LoadByteConstant(c, v.name, element);
    case 'T': return MoveBitToByte(c, v.name, v.bit, element);
    case 'W': return MoveWordToByte(c, v.name, element);
    default: return MoveByte(c, v.name, element);
    }
}

// ---- Loads ----

// 12-bit core: bit 0 of INDF into D,b. Within the array's 32-byte block no bank changes; elsewhere
// the bit travels through DC while D's bank is selected (which changes FSR).
void IndfBitToBitCore12(Compiler& c, std::string_view a, const ElementDestination& d) {
    const uint32_t arrayBlock = GetVariableAddress(c, a) & ~0x1Fu;
    const uint32_t destBlock = GetVariableAddress(c, d.name) & ~0x1Fu;
    if (arrayBlock == destBlock) {
        EmitBtfscNoBank(c, "INDF", 0);
        EmitBsfNoBank(c, d.name, d.bit);
        EmitBtfssNoBank(c, "INDF", 0);
        return EmitBcfNoBank(c, d.name, d.bit);
    }
    EmitBcfNoBank(c, "STATUS", 1);
    EmitBtfscNoBank(c, "INDF", 0);
    EmitBsfNoBank(c, "STATUS", 1);
    SelectRamBank(c, RegForSelection(c, d.name));
    EmitBtfscNoBank(c, "STATUS", 1);
    EmitBsfNoBank(c, d.name, d.bit);
    EmitBtfssNoBank(c, "STATUS", 1);
    EmitBcfNoBank(c, d.name, d.bit);
}

void IndfBitToBitCore14(Compiler& c, const ElementDestination& d) {
    SelectRamBank(c, RegForSelection(c, d.name));
    EmitBtfscNoBank(c, "INDF", 0);
    EmitBsfNoBank(c, d.name, d.bit);
    EmitBtfssNoBank(c, "INDF", 0);
    EmitBcfNoBank(c, d.name, d.bit);
}

void ClearUpperWord(Compiler& c, const ElementDestination& d) {
    if (d.form != 'D') return;
    EmitClrf(c, Text(d.name, "HH"));
    EmitClrf(c, Text(d.name, "HHH"));
}

// The element at FSR (FSR0) into the destination.
void ReadDirect(Compiler& c, bool word, std::string_view a, const ElementDestination& d) {
    if (c.device.core == Core::Bits18) {
        switch (d.form) {
        case 'R': return EmitMovfw(c, "INDF0");
        case 'T': return MoveByteToBit(c, "INDF0", d.name, d.bit);
        case 'B': return MoveByte(c, "INDF0", d.name);
        default:
            if (!word) {
                MoveByteToWord(c, "INDF0", d.name);
            } else {
                MoveByte(c, "INDF0", d.name);
                MoveByte(c, "PREINC0", High(d.name));
            }
            return ClearUpperWord(c, d);
        }
    }
    switch (d.form) {
    case 'R': return EmitMovfw(c, "INDF");
    case 'T':
        if (c.device.core == Core::Bits12) return IndfBitToBitCore12(c, a, d);
        return IndfBitToBitCore14(c, d);
    case 'B':
        EmitMovfw(c, "INDF");
        return EmitMovwf(c, d.name);
    default:
        EmitMovfw(c, "INDF");
        EmitMovwf(c, d.name);
        if (!word) {
            EmitClrf(c, High(d.name));
            return ClearUpperWord(c, d);
        }
        if (c.device.core == Core::Bits12) ReselectArrayBlockCore12(c, a);
        StepToHighByte(c, a);
        EmitMovfw(c, "INDF");
        EmitMovwf(c, High(d.name));
        return ClearUpperWord(c, d);
    }
}

void LoadDirect(Compiler& c, bool word, std::string_view a, const ElementIndex& i, const ElementDestination& d) {
    AddressElement(c, word, a, i, kLoadIndexScratch);
    ReadDirect(c, word, a, d);
    EndIrp(c, a);
}

// 12-bit core: INDF read after the find routine; the destination's bank is selected after the read.
void ReadIndfCore12(Compiler& c, std::string_view dest) {
    EmitMovfw(c, "INDF");
    StoreWToByte(c, dest);
}

void LoadThroughLibrary(Compiler& c, bool word, std::string_view a, const ElementIndex& i, const ElementDestination& d) {
    if (c.device.core == Core::Bits12) {
        FindElementCore12(c, word, a, i);
        if (d.form == 'R') return EmitMovfw(c, "INDF");
        if (d.form == 'T') {
            EmitMovfw(c, "INDF");
            return StoreWToBit(c, d.name, d.bit);
        }
        ReadIndfCore12(c, d.name);
        if (d.form == 'B') return;
        if (!word) {
            EmitClrf(c, High(d.name));
            return ClearUpperWord(c, d);
        }
        FindHighByteCore12(c);
        ReadIndfCore12(c, High(d.name));
        return ClearUpperWord(c, d);
    }
    LibraryLoadCore14(c, word, a, i);
    switch (d.form) {
    case 'R': return;
    case 'T': return StoreWToBit(c, d.name, d.bit);
    case 'B': return StoreWToByte(c, d.name);
    default:
        if (!word) return d.form == 'D' ? StoreWToDword(c, d.name) : StoreWToWord(c, d.name);
        StoreWToByte(c, d.name);
        MoveByte(c, "PP0H", High(d.name));
        return ClearUpperWord(c, d);
    }
}

void LoadAtConstantIndex(Compiler& c, bool word, std::string_view a, std::string_view index, const ElementDestination& d) {
    if (!ConstantIndexInRange(c, a, index)) return;
    const std::string element = ArrayElementSymbol(a, index);
    if (!word) {
        switch (d.form) {
        case 'R': return MoveByteToW(c, element);
        case 'T': return MoveByteToBit(c, element, d.name, d.bit);
        case 'W': return MoveByteToWord(c, element, d.name);
        case 'D': return MoveByteToDword(c, element, d.name);
        default: return MoveByte(c, element, d.name);
        }
    }
    switch (d.form) {
    case 'R': return MoveWordToW(c, element);
    case 'B': return MoveWordToByte(c, element, d.name);
    case 'T': return MoveWordToBit(c, element, d.name, d.bit);
    case 'D': return MoveWordToDword(c, element, d.name);
    default:
        MoveByte(c, element, d.name);
        return MoveByte(c, High(element), High(d.name));
    }
}

// 12-bit core: a register read after FSR holds an element's address keeps that address only when
// reading it changes none of FSR's bank bits: it is one that every bank reaches, or lies in the
// array's own bank.
bool ReadableBesideElementCore12(Compiler& c, std::string_view array, std::string_view name) {
    const Reg reg = RegForSelection(c, name);
    return IsUnbankedRegister(c, reg) || ((reg.address ^ GetVariableAddress(c, array)) & 0x60) == 0;
}

// The change of one byte in place: Incf or Decf for a step of one, otherwise the operand into W and
// the operation written back into the register.
void ChangeByteInPlace(Compiler& c, std::string_view reg, char op, const ElementValue& v) {
    if (v.form == 'C' && (op == '+' || op == '-')) {
        const uint32_t step = static_cast<uint32_t>(ReadConstantText(v.name).value_or(0)) & 0xFF;
        if (step == 1) return op == '+' ? EmitIncfF(c, reg) : EmitDecfF(c, reg);
        if (step == 255) return op == '+' ? EmitDecfF(c, reg) : EmitIncfF(c, reg);
    }
    ValueToW(c, v);
    switch (op) {
    case '+': return EmitAddwfF(c, reg);
    case '-': return EmitSubwfF(c, reg);
    case '&': return EmitAndwfF(c, reg);
    case '|': return EmitIorwfF(c, reg);
    default: return EmitXorwfF(c, reg);
    }
}

} // namespace

bool ConstantIndexNamesElement(Compiler& c, std::string_view array, std::string_view index) {
    const std::optional<ConstantElement> e = ConstantElementOf(c, array, index);
    return e && e->index < e->array.bit;
}

bool ArrayInOneBank(Compiler& c, std::string_view array) {
    if (c.device.core == Core::Bits18) return true;
    const Operand operand = ResolveOperand(c, 1, array);
    const uint64_t first = operand.address;
    const uint64_t count = operand.bit;
    const bool word = operand.type == TypeWordArray;
    if (count == 0) return true;
    const uint64_t last = first + (word ? 2 * count : count) - 1;
    for (size_t n = 0; n < 4; ++n) {
        const BankRange& bank = c.device.BankRamRanges[n];
        if (bank.start <= first && last <= bank.end) return true;
    }
    return false;
}

bool NeedArrayInOneBank(Compiler& c, std::string_view array) {
    c.symbols.OneBankArrays.emplace(array);
    return ArrayInOneBank(c, array);
}

void DeclareByteArrayStoreVars(Compiler& c) { UseSystemVariables(c, {"PP3", "PP3H", "GEN4", "GEN4H", "PP6", "PP6H"}); }
void DeclareByteArrayLoadVars(Compiler& c) { UseSystemVariables(c, {"GEN3H", "PP3", "PP3H", "PP6", "PP6H"}); }
void DeclareWordArrayStoreVars(Compiler& c) { UseSystemVariables(c, {"PP0", "PP3", "PP3H", "PP6", "PP6H", "GEN4", "GEN4H"}); }
void DeclareWordArrayLoadVars(Compiler& c) { UseSystemVariables(c, {"PP0", "PP0H", "PP3", "PP3H", "PP6", "PP6H", "GEN3H"}); }

void RequestByteArrayStore(Compiler& c) {
    DeclareByteArrayStoreVars(c);
    RequestRoutine(c, &LibraryRequests::NeedPutArray);
}
void RequestByteArrayLoad(Compiler& c) {
    DeclareByteArrayLoadVars(c);
    RequestRoutine(c, &LibraryRequests::NeedGetArray);
}
void RequestWordArrayStore(Compiler& c) {
    DeclareWordArrayStoreVars(c);
    RequestRoutine(c, &LibraryRequests::NeedPutWarray);
}
void RequestWordArrayLoad(Compiler& c) {
    DeclareWordArrayLoadVars(c);
    RequestRoutine(c, &LibraryRequests::NeedGetWarray);
}
void RequestFindAddress(Compiler& c) {
    UseSystemVariable(c, "PP4");
    RequestRoutine(c, &LibraryRequests::NeedFindAddress);
}

std::string ArrayElementSymbol(std::string_view array, std::string_view index) {
    const std::optional<int32_t> n = ReadConstantText(index);
    return std::string(array) + "#" + (n ? std::to_string(*n) : std::string(index));
}

namespace {

// Whether an array lies in one bank is known only once the variables have their places, so both
// paths' bytes are declared alike in every pass. The 12-bit core reaches an element through FSR and
// PP4 on both, which every program of that core has: it declares none of the 14-bit library's bytes,
// on a core whose work bytes share the 25 or so of bank 0.
void DeclareArrayAccessBytes(Compiler& c, bool wordArray, bool store) {
    if (c.device.core == Core::Bits12) return;
    if (store) return wordArray ? DeclareWordArrayStoreVars(c) : DeclareByteArrayStoreVars(c);
    if (wordArray) DeclareWordArrayLoadVars(c);
    else DeclareByteArrayLoadVars(c);
}

} // namespace

void EmitArrayStore(Compiler& c, bool wordArray, const ElementValue& value, std::string_view array, const ElementIndex& index) {
    if (index.form == 'C') return StoreAtConstantIndex(c, wordArray, value, array, index.name);
    // A WORD value into a BYTE element is its low byte.
    ElementValue v = value;
    if (!wordArray && v.form == 'W') v.form = 'B';
    DeclareArrayAccessBytes(c, wordArray, true);
    if (ArrayInOneBank(c, array)) return StoreDirect(c, wordArray, v, array, index);
    StoreThroughLibrary(c, wordArray, v, array, index);
}

bool UpdateByteElementInPlace(Compiler& c, std::string_view array, const ElementIndex& index, char op, const ElementValue& value) {
    if (index.form != 'B' && index.form != 'W' && index.form != 'T') return false;
    // The bytes the load and the store through the library would take are declared in every pass,
    // as for any element access, so that the variables' places do not hang on the path this pass took.
    DeclareArrayAccessBytes(c, false, true);
    DeclareArrayAccessBytes(c, false, false);
    if (!ArrayInOneBank(c, array)) return false;
    if (c.device.core == Core::Bits12 && value.form != 'C' && !ReadableBesideElementCore12(c, array, value.name)) return false;
    AddressElement(c, false, array, index, kStoreIndexScratch);
    ChangeByteInPlace(c, c.device.core == Core::Bits18 ? "INDF0" : "INDF", op, value);
    EndIrp(c, array);
    return true;
}

void EmitArrayLoad(Compiler& c, bool wordArray, std::string_view array, const ElementIndex& index, const ElementDestination& dest) {
    if (index.form == 'C') return LoadAtConstantIndex(c, wordArray, array, index.name, dest);
    DeclareArrayAccessBytes(c, wordArray, false);
    if (ArrayInOneBank(c, array)) return LoadDirect(c, wordArray, array, index, dest);
    LoadThroughLibrary(c, wordArray, array, index, dest);
}
