/*
 * Turns the serial receive statements and their one-byte value forms into library calls. An entry
 * declares the routine's work bytes, parses the optional header, and records the labels, routine
 * name, device code and library request in a ReceiveContext. A statement then passes that context
 * to CompileInputItems, while a value form emits a single receive and stores the byte. Header
 * operands such as a time-out or a pin are loaded by code emitted during parsing, so the order of
 * the parsing steps is the order of the generated loads. A failed step has reported its error, and
 * the caller just returns.
 */
#include "commands/Serial_input.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Input_items.h"
#include "commands/Serial_mode.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Operand_loader.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// One USART's receive routines and registers.
struct Usart {
    std::string_view plain;     // routine without a time-out
    std::string_view timed;     // routine with a time-out in GEN
    InputRequest plainRequest;
    InputRequest timedRequest;
    InputRequest parityRequest;
    int plainCode;
    int timedCode;
    std::string_view word;      // for the value form's message
};

// The two numbers fill plainCode and then timedCode, so the untimed receiver has code 1 and the
// timed one code 0.
constexpr Usart kFirstUsart{"hrsin", "hrsin2", &LibraryRequests::NeedHrsin, &LibraryRequests::NeedHrsinTimeout,
                            &LibraryRequests::NeedHsPar, 1, 0, "HRSIN"};
constexpr Usart kSecondUsart{"hrsin@2", "hrsinto@2", &LibraryRequests::NeedHrsin2, &LibraryRequests::NeedHrsin2Timeout,
                             &LibraryRequests::NeedHsPar2, 9, 8, "HRSIN2"};

bool HasUsart(Compiler& c) {
    if (c.device.OnboardUart != 0) return true;
    ReportErrorCode(c, 23);
    return false;
}

// The general check comes first, so a device with no USART gets error 23 and not the message about
// the second one.
bool HasSecondUsart(Compiler& c) {
    if (!HasUsart(c)) return false;
    if (c.device.OnboardUart < 2) {
        ReportError(c, 1, "Device does not contain a 2nd USART");
        return false;
    }
    // The library holds the second USART's receivers for 16-bit core devices only.
    if (c.device.core != Core::Bits18) {
        ReportError(c, 1, "HRSIN2 and HSERIN2 only available on 16-bit core devices");
        return false;
    }
    return true;
}

// Compares addresses, not contents: a Usart must be passed on by reference, as a copy of
// kSecondUsart would be checked as the first USART.
bool HasUsartFor(Compiler& c, const Usart& u) { return &u == &kSecondUsart ? HasSecondUsart(c) : HasUsart(c); }

// A label operand read and checked; false after the report.
bool ReadLabel(Compiler& c, std::string& label) {
    label = ReadDottedWord(c);
    if (label.empty()) return ReportErrorCode(c, 15), false;
    // The result is ignored; ErrorOnLine decides, so a label that was read still fails when the
    // line already holds an error.
    FindJumpLabel(c, 1, label);
    return !c.msg.ErrorOnLine;
}

// A time-out of milliseconds into the WORD GEN, a constant held to 0 to 65535; an expression when
// several operands follow.
bool LoadTimeout(Compiler& c, std::string_view word) {
    // GEN and GENH are declared whatever `word` names, so callers must pass "GEN".
    UseSystemVariables(c, {"GEN", "GENH"});
    if (!LoadCountInto(c, TypeWord, word)) return false;
    return !c.msg.ErrorOnLine;
}

// ---------------------------------------------------------------- RSIN

// "{label}" after the keyword: the time-out label; false after a report.
bool ReadRsinTimeout(Compiler& c, std::string& label) {
    // The cursor must stand on "{" here, whereas ReadHrsinHeader expects it already past the
    // brace.
    ++c.cur.LinePos;
    label = ReadDottedWord(c);
    if (label.empty()) return ReportError(c, 17, "TIMEOUT LABEL"), false;
    FindJumpLabel(c, 1, label);
    if (c.msg.ErrorOnLine) return false;
    if (PeekNonBlank(c) != '}') return ReportErrorCode(c, 7), false;
    ++c.cur.LinePos;
    // The 12-bit receiver takes its time-out in PP3, the others in GEN.
    if (c.device.core == Core::Bits12) UseSystemVariables(c, {"PP3", "PP3H"});
    else UseSystemVariables(c, {"GEN", "GENH"});
    return true;
}

// An empty label selects the untimed routine, rsin with code 7; a label selects rsin2 with code 6.
// The time itself comes from the RsinTimeout setting, which is why the braces hold a label and no
// number. The request is only recorded here; the callers make it or pass it on.
ReceiveContext RsinContext(const Compiler& c, const std::string& timeoutLabel) {
    ReceiveContext r;
    r.core12 = c.device.core == Core::Bits12;
    r.timeoutMilliseconds = c.set.RsinTimeout;
    const bool timed = !timeoutLabel.empty();
    r.routine = timed ? "rsin2" : "rsin";
    r.timeoutLabel = timeoutLabel;
    r.deviceCode = timed ? 6 : 7;
    r.request = timed ? &LibraryRequests::NeedRsinto : &LibraryRequests::NeedRsin;
    return r;
}

// ---------------------------------------------------------------- HRSIN

// "{timeout, label[, parity label]}" or "{parity label}"; the cursor after "{".
bool ReadHrsinHeader(Compiler& c, const Usart& u, ReceiveContext& r) {
    // The first word is ambiguous, so its position is kept. In "{BadParity}" it is a known label
    // and the header ends there; in "{100, NoData, BadParity}" it is not, and the cursor goes back
    // so that the time-out is parsed from its first character.
    const uint32_t start = c.cur.LinePos;
    std::string first = ReadDottedWord(c);
    if (first.empty()) return ReportErrorCode(c, 15), false;
    if (FindJumpLabel(c, 0, first)) {
        UseSystemVariable(c, "PP4");
        r.parityLabel = first;
        RequestRoutine(c, u.parityRequest);
    } else {
        c.cur.LinePos = start;
        // This emits the load of GEN at once, ahead of the receive call that uses it.
        if (!LoadTimeout(c, "GEN") || !ExpectComma(c)) return false;
        if (!ReadLabel(c, r.timeoutLabel)) return false;
        if (PeekNonBlank(c) == ',') {
            ++c.cur.LinePos;
            std::string parity = ReadDottedWord(c);
            // Unlike the first word, this one has no second reading, so a word that is not a label
            // is an error.
            if (parity.empty() || !FindJumpLabel(c, 0, parity)) return ReportError(c, 1, "Must be a label for PARITY error to jump to"), false;
            UseSystemVariable(c, "PP4");
            r.parityLabel = parity;
            RequestRoutine(c, u.parityRequest);
        }
    }
    // Both header forms meet here, and success leaves the cursor after "}".
    if (PeekNonBlank(c) != '}') return ReportErrorCode(c, 7), false;
    ++c.cur.LinePos;
    return true;
}

// Must run after the header is parsed, because the time-out label makes the choice: the first
// USART gets hrsin without one and hrsin2 with one. A parity label does not change the routine;
// its support is requested separately while the header is read.
void ChooseUsartRoutine(const Usart& u, ReceiveContext& r) {
    const bool timed = !r.timeoutLabel.empty();
    r.routine = timed ? u.timed : u.plain;
    r.deviceCode = timed ? u.timedCode : u.plainCode;
    r.request = timed ? u.timedRequest : u.plainRequest;
}

void CompileHrsinStatement(Compiler& c, const Usart& u) {
    // The device check precedes any declaration or output, so a refused statement leaves nothing
    // behind.
    if (!HasUsartFor(c, u)) return;
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    EmitSourceLineMarker(c);
    ReceiveContext r;
    if (PeekNonBlank(c) == '{') {
        ++c.cur.LinePos;
        // The comma is demanded only after a header; without one the items follow the keyword
        // directly.
        if (!ReadHrsinHeader(c, u, r) || !ExpectComma(c)) return;
    }
    ChooseUsartRoutine(u, r);
    CompileInputItems(c, r);
}

// ---------------------------------------------------------------- HSERIN

void CompileHserinStatement(Compiler& c, const Usart& u) {
    if (!HasUsartFor(c, u)) return;
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    // The untimed receiver is requested before the header is known, so a timed statement requests
    // both receivers.
    RequestRoutine(c, u.plainRequest);
    EmitSourceLineMarker(c);
    ReceiveContext r;
    r.bracketed = true;
    if (PeekNonBlank(c) == '[') {
        ++c.cur.LinePos;
    } else {
        // The word is only peeked at: if it is no label it may begin the time-out expression,
        // which LoadTimeout has to read whole. The accepted headers are "[", "parity, [",
        // "timeout, label, [" and "parity, timeout, label, [", and each leaves the cursor after
        // the bracket.
        std::string word = PeekDottedWord(c);
        if (!word.empty() && FindJumpLabel(c, 0, word)) {
            ReadDottedWord(c);
            UseSystemVariable(c, "PP4");
            r.parityLabel = word;
            RequestRoutine(c, u.parityRequest);
            if (!ExpectComma(c)) return;
        }
        if (PeekNonBlank(c) == '[') {
            ++c.cur.LinePos;
        } else {
            if (!LoadTimeout(c, "GEN") || !ExpectComma(c)) return;
            if (!ReadLabel(c, r.timeoutLabel) || !ExpectComma(c) || !ExpectOpenBracket(c)) return;
        }
    }
    ChooseUsartRoutine(u, r);
    // The request moves to numberRequest and is made here, so the item compiler finds `request`
    // null. HRSIN does the reverse and leaves its request in `request`.
    r.numberRequest = r.request;
    r.request = nullptr;
    RequestRoutine(c, r.numberRequest);
    CompileInputItems(c, r);
}

// ---------------------------------------------------------------- value forms

void StoreReceivedByte(Compiler& c, const ValueDestination& d) {
    // The byte arrives in W. A kind without a case emits nothing and so leaves it there, which is
    // all that a W destination needs.
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWToWord(c, d.name);
    case TypeDword: return StoreWToDword(c, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeFloat: return StoreWToFloat(c, d.name);
    default: return;
    }
}

// The 12-bit library returns the byte in PP1.
void StoreReceivedByte12(Compiler& c, const ValueDestination& d) {
    // Since the byte is in PP1, the default has to load W explicitly, where the other cores'
    // version can do nothing.
    switch (d.kind) {
    case TypeByte: return MoveByte(c, "PP1", d.name);
    case TypeWord:
    case TypeWordArray: return MoveByteToWord(c, "PP1", d.name);
    case TypeDword: return MoveByteToDword(c, "PP1", d.name);
    case TypeBit: return MoveByteToBit(c, "PP1", d.name, d.bit);
    default: return MoveByteToW(c, "PP1");
    }
}

// The 12-bit value form knows only ", {label}"; any other comma belongs to the surrounding
// statement. True with the cursor after "{".
bool OpensTimeoutBrace(Compiler& c) {
    // Both characters must match before anything is consumed: ", {NoData}" leaves the cursor on
    // the N, while ", B" puts it back before the comma without a report.
    const uint32_t start = c.cur.LinePos;
    if (PeekNonBlank(c) == ',') {
        ++c.cur.LinePos;
        if (PeekNonBlank(c) == '{') {
            ++c.cur.LinePos;
            return true;
        }
    }
    c.cur.LinePos = start;
    return false;
}

// After the keyword: a comma and "{" open the header; a comma before an item modifier is refused,
// since the value form receives one byte; any other comma belongs to the surrounding statement.
// True when the header's "{" was consumed; false with the cursor restored otherwise.
bool OpensValueHeader(Compiler& c, std::string_view word) {
    // False also follows a reported error, so callers must test ErrorOnLine before they emit
    // anything.
    const uint32_t start = c.cur.LinePos;
    if (PeekNonBlank(c) != ',') return false;
    ++c.cur.LinePos;
    if (PeekNonBlank(c) == '{') {
        ++c.cur.LinePos;
        return true;
    }
    const std::string next = PeekDottedWord(c);
    if (next.empty()) {
        ReportErrorCode(c, 6);
        return false;
    }
    if (KeywordLookup(next).KeywordClass == ClassItemModifier) {
        ReportError(c, 1, "Cannot use a MODIFIER with inline version of " + std::string(word));
        return false;
    }
    c.cur.LinePos = start;
    return false;
}

void CompileHrsinValueOf(Compiler& c, const Usart& u, const ValueDestination& dest) {
    if (!HasUsartFor(c, u)) return;
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    EmitSourceLineMarker(c);
    ReceiveContext r;
    // The header is read only if its brace was consumed, which is the cursor position
    // ReadHrsinHeader needs.
    if (OpensValueHeader(c, u.word) && !ReadHrsinHeader(c, u, r)) return;
    // Catches the errors for which OpensValueHeader returned false.
    if (c.msg.ErrorOnLine) return;
    ChooseUsartRoutine(u, r);
    // No item list follows to make the request, so the value form makes it itself. The store must
    // come straight after the receive, because other code in between could overwrite W.
    RequestRoutine(c, r.request);
    EmitReceive(c, r);
    StoreReceivedByte(c, dest);
}

// ---------------------------------------------------------------- SERIN

// A pin given as PORT.bit: its port's address and the bit's mask, for the routine's own port
// access (the high byte of the address as well on the 16-bit core).
void LoadBitPin(Compiler& c, std::string_view port, uint32_t bit, std::string_view gen) {
    // With `gen` as "GEN", address 3969 and bit 3, GEN gets 129 (the low byte) and GENH gets 8 (1
    // shifted by 3). On the 16-bit core GENL also gets 15, the high byte.
    const uint32_t address = GetVariableAddress(c, port);
    const std::string name(gen);
    LoadByteConstant(c, std::to_string(address & 255), name);
    // The bit number is reduced to 0 to 7 so that the mask fits a byte: bit 10 gives 4.
    LoadByteConstant(c, std::to_string(1u << (bit & 7)), name + "H");
    if (c.device.core == Core::Bits18) LoadByteConstant(c, std::to_string(address >> 8), name + "L");
    if (c.device.core == Core::Bits14) LoadPinBank14(c, port, bit, name + "L");
}

// The data or flow pin: PORT.bit, or a pin number handed to p@gen / p@gen2.
bool LoadSerinPin(Compiler& c, std::string_view gen, std::string_view routine, InputRequest request) {
    // The pin must be a single operand; an expression is refused before any of it is read.
    if (CountOperands(c) > 1) return ReportErrorCode(c, 12), false;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    const uint32_t type = resolved->type;
    if (type == TypeByteArray || type == TypeWordArray) return ReportErrorCode(c, 13), false;
    if (type == TypeBit) {
        // Address and mask are known at compile time, so this form needs no conversion routine.
        LoadBitPin(c, resolved->asmName, resolved->bit, gen);
        return true;
    }
    // What remains is a pin number. It goes to W, constants included, and the routine converts it
    // at run time, so nothing that changes W may be emitted between these loads and the call.
    const std::string name = resolved->asmName;
    switch (type) {
    case TypeByte: MoveByteToW(c, name); break;
    case TypeWord: MoveWordToW(c, name); break;
    case TypeDword: MoveDwordToW(c, name); break;
    case TypeConstant: LoadWConstant(c, std::to_string(ParseNumericLiteral(c, name))); break;
    case TypeFloatConstant: LoadFloatLiteralToW(c, name); break;
    case TypeFloat: MoveFloatToW(c, name); break;
    default: return ReportError(c, 21, word), false;
    }
    RequestRoutine(c, request);
    DeclarePinNumberBank14(c, std::string(gen) + "L");
    EmitCall(c, routine);
    return true;
}

} // namespace

void CompileRsin(Compiler& c) {
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    EmitSourceLineMarker(c);
    std::string timeoutLabel;
    // With a brace, both the header and a comma after it are required; without one, neither is
    // looked for.
    if (PeekNonBlank(c) == '{' && (!ReadRsinTimeout(c, timeoutLabel) || !ExpectComma(c))) return;
    ReceiveContext r = RsinContext(c, timeoutLabel);
    r.numberRequest = r.request;
    CompileInputItems(c, r);
}

void CompileRsinValue(Compiler& c, const ValueDestination& dest) {
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    EmitSourceLineMarker(c);
    std::string timeoutLabel;
    // The 12-bit test never reports, so there a comma before a modifier is left to the surrounding
    // statement; the other cores refuse it.
    if (c.device.core == Core::Bits12 ? OpensTimeoutBrace(c) : OpensValueHeader(c, "RSIN")) {
        // Both tests stop after "{", but ReadRsinTimeout steps over the brace itself, so the
        // cursor goes back by one.
        --c.cur.LinePos;
        if (!ReadRsinTimeout(c, timeoutLabel)) return;
    }
    if (c.msg.ErrorOnLine) return;
    const ReceiveContext r = RsinContext(c, timeoutLabel);
    RequestRoutine(c, r.request);
    EmitReceive(c, r);
    if (r.core12) return StoreReceivedByte12(c, dest);
    StoreReceivedByte(c, dest);
}

void CompileHrsin(Compiler& c) { CompileHrsinStatement(c, kFirstUsart); }
void CompileHrsin2(Compiler& c) { CompileHrsinStatement(c, kSecondUsart); }
void CompileHserin(Compiler& c) { CompileHserinStatement(c, kFirstUsart); }
void CompileHserin2(Compiler& c) { CompileHserinStatement(c, kSecondUsart); }
void CompileHrsinValue(Compiler& c, const ValueDestination& dest) { CompileHrsinValueOf(c, kFirstUsart, dest); }
void CompileHrsin2Value(Compiler& c, const ValueDestination& dest) { CompileHrsinValueOf(c, kSecondUsart, dest); }

void CompileSerin(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) UseSystemVariables(c, {"GENL", "GEN2L"});
    UseSystemVariables(c, {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "PP0", "PP0H", "PP1", "PP1H", "PP4", "PP5", "PP5H"});
    // The plain receiver is requested for every SERIN; flow control and a time-out add their own
    // requests further down.
    RequestRoutine(c, &LibraryRequests::NeedSerin);
    if (!LoadSerinPin(c, "GEN", "p@gen", &LibraryRequests::NeedPGen)) return;
    bool flow = false;
    if (PeekNonBlank(c) == '\\') {
        ++c.cur.LinePos;
        if (!LoadSerinPin(c, "GEN2", "p@gen2", &LibraryRequests::NeedPGen2)) return;
        flow = true;
        RequestRoutine(c, &LibraryRequests::NeedSrinF);
    }
    // Both refusals examine the mode operand at the cursor, so they must come before it is loaded.
    // On a 14-bit core at 4 MHz the receive floor is 29: a constant mode of 84 passes, while 20 is
    // refused with "at most 20408 baud (mode 29)", from 1000000 / 49.
    if (!ExpectComma(c) || RefuseConstantOutside(c, CountRange(TypeWord)) || RefuseSerialModeTooFast(c, SerialWay::Receive)) return;
    if (!LoadOperandInto(c, TypeWord, "PP5", 0) || c.msg.ErrorOnLine || !ExpectComma(c)) return;
    ReceiveContext r;
    r.bracketed = true;
    r.waitFloat = false;
    if (PeekNonBlank(c) == '[') {
        ++c.cur.LinePos;
    } else {
        std::string word = PeekDottedWord(c);
        if (!word.empty() && FindJumpLabel(c, 0, word)) {
            ReadDottedWord(c);
            r.parityLabel = word;
            if (!ExpectComma(c)) return;
        }
        if (PeekNonBlank(c) == '[') {
            ++c.cur.LinePos;
        } else {
            // GEN and GEN2 already hold the pins, so the time-out goes to GEN3. The flow pin was
            // parsed earlier, so the matching timed receiver can be chosen here.
            RequestRoutine(c, flow ? &LibraryRequests::NeedSrinFt : &LibraryRequests::NeedSrinT);
            if (!LoadCountInto(c, TypeWord, "GEN3") || c.msg.ErrorOnLine || !ExpectComma(c)) return;
            if (!ReadLabel(c, r.timeoutLabel) || !ExpectComma(c) || !ExpectOpenBracket(c)) return;
        }
    }
    const bool timed = !r.timeoutLabel.empty();
    // Time-out and flow control choose among four receivers: both give srin@ft (code 2), a
    // time-out alone srin@t (3), flow alone srin@f (4), neither serin (5). Their requests were
    // made during parsing, so `request` is not set here.
    r.routine = timed ? (flow ? "srin@ft" : "srin@t") : (flow ? "srin@f" : "serin");
    r.deviceCode = timed ? (flow ? 2 : 3) : (flow ? 4 : 5);
    CompileInputItems(c, r);
}

void GenRsinValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileRsinValue(c, {kind, std::string(dest), bit}); }
void GenHrsinValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileHrsinValue(c, {kind, std::string(dest), bit}); }
void GenHrsin2Value(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileHrsin2Value(c, {kind, std::string(dest), bit}); }
