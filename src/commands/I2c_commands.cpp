#include "commands/I2c_commands.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Output_core12.h"
#include "commands/Output_items.h"
#include "commands/Str_transfer.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Parser.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

using RequestFlag = bool LibraryRequests::*;

// One bus: its routines as the generated code names them, their request flags, and its device code
// for the characters of number items sent through ch@snd.
struct BusFamily {
    bool mssp;
    std::string_view out, out2, outb, stop;
    std::string_view in, in2, inb, inbValue, ack, inl;
    RequestFlag outFlag, outbFlag, inFlag, inbFlag;
    std::string_view deviceCode;
    std::string_view keyword; // BUSIN or HBUSIN, for messages
};

constexpr BusFamily kSoftwareBus{false,   "busout",  "busout2", "busoutb",
                                 "bus@stp", "busin",  "busin2",  "businb",
                                 "businb",  "bus@ack", "Businl", &LibraryRequests::NeedBusout,
                                 &LibraryRequests::NeedBusoutb, &LibraryRequests::NeedBusin, &LibraryRequests::NeedBusinb, "3",
                                 "BUSIN"};
constexpr BusFamily kMsspBus{true,     "hbusout",  "hbusout2", "hbusoutb",
                             "hbus@stp", "hbusin",  "hbusin2",  "hbusinb",
                             "hbusinb",  "hbus@ack", "HBusinl", &LibraryRequests::NeedHbusout,
                             &LibraryRequests::NeedHbusoutb, &LibraryRequests::NeedHbusin, &LibraryRequests::NeedHbusinb, "1",
                             "HBUSIN"};

// ---- shared steps ------------------------------------------------------------------------------------

// Devices without an MSSP, or whose MSSP is a slave only, cannot be bus masters.
bool RefuseWithoutMaster(Compiler& c) {
    if (c.device.MsspType == 0) return ReportErrorCode(c, 25), true;
    if (c.device.MsspType == 1) return ReportError(c, 1, "PICmicro Device only allows I2C Slave mode"), true;
    return false;
}

void DeclareInputWork(Compiler& c, const BusFamily& bus) {
    if (bus.mssp) UseSystemVariables(c, {"BPF", "GPR", "PP1", "PP3", "PP4"});
    else UseSystemVariables(c, {"BPF", "GPR", "PP1", "PP1H", "PP3", "PP4"});
}

// BPFH carries the character dispatcher's device code to the number and text items. The 12-bit
// library has no dispatcher: its items call the bus routines themselves, and the byte would be
// bank-0 RAM for nothing.
void DeclareOutputWork(Compiler& c, const BusFamily& bus) {
    UseSystemVariable(c, "BPF");
    if (c.device.core != Core::Bits12) UseSystemVariable(c, "BPFH");
    DeclareInputWork(c, bus);
}

// The byte names of a variable, highest first.
std::vector<std::string> BytesHighFirst(const std::string& name, int bytes) {
    static constexpr std::string_view kSuffixes[] = {"HHH", "HH", "H", ""};
    std::vector<std::string> names;
    for (int k = 4 - bytes; k < 4; ++k) names.push_back(name + std::string(kSuffixes[k]));
    return names;
}

// The value of a numeric constant as the bytes that go on the bus: one below 256, four from 65536,
// two otherwise; highest first.
std::vector<uint32_t> ConstantByteList(uint32_t value) {
    if (value < 256) return {value};
    if (value >= 65536) return {value >> 24, (value >> 16) & 255, (value >> 8) & 255, value & 255};
    return {value >> 8, value & 255};
}

// Does the item at the cursor end the list? Scans to the first "," or "]" outside brackets,
// parentheses and quotes; the cursor does not move.
bool ItemEndsList(const Compiler& c) {
    int depth = 0;
    bool quoted = false;
    for (uint32_t pos = c.cur.LinePos; pos < c.cur.LineLength; ++pos) {
        const char ch = c.cur.At(pos);
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '[' || ch == '(') ++depth;
        else if ((ch == ']' || ch == ')') && depth > 0) --depth;
        else if (ch == ']') return true;
        else if (ch == ',' || IsStatementEndChar(ch)) return false;
    }
    return false;
}

// ---- sending -----------------------------------------------------------------------------------------

// Sends the bytes in order: W loaded by `load`, all through the plain routine but the final one.
void SendNamedBytes(Compiler& c, const BusFamily& bus, const std::vector<std::string>& names, std::string_view last) {
    for (size_t k = 0; k < names.size(); ++k) {
        MoveByteToW(c, names[k]);
        EmitCall(c, k + 1 == names.size() ? last : bus.out);
    }
}

void SendConstantBytes(Compiler& c, const BusFamily& bus, const std::vector<uint32_t>& bytes, std::string_view last) {
    for (size_t k = 0; k < bytes.size(); ++k) {
        LoadWConstant(c, std::to_string(bytes[k]));
        EmitCall(c, k + 1 == bytes.size() ? last : bus.out);
    }
}

// An expression computed into PP7 (a DWORD when it holds one) and sent high byte first.
void SendExpression(Compiler& c, const BusFamily& bus, std::string_view last) {
    CountOperands(c);
    if (c.expr.scan.ExprHasDword) {
        UseSystemVariables(c, {"PP7", "PP7H", "PP7HH", "PP7HHH"});
        CompileExpression(c, TypeDword, "PP7", 0);
        return SendNamedBytes(c, bus, BytesHighFirst("PP7", 4), last);
    }
    UseSystemVariables(c, {"PP7", "PP7H"});
    CompileExpression(c, TypeWord, "PP7", 0);
    SendNamedBytes(c, bus, BytesHighFirst("PP7", 2), last);
}

// A single operand, already read and resolved, sent byte by byte by its kind.
void SendResolvedOperand(Compiler& c, const Operand& operand, const BusFamily& bus, std::string_view last) {
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeFloatConstant: {
        EncodeFloatConstant(c, name);
        const auto& texts = c.lit.EncodedFloatBytes.texts;
        return SendConstantBytes(c, bus,
                                 {static_cast<uint32_t>(std::stoul(texts[3])), static_cast<uint32_t>(std::stoul(texts[2])),
                                  static_cast<uint32_t>(std::stoul(texts[1])), static_cast<uint32_t>(std::stoul(texts[0]))},
                                 last);
    }
    case TypeConstant: return SendConstantBytes(c, bus, ConstantByteList(ParseNumericLiteral(c, name)), last);
    case TypeByteArray:
        LoadByteArrayElement(c, TypeWReg, "", 0);
        return EmitCall(c, last);
    case TypeWordArray: {
        const std::string temp = PushTempVariable(c, TypeWord);
        LoadWordArrayElement(c, TypeWord, temp, 0);
        PopTempVariable(c);
        return SendNamedBytes(c, bus, BytesHighFirst(temp, 2), last);
    }
    case TypeByte: return SendNamedBytes(c, bus, {name}, last);
    case TypeWord: return SendNamedBytes(c, bus, BytesHighFirst(name, 2), last);
    case TypeDword:
    case TypeFloat: return SendNamedBytes(c, bus, BytesHighFirst(name, 4), last);
    case TypeBit:
        MoveBitToW(c, name, operand.bit);
        return EmitCall(c, last);
    default: return ReportError(c, 21, "Label");
    }
}

// The address after the control byte: an expression, or one operand. False after a report.
bool SendAddress(Compiler& c, const BusFamily& bus, bool expressionFromTwo) {
    const uint32_t count = CountOperands(c);
    if (count == 0) return ReportErrorCode(c, 15), false;
    // A constant address goes out as one byte or two, by its size: a wider one would be cut.
    if (RefuseConstantOutside(c, CountRange(TypeWord))) return false;
    if (count > 1 || (!expressionFromTwo && count != 1)) {
        SendExpression(c, bus, bus.out);
        return !c.msg.ErrorOnLine;
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine) return false;
    SendResolvedOperand(c, operand, bus, bus.out);
    return !c.msg.ErrorOnLine;
}

// The control byte is in W. Sends it, the comma and, unless the list follows, the address; for a
// statement then the comma and the "[". False after a report.
bool ControlAndAddress(Compiler& c, const BusFamily& bus, bool statement) {
    EmitCall(c, bus.out);
    if (!ExpectComma(c)) return false;
    if (statement && PeekNonBlank(c) == '[') {
        ++c.cur.LinePos;
        c.cur.ItemCount = 0;
        return true;
    }
    if (!SendAddress(c, bus, !bus.mssp)) return false;
    if (!statement) return true;
    if (!ExpectComma(c) || !ExpectOpenBracket(c)) return false;
    c.cur.ItemCount = 0;
    return true;
}

// Ends a bracketed list: the closing bracket and the statement's end.
template <class Item>
void CompileList(Compiler& c, Item item) {
    while (true) {
        if (!item()) return;
        const char ch = PeekNonBlank(c);
        const bool ok = CheckBracketItemEnd(c);
        if (!ok || ch == ']' || c.cur.LinePos >= c.cur.LineLength) {
            if (c.msg.ErrorOnLine) return;
            if (!ExpectCloseBracket(c, ch)) return;
            ++c.cur.LinePos;
            CheckStatementEnd(c);
            return;
        }
    }
}

// A character of a quoted string as a Movlw operand.
std::string QuotedCharacter(char ch) {
    if (ch == '\'') return "'\\''";
    return std::string("'") + ch + "'";
}

// Each character through the plain routine; the string's last through the "2" entry when the string
// ends the list.
bool SendQuotedString(Compiler& c, const BusFamily& bus) {
    const bool last = ItemEndsList(c);
    const uint32_t open = c.cur.LinePos;
    uint32_t close = open + 1;
    while (close < c.cur.LineLength && c.cur.At(close) != '"') ++close;
    if (close >= c.cur.LineLength) return ReportError(c, 32, bus.mssp ? "HBUSOUT" : "BUSOUT"), false;
    for (uint32_t pos = open + 1; pos < close; ++pos) {
        EmitMovlw(c, QuotedCharacter(c.cur.TypedAt(pos)));
        EmitCall(c, last && pos + 1 == close ? bus.out2 : bus.out);
    }
    c.cur.LinePos = close + 1;
    return true;
}

bool IsStrWord(Compiler& c) { return PeekNonBlank(c) == 'S' && PeekLetters(c) == "STR"; }

// ---- BUSOUT and HBUSOUT ------------------------------------------------------------------------------

struct OutputList {
    const BusFamily& bus;
    OutputDevice device;
    bool codeLoaded = false;
};

// After an item whose characters went through ch@snd, or a STR array, the transfer is closed by the
// stop routine when it ends the list.
void StopWhenListEnds(Compiler& c, const BusFamily& bus) {
    if (PeekNonBlank(c) == ']') EmitCall(c, bus.stop);
}

bool OutputItem(Compiler& c, OutputList& list) {
    const BusFamily& bus = list.bus;
    if (IsStrWord(c)) {
        if (!bus.mssp && c.device.core == Core::Bits12) return ReportError(c, 11, "STR modifier"), false;
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        GenStrOut(c, str, bus.out, "WREG", TypeWReg);
        StopWhenListEnds(c, bus);
        return true;
    }
    if (IsModifierItemAt(c)) {
        // The number-to-text routines work in PP0 and PP0H, as for every output statement.
        UseSystemVariables(c, {"PP0", "PP0H"});
        // The 12-bit library has no character dispatcher: its decimal printer sends through busout.
        if (c.device.core == Core::Bits12) {
            if (!CompileBusNumberItemCore12(c)) return false;
            StopWhenListEnds(c, bus);
            return !c.msg.ErrorOnLine;
        }
        if (!CompileModifierItem(c, list.device, list.codeLoaded)) return false;
        StopWhenListEnds(c, bus);
        return !c.msg.ErrorOnLine;
    }
    if (PeekNonBlank(c) == '"') return SendQuotedString(c, bus);
    const uint32_t count = CountOperands(c);
    if (count == 0) return ReportErrorCode(c, 15), false;
    const bool last = ItemEndsList(c);
    const std::string_view routine = last ? bus.out2 : bus.out;
    if (count > 1) {
        SendExpression(c, bus, routine);
        return !c.msg.ErrorOnLine;
    }
    if (RefuseMacroOperand(c)) return false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine) return false;
    SendResolvedOperand(c, operand, bus, routine);
    return !c.msg.ErrorOnLine;
}

bool ParenthesisLeftOpen(const Compiler& c, uint32_t from) {
    int depth = 0;
    for (uint32_t p = from; p < c.cur.LinePos; ++p) depth += c.cur.At(p) == '(' ? 1 : c.cur.At(p) == ')' ? -1 : 0;
    return depth > 0;
}

void CompileOutput(Compiler& c, const BusFamily& bus) {
    EmitSourceLineMarker(c);
    DeclareOutputWork(c, bus);
    RequestRoutine(c, bus.outFlag);
    if (bus.mssp) RequestRoutine(c, &LibraryRequests::NeedMsspInit);
    if (IsStrWord(c)) {
        if (!bus.mssp && c.device.core == Core::Bits12) return ReportError(c, 1, "STR modifier not supported with 12-bit core devices");
        RequestRoutine(c, bus.outbFlag);
        ReadWord(c);
        StrOperand str;
        if (ReadStrOperand(c, str)) GenStrOut(c, str, bus.outb, "WREG", TypeWReg);
        return;
    }
    if (!bus.mssp && PeekNonBlank(c) == ',') return ReportErrorCode(c, 6);
    const uint32_t operandStart = c.cur.LinePos;
    if (!LoadCountInto(c, TypeWReg, "")) return;
    // The ")" of a "(" the operand left open; any other is stray text.
    if (PeekNonBlank(c) == ')' && ParenthesisLeftOpen(c, operandStart)) ++c.cur.LinePos;
    if (PeekNonBlank(c) != ',') {
        RequestRoutine(c, bus.outbFlag);
        EmitCall(c, bus.outb);
        return;
    }
    if (!ControlAndAddress(c, bus, true)) return;
    OutputList list{bus, OutputDevice{bus.deviceCode, bus.out, CharacterOutput::Rsout, true, false}};
    CompileList(c, [&] { return OutputItem(c, list); });
}

// ---- BUSIN and HBUSIN --------------------------------------------------------------------------------

// The byte just received into a BYTE: from PP1 on the 12-bit core, whose routines return W cleared.
void StoreReceivedByte(Compiler& c, const std::string& name) {
    if (c.device.core == Core::Bits12) return MoveByte(c, "PP1", name);
    StoreWToByte(c, name);
}

void StoreReceivedBit(Compiler& c, const std::string& name, uint8_t bit) {
    if (c.device.core == Core::Bits12) return MoveByteToBit(c, "PP1", name, bit);
    StoreWToBit(c, name, bit);
}

// A read that the slave did not acknowledge returns with the carry set (bit 0 of PP4 for the
// program) and nothing received: the store is jumped over, so the destination keeps its value. The
// statement's later reads fail the same way, so a value of several bytes is kept whole.
template <typename Store>
void StoreUnlessUnacknowledged(Compiler& c, Store&& store) {
    const std::string kept = NewLabel(c, kFreshLabel);
    EmitBitTestJump(c, 1, "STATUS", kCarry, kept);
    store();
    ResetRamBank(c);
    PostLabel(c, kept);
}

// Receives into the bytes, highest first: every byte through the plain routine but the final one.
void ReceiveBytes(Compiler& c, const BusFamily& bus, const std::vector<std::string>& names, std::string_view last) {
    for (size_t k = 0; k < names.size(); ++k) {
        EmitCall(c, k + 1 == names.size() ? last : bus.in);
        StoreUnlessUnacknowledged(c, [&] { StoreReceivedByte(c, names[k]); });
    }
}

// The variable or element receives its bytes.
void ReceiveIntoOperand(Compiler& c, const Operand& operand, const BusFamily& bus, std::string_view last) {
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByte: return ReceiveBytes(c, bus, {name}, last);
    case TypeWord: return ReceiveBytes(c, bus, BytesHighFirst(name, 2), last);
    case TypeDword:
    case TypeFloat: return ReceiveBytes(c, bus, BytesHighFirst(name, 4), last);
    case TypeBit:
        EmitCall(c, last);
        return StoreUnlessUnacknowledged(c, [&] { StoreReceivedBit(c, name, operand.bit); });
    case TypeByteArray:
        EmitCall(c, last);
        return StoreUnlessUnacknowledged(c, [&] { StoreByteArrayElement(c, operand, TypeByte, "PP1", 0); });
    case TypeWordArray: {
        const std::string temp = PushTempVariable(c, TypeWord);
        ReceiveBytes(c, bus, BytesHighFirst(temp, 2), last);
        // The carry of the last read still tells whether the temporary holds a value.
        StoreUnlessUnacknowledged(c, [&] { StoreWordArrayElement(c, operand, TypeWord, temp, 0); });
        PopTempVariable(c);
        return;
    }
    }
}

bool InputItem(Compiler& c, const BusFamily& bus) {
    if (IsStrWord(c)) {
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        GenStrIn(c, str, PeekNonBlank(c) == ']' ? bus.inl : bus.in, "PP1");
        return true;
    }
    if (!bus.mssp) {
        const std::string letters = PeekLetters(c);
        for (const std::string_view modifier : {"HEX", "DEC", "BIN"})
            if (letters == modifier) return ReportError(c, 1, std::string(modifier) + " modifier not compatible with BUSIN"), false;
    }
    const uint32_t count = CountOperands(c);
    if (count == 0) return ReportErrorCode(c, 15), false;
    if (count > 1)
        return ReportError(c, 1, bus.mssp ? "Expressions not supported at this position" : "Expressions cannot be used in this position"), false;
    const bool last = ItemEndsList(c);
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine || RefuseNonStorageTarget(c, operand, BusItemName(operand, word))) return false;
    ReceiveIntoOperand(c, operand, bus, last ? bus.in2 : bus.in);
    return true;
}

// BUSIN var: one variable received with no control byte, no address and no stop.
void ReceiveSingleVariable(Compiler& c, const BusFamily& bus, const std::string& word) {
    RequestRoutine(c, bus.inbFlag);
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine || RefuseNonStorageTarget(c, operand, BusItemName(operand, word))) return;
    if (operand.type == TypeByteArray || operand.type == TypeWordArray) return ReportError(c, 10, bus.keyword);
    ReceiveIntoOperand(c, operand, bus, bus.inb);
}

void CompileInput(Compiler& c, const BusFamily& bus) {
    EmitSourceLineMarker(c);
    DeclareInputWork(c, bus);
    RequestRoutine(c, bus.inFlag);
    if (bus.mssp) RequestRoutine(c, &LibraryRequests::NeedMsspInit);
    if (IsStrWord(c)) {
        RequestRoutine(c, bus.inbFlag);
        ReadWord(c);
        StrOperand str;
        if (ReadStrOperand(c, str)) GenStrIn(c, str, bus.inb, "PP1");
        return;
    }
    const uint32_t start = c.cur.LinePos;
    if (RefuseMacroOperand(c)) return;
    const std::string first = ReadDottedWord(c);
    if (!first.empty() && IsStatementEndChar(PeekNonBlank(c))) return ReceiveSingleVariable(c, bus, first);
    c.cur.LinePos = start;
    if (!LoadCountInto(c, TypeWReg, "")) return;
    if (!ControlAndAddress(c, bus, true)) return;
    CompileList(c, [&] { return InputItem(c, bus); });
}

// The value form with no operands: raw reads, acknowledged between the bytes.
void ReceiveRawValue(Compiler& c, const BusFamily& bus, const ValueDestination& dest) {
    RequestRoutine(c, bus.inbFlag);
    auto rawBytes = [&](const std::vector<std::string>& names) {
        for (size_t k = 0; k < names.size(); ++k) {
            if (k > 0) EmitCall(c, bus.ack);
            EmitCall(c, bus.inbValue);
            StoreReceivedByte(c, names[k]);
        }
    };
    switch (dest.kind) {
    case TypeWord:
    case TypeWordArray: return rawBytes(BytesHighFirst(dest.name, 2));
    case TypeDword:
    case TypeFloat: return rawBytes(BytesHighFirst(dest.name, 4));
    case TypeByte: return rawBytes({dest.name});
    case TypeBit:
        EmitCall(c, bus.inbValue);
        return StoreReceivedBit(c, dest.name, dest.bit);
    default:
        // The byte is left in W, for a W destination or the caller's array element.
        EmitCall(c, bus.inbValue);
        if (c.device.core == Core::Bits12) MoveByteToW(c, "PP1");
        return;
    }
}

// The value form after its control byte and address: the value ends the transfer.
void ReceiveAddressedValue(Compiler& c, const BusFamily& bus, const ValueDestination& dest) {
    switch (dest.kind) {
    case TypeWord:
    case TypeWordArray: return ReceiveBytes(c, bus, BytesHighFirst(dest.name, 2), bus.in2);
    case TypeDword:
    case TypeFloat: return ReceiveBytes(c, bus, BytesHighFirst(dest.name, 4), bus.in2);
    case TypeByte: return ReceiveBytes(c, bus, {dest.name}, bus.in2);
    case TypeBit:
        EmitCall(c, bus.in2);
        return StoreUnlessUnacknowledged(c, [&] { StoreReceivedBit(c, dest.name, dest.bit); });
    default:
        EmitCall(c, bus.in2);
        if (c.device.core == Core::Bits12) MoveByteToW(c, "PP1");
        return;
    }
}

void CompileInputValue(Compiler& c, const BusFamily& bus, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    DeclareInputWork(c, bus);
    RequestRoutine(c, bus.inFlag);
    if (bus.mssp) RequestRoutine(c, &LibraryRequests::NeedMsspInit);
    const bool parenthesised = bus.mssp && PeekNonBlank(c) == '(';
    if (parenthesised) ++c.cur.LinePos;
    if (!bus.mssp && PeekNonBlank(c) == ',') return ReportErrorCode(c, 6);
    if (PeekDottedWord(c).empty()) {
        ReceiveRawValue(c, bus, dest);
        if (parenthesised && PeekNonBlank(c) == ')') ++c.cur.LinePos;
        return;
    }
    if (!LoadCountInto(c, TypeWReg, "")) return;
    if (!ControlAndAddress(c, bus, false)) return;
    // HBUSIN($A1, 5): the parenthesis that closes the list belongs to it, not to what follows.
    if (parenthesised && PeekNonBlank(c) == ')') ++c.cur.LinePos;
    ReceiveAddressedValue(c, bus, dest);
    PeekNonBlank(c);
}

// ---- bus conditions ----------------------------------------------------------------------------------

struct BusCondition {
    std::string_view word;
    bool mssp;
    std::string_view routine;
    RequestFlag extra; // the block that holds the routine, besides the output block
};

// bus@ack and hbus@ack stand in the input blocks, which the output block alone does not bring in.
constexpr BusCondition kBusConditions[] = {
    {"BSTART", false, "bus@strt", &LibraryRequests::NeedBstart},    {"BRESTART", false, "bus@strt", &LibraryRequests::NeedBstart},
    {"BSTOP", false, "bus@stp", &LibraryRequests::NeedBusout},      {"BUSACK", false, "bus@ack", &LibraryRequests::NeedBusin},
    {"HBSTART", true, "hbus@strt", &LibraryRequests::NeedHbstart},  {"HBRESTART", true, "hbus@restrt", &LibraryRequests::NeedHbrestart},
    {"HBSTOP", true, "hbus@stp", &LibraryRequests::NeedHbusout},    {"HBUSACK", true, "hbus@ack", &LibraryRequests::NeedHbusin},
};

} // namespace

// The software bus drives its SDA and SCL pins by name: on a port the device lacks they are refused
// here, not in the assembler.
void CompileBusout(Compiler& c) {
    if (!RefuseBusPorts(c)) CompileOutput(c, kSoftwareBus);
}
void CompileBusin(Compiler& c) {
    if (!RefuseBusPorts(c)) CompileInput(c, kSoftwareBus);
}
void CompileBusinValue(Compiler& c, const ValueDestination& dest) {
    if (!RefuseBusPorts(c)) CompileInputValue(c, kSoftwareBus, dest);
}

void CompileHbusout(Compiler& c) {
    if (!RefuseWithoutMaster(c)) CompileOutput(c, kMsspBus);
}
void CompileHbusin(Compiler& c) {
    if (!RefuseWithoutMaster(c)) CompileInput(c, kMsspBus);
}
// Refused like the statements: on a device without a master-capable MSSP the library has no such
// routine, and the program would only fail in the assembler.
void CompileHbusinValue(Compiler& c, const ValueDestination& dest) {
    if (!RefuseWithoutMaster(c)) CompileInputValue(c, kMsspBus, dest);
}

void CompileBusCondition(Compiler& c, const std::string& word) {
    for (const BusCondition& condition : kBusConditions) {
        if (condition.word != word) continue;
        if (condition.mssp) {
            if (RefuseWithoutMaster(c)) return;
            RequestRoutine(c, &LibraryRequests::NeedHbusout);
            RequestRoutine(c, &LibraryRequests::NeedMsspInit);
        } else {
            if (RefuseBusPorts(c)) return;
            RequestRoutine(c, &LibraryRequests::NeedBusout);
        }
        RequestRoutine(c, condition.extra);
        // The routines keep the transfer's state in these bytes whatever the statement.
        DeclareInputWork(c, condition.mssp ? kMsspBus : kSoftwareBus);
        EmitSourceLineMarker(c);
        EmitCall(c, condition.routine);
        return;
    }
}
