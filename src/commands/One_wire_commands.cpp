#include "commands/One_wire_commands.h"

#include <cstdint>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Str_transfer.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// What one statement's opening leaves for the transfer and the resets.
struct OneWireStatement {
    std::string_view keyword; // OREAD or OWRITE, for messages
    uint32_t mode = 0;        // the mode constant, 0 to 7
    std::string presence{};   // the presence label, or empty
};

// The mode's three bits: a reset before, a reset after, bits instead of bytes.
constexpr ConstantRange kModes{0, 7};

bool ResetBefore(uint32_t mode) { return mode & 1; }
bool ResetAfter(uint32_t mode) { return mode & 2; }

void DeclareWork(Compiler& c) {
    UseSystemVariable(c, "GEN");
    if (c.device.core == Core::Bits18) UseSystemVariable(c, "GENL");
    for (const std::string_view name : {"GENH", "PP0", "PP0H", "PP1", "PP1H", "GPR"}) UseSystemVariable(c, name);
}

// The pin, the comma and the constant mode into GPR. False after a report.
bool ReadPinAndMode(Compiler& c, OneWireStatement& s) {
    if (!ReadPinOperand(c, false) || !ExpectComma(c)) return false;
    if (RefuseMacroOperand(c)) return false;
    if (CountOperands(c) > 1) return ReportError(c, 1, "Expressions not supported for " + std::string(s.keyword) + " mode"), false;
    if (RefuseConstantOutside(c, kModes)) return false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine) return false;
    if (operand.type != TypeConstant)
        return ReportError(c, 1, "Must be a constant declaration for " + std::string(s.keyword) + " mode"), false;
    s.mode = ParseNumericLiteral(c, operand.asmName);
    LoadByteConstant(c, c.lit.LiteralByteTexts.Low, "GPR");
    return true;
}

// With a presence label each reset the mode asks for calls the reset pulse itself and jumps when
// the carry says that no device answered. A reset the mode leaves out is not given: a reset after
// Read Scratchpad, say, would end the command before its bytes are read.
void ResetWithPresence(Compiler& c, std::string_view routine, const std::string& label) {
    RequestRoutine(c, &LibraryRequests::NeedOwPresence);
    RequestRoutine(c, &LibraryRequests::NeedOwRst);
    EmitCall(c, routine);
    EmitBitTestJump(c, 0, "STATUS", 0, label);
}

// The presence label, when a word stands before the list; then the reset before. False after a report.
bool ReadPresenceAndResetBefore(Compiler& c, OneWireStatement& s, std::string_view notFound, std::string_view resetRoutine) {
    if (!ExpectComma(c)) return false;
    if (RefuseMacroOperand(c)) return false;
    if (!PeekDottedWord(c).empty()) {
        ReadWord(c);
        std::string label = c.cur.TokenBuffer;
        if (!FindJumpLabel(c, 0, label)) return ReportError(c, 1, notFound), false;
        s.presence = label;
        if (ResetBefore(s.mode)) ResetWithPresence(c, resetRoutine, label);
        if (!ExpectComma(c)) return false;
    } else if (ResetBefore(s.mode)) {
        RequestRoutine(c, &LibraryRequests::NeedOwreset2);
        EmitCall(c, "ow@rst2");
    }
    if (!ExpectOpenBracket(c)) return false;
    c.cur.ItemCount = 0;
    return true;
}

void ResetAfterTransfer(Compiler& c, const OneWireStatement& s, std::string_view routine, std::string_view presenceRoutine) {
    if (!ResetAfter(s.mode)) return;
    if (!s.presence.empty()) return ResetWithPresence(c, presenceRoutine, s.presence);
    RequestRoutine(c, &LibraryRequests::NeedOwreset1);
    EmitCall(c, routine);
}

// Ends the bracketed list of items; true when the closing bracket and the statement end were read.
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

// The received byte is in PP1 on the 12-bit core (its routines return W cleared), in W elsewhere.
bool ByteInPp1(const Compiler& c) { return c.device.core == Core::Bits12; }

// The byte received into the variable or element.
void StoreReceived(Compiler& c, const Operand& operand) {
    const std::string name = operand.asmName;
    const bool pp1 = ByteInPp1(c);
    switch (operand.type) {
    case TypeByte: return pp1 ? MoveByte(c, "PP1", name) : StoreWToByte(c, name);
    case TypeWord: return pp1 ? MoveByteToWord(c, "PP1", name) : StoreWToWord(c, name);
    case TypeDword: return pp1 ? MoveByteToDword(c, "PP1", name) : StoreWToDword(c, name);
    case TypeFloat: return pp1 ? MoveByteToFloat(c, "PP1", name) : StoreWToFloat(c, name);
    case TypeBit: return pp1 ? MoveByteToBit(c, "PP1", name, operand.bit) : StoreWToBit(c, name, operand.bit);
    case TypeByteArray: return StoreByteArrayElement(c, operand, TypeByte, "PP1", 0);
    case TypeWordArray: return StoreWordArrayElement(c, operand, TypeByte, "PP1", 0);
    }
}

// SKIP n: the count into GEN4H, then that many bytes received and dropped.
bool SkipItem(Compiler& c) {
    UseSystemVariable(c, "GEN4H");
    ReadWord(c);
    if (!LoadCountInto(c, TypeByte, "GEN4H")) return false;
    // Received bytes are counted down in GEN4H; a count of 0 receives none.
    const std::string top = NewLabel(c, kFreshLabel);
    const std::string done = NewLabel(c, kFreshLabel);
    EmitMovfTest(c, "GEN4H");
    EmitBitTestJump(c, 1, "STATUS", 2, done);
    PostLabel(c, top);
    EmitCall(c, "ow@in");
    EmitDecfJumpIfNotZero(c, "GEN4H", top, 1);
    PostLabel(c, done);
    return !c.msg.ErrorOnLine;
}

bool ReadItem(Compiler& c) {
    const char first = PeekNonBlank(c);
    const std::string letters = PeekLetters(c);
    if (first == 'S' && letters == "STR") {
        if (c.device.core == Core::Bits12) return ReportError(c, 11, "STR modifier"), false;
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        GenStrIn(c, str, "ow@in", "PP1");
        return true;
    }
    if (first == 'S' && letters == "SKIP") return SkipItem(c);
    EmitCall(c, "ow@in");
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (c.msg.ErrorOnLine || RefuseNonStorageTarget(c, operand, BusItemName(operand, word))) return false;
    StoreReceived(c, operand);
    return true;
}

constexpr std::string_view kRefusedModifiers[] = {"SDEC", "SBIN", "SHEX", "IBIN", "ISBIN", "IHEX", "ISHEX",
                                                  "IDEC", "ISDEC", "HEX",  "BIN",  "DEC",  "REP"};

bool WriteItem(Compiler& c) {
    if (RefuseMacroOperand(c)) return false;
    const char first = PeekNonBlank(c);
    const std::string letters = PeekLetters(c);
    if (first == 'S' && letters == "STR") {
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        RequestRoutine(c, &LibraryRequests::NeedOwrite);
        GenStrOut(c, str, "ow@out", "WREG", TypeWReg);
        return true;
    }
    for (const std::string_view modifier : kRefusedModifiers)
        if (letters == modifier) return ReportError(c, 1, std::string(modifier) + " modifier not supported with OWRITE"), false;
    if (first == '@' || first == '#') return ReportError(c, 1, "ASCII modifier not supported with OWRITE"), false;
    if (!LoadCountInto(c, TypeWReg, "")) return false;
    RequestRoutine(c, &LibraryRequests::NeedOwrite);
    EmitCall(c, "ow@out");
    return !c.msg.ErrorOnLine;
}

} // namespace

void CompileOread(Compiler& c) {
    DeclareWork(c);
    EmitSourceLineMarker(c);
    OneWireStatement s{"OREAD", 0, ""};
    if (!ReadPinAndMode(c, s) || !ReadPresenceAndResetBefore(c, s, "Invalid LABEL name", "ow@rst")) return;
    RequestRoutine(c, &LibraryRequests::NeedOread);
    CompileList(c, [&] { return ReadItem(c); });
    ResetAfterTransfer(c, s, "ow@rst1", "ow@rst");
}

void CompileOwrite(Compiler& c) {
    DeclareWork(c);
    EmitSourceLineMarker(c);
    OneWireStatement s{"OWRITE", 0, ""};
    if (!ReadPinAndMode(c, s) || !ReadPresenceAndResetBefore(c, s, "Presence LABEL not found", "ow@rst")) return;
    CompileList(c, [&] { return WriteItem(c); });
    ResetAfterTransfer(c, s, "ow@rst1", "ow@rst");
}

void CompileOreadValue(Compiler& c, const ValueDestination& dest) {
    DeclareWork(c);
    EmitSourceLineMarker(c);
    OneWireStatement s{"OREAD", 0, ""};
    if (!ReadPinAndMode(c, s)) return;
    if (PeekNonBlank(c) == ',') {
        ++c.cur.LinePos;
        if (!ItemAfterComma(c)) return;
        if (!PeekDottedWord(c).empty()) {
            ReadWord(c);
            std::string label = c.cur.TokenBuffer;
            if (!FindJumpLabel(c, 0, label)) return ReportError(c, 1, "Presence LABEL not found");
            s.presence = label;
            if (ResetBefore(s.mode)) ResetWithPresence(c, "ow@rst", label);
        }
    } else if (ResetBefore(s.mode)) {
        RequestRoutine(c, &LibraryRequests::NeedOwreset2);
        EmitCall(c, "ow@rst2");
    }
    RequestRoutine(c, &LibraryRequests::NeedOread);
    EmitCall(c, "ow@in");
    const bool pp1 = ByteInPp1(c);
    switch (dest.kind) {
    case TypeByte: pp1 ? MoveByte(c, "PP1", dest.name) : StoreWToByte(c, dest.name); break;
    case TypeWord: pp1 ? MoveByteToWord(c, "PP1", dest.name) : StoreWToWord(c, dest.name); break;
    case TypeDword: pp1 ? MoveByteToDword(c, "PP1", dest.name) : StoreWToDword(c, dest.name); break;
    case TypeFloat: pp1 ? MoveByteToFloat(c, "PP1", dest.name) : StoreWToFloat(c, dest.name); break;
    case TypeBit: pp1 ? MoveByteToBit(c, "PP1", dest.name, dest.bit) : StoreWToBit(c, dest.name, dest.bit); break;
    default:
        // W, or an array element that the caller stores from W.
        if (pp1) MoveByteToW(c, "PP1");
        break;
    }
    ResetAfterTransfer(c, s, "ow@rst1", "ow@rst");
}
