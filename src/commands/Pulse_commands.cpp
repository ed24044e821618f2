#include "commands/Pulse_commands.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Delays.h"
#include "control/Table_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Operand_loader.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

using Flag = bool LibraryRequests::*;

// What the second operand is and where it goes.
enum class Argument : uint8_t {
    State,      // PULSIN, RCIN: HIGH, LOW or a constant, as 0 or 1 in PP0
    Period,     // PULSOUT: WORD PP0
    Scale,      // POT: BYTE PP2
    CountTime,  // COUNTER: WORD PP1, milliseconds
};

// Where the routine leaves its result.
enum class Result : uint8_t {
    None,     // PULSOUT
    WordPp0,  // PULSIN, RCIN: PP0H:PP0
    BytePp0H, // POT: PP0H, and W on 14- and 16-bit cores
    WordPp1,  // COUNTER: PP1H:PP1, the low byte also in W on 14- and 16-bit cores
};

struct PulseCommand {
    std::string_view keyword;
    std::string_view bitRoutine;    // pin as register bit: FSR and W (GEN, GENL, GENH on the 16-bit core)
    std::string_view numberRoutine; // pin number in W
    Flag bitFlag;
    Flag numberFlag;
    Argument argument;
    Result result;
};

constexpr PulseCommand kPulsin{"PULSIN", "p@in", "p@inn", &LibraryRequests::NeedPulsinCore, &LibraryRequests::NeedPulsin,
                               Argument::State, Result::WordPp0};
constexpr PulseCommand kRcin{"RCIN", "rc@in", "rc@inn", &LibraryRequests::NeedRcinCore, &LibraryRequests::NeedRcin,
                             Argument::State, Result::WordPp0};
constexpr PulseCommand kPulsout{"PULSOUT", "p@out", "p@outn", &LibraryRequests::NeedPulsoutCore, &LibraryRequests::NeedPulsout,
                                Argument::Period, Result::None};
constexpr PulseCommand kPot{"POT", "pot", "potn", &LibraryRequests::NeedPotCore, &LibraryRequests::NeedPot, Argument::Scale,
                            Result::BytePp0H};
constexpr PulseCommand kCounter{"COUNTER", "c@nt", "c@ntn", &LibraryRequests::NeedCounterCore, &LibraryRequests::NeedCounter,
                                Argument::CountTime, Result::WordPp1};

// The pin variables of the routines: the mask alone on the 12-bit core (FSR holds the port), the
// mask on the 14-bit core (the routine keeps it in GEN), the whole address and mask on the 16-bit core.
void DeclarePinVariables(Compiler& c) {
    if (c.device.core == Core::Bits12) return UseSystemVariables(c, {"GENH"});
    if (c.device.core == Core::Bits18) return UseSystemVariables(c, {"GEN", "GENL", "GENH"});
    UseSystemVariables(c, {"GEN"});
}

void DeclareWorkVariables(Compiler& c, const PulseCommand& cmd) {
    if (cmd.argument == Argument::CountTime) {
        if (c.device.core == Core::Bits12) UseSystemVariables(c, {"PP4"});
        else if (c.device.core == Core::Bits18) UseSystemVariables(c, {"PP4H", "PP6H", "GEN", "GENL"});
        else UseSystemVariables(c, {"PP4H", "PP6H"});
        return UseSystemVariables(c, {"GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"});
    }
    DeclarePinVariables(c);
    UseSystemVariables(c, {"PP0", "PP0H"});
    if (cmd.argument == Argument::State) UseSystemVariables(c, {"PP1"});
    if (cmd.argument == Argument::Scale) UseSystemVariables(c, {"PP2"});
    // The 16-bit pot charges the capacitor through dl@ms, which counts in PP1 and PP1H.
    if (cmd.argument == Argument::Scale && c.device.core == Core::Bits18) UseSystemVariables(c, {"PP1", "PP1H"});
}

// A pin as read: a register bit, or a pin number of some kind, loaded just before the call.
struct PinOperand {
    bool bitForm = false;
    std::string name;
    uint32_t bit = 0;
    uint32_t kind = 0;
};

// The pin operand, refused as a macro name (34), an expression (12), missing (15), an array element
// (13) or a kind that holds no pin number (21). False after a report.
bool ReadPin(Compiler& c, PinOperand& pin) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    if (CountOperands(c) > 1) return ReportErrorCode(c, 12), false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    pin = {operand.type == TypeBit, operand.asmName, operand.bit, operand.type};
    if (pin.kind == TypeByteArray || pin.kind == TypeWordArray) return ReportErrorCode(c, 13), false;
    if (!pin.bitForm && !IsPinNumberKind(pin.kind)) return ReportError(c, 21, word), false;
    return !RefuseConstantPinNumber(c, operand, word);
}

// The routine of the pin's form requested; a pin number is converted through c@pin, which keeps
// the number in PP4.
void RequestRoutine(Compiler& c, const PulseCommand& cmd, const PinOperand& pin) {
    RequestRoutine(c, pin.bitForm ? cmd.bitFlag : cmd.numberFlag);
    if (!pin.bitForm) UseSystemVariable(c, "PP4");
    // The number entry clears the high address byte that pins carry in a program with a pin above
    // address 255.
    if (!pin.bitForm) DeclarePinNumberBank14(c, "GENL");
}

// The pin into the routine's registers: a register bit as address and mask (GEN, GENL, GENH on the
// 16-bit core; FSR and W elsewhere), a pin number into W.
void LoadPin(Compiler& c, const PinOperand& pin) {
    if (!pin.bitForm) return LoadPinNumberToW(c, pin.kind, pin.name);
    if (c.device.core == Core::Bits18) return LoadPinToGen(c, pin.name, pin.bit);
    LoadPinAddressFsr(c, pin.name, pin.bit);
}

void CallRoutine(Compiler& c, const PulseCommand& cmd, const PinOperand& pin) {
    EmitCall(c, pin.bitForm ? cmd.bitRoutine : cmd.numberRoutine);
}

// HIGH is 1, LOW 0, a constant 1 when its low byte is not zero; into PP0.
bool LoadState(Compiler& c) {
    const std::string peeked = PeekDottedWord(c);
    std::string state;
    if (peeked == "HIGH" || peeked == "LOW") {
        ReadWord(c);
        state = peeked == "HIGH" ? "1" : "0";
    } else {
        if (CountOperands(c) > 1) return ReportError(c, 1, "Expressions cannot be used for STATE value"), false;
        if (RefuseConstantOutside(c, CountRange(TypeByte))) return false;
        const std::string word = ReadOperandWord(c);
        if (word.empty()) return false;
        const Operand operand = ResolveOperand(c, 1, word);
        if (operand.type != TypeConstant) return ReportError(c, 1, "Must be a CONSTANT declaration for the STATE"), false;
        state = (ReadNumericLiteral(operand.asmName).value & 255) != 0 ? "1" : "0";
    }
    LoadByteConstant(c, state, "PP0");
    return true;
}

// The pin's direction register bit cleared: an output (through the shadow on the 12-bit core).
void MakeOutput(Compiler& c, const PinOperand& pin) {
    const auto bit = static_cast<uint8_t>(pin.bit);
    if (c.device.core == Core::Bits12) return SetPinDirection12(c, "0", pin.name, bit);
    LoadBitConstant(c, "0", GetTrisRegisterOfPort(c, pin.name), bit);
}

// PULSOUT's optional initial state: the pin made an output idling at the level opposite the pulse.
bool ReadInitialState(Compiler& c, const PinOperand& pin) {
    if (PeekNonBlank(c) != ',') return true;
    ++c.cur.LinePos;
    if (!pin.bitForm) return ReportError(c, 1, "Optional HIGH/LOW only allowed when PORT.BIT used for PIN assignment"), false;
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportError(c, 1, "Initial state condition missing"), false;
    if (word != "HIGH" && word != "LOW") return ReportError(c, 1, "Invalid 'initial state' condition. HIGH or LOW only"), false;
    MakeOutput(c, pin);
    LoadBitConstant(c, word == "HIGH" ? "0" : "1", pin.name, static_cast<uint8_t>(pin.bit));
    return true;
}

bool LoadArgument(Compiler& c, const PulseCommand& cmd, const PinOperand& pin) {
    switch (cmd.argument) {
    case Argument::State: return LoadState(c);
    case Argument::Period: return LoadCountInto(c, TypeWord, "PP0") && ReadInitialState(c, pin);
    case Argument::Scale: return LoadCountInto(c, TypeByte, "PP2");
    case Argument::CountTime: return LoadCountInto(c, TypeWord, "PP1");
    }
    return false;
}

// The routine's result into the destination. Routines of the 12-bit core return with W cleared, so
// their results are always taken from the work bytes; an array element takes it from them too.
void Deliver(Compiler& c, const PulseCommand& cmd, const TableDestination& dest) {
    const bool inW = c.device.core != Core::Bits12 && !dest.arrayElement;
    switch (cmd.result) {
    case Result::None: return;
    case Result::WordPp0: return DeliverWord(c, dest, "PP0");
    case Result::BytePp0H:
        if (inW) return DeliverW(c, dest);
        return DeliverByte(c, dest, "PP0H");
    case Result::WordPp1:
        if (!inW) return DeliverWord(c, dest, "PP1");
        switch (dest.kind) {
        case TypeWord: return StoreWordFromWAndHigh(c, "PP1", dest.name);
        case TypeDword: return StoreWordFromWAndHighToDword(c, "PP1", dest.name);
        case TypeFloat: return MoveWordToFloat(c, "PP1", dest.name);
        default: return DeliverW(c, dest);
        }
    }
}

// COUNTER on the 16-bit core takes its pin before the period: c@nt reloads the port from GEN, GENL
// and GENH, which the period's load leaves alone.
bool PinFirst(const Compiler& c, const PulseCommand& cmd) { return cmd.argument == Argument::CountTime && c.device.core == Core::Bits18; }

void LoadPinEarly(Compiler& c, const PinOperand& pin) {
    if (pin.bitForm) return LoadPinToGen(c, pin.name, pin.bit);
    RequestRoutine(c, &LibraryRequests::NeedPGen);
    LoadPinNumberToW(c, pin.kind, pin.name);
    EmitCall(c, "p@gen");
}

// Everything up to the call; false after a report.
bool CompilePulseCall(Compiler& c, const PulseCommand& cmd) {
    EmitSourceLineMarker(c);
    DeclareWorkVariables(c, cmd);
    PinOperand pin;
    if (!ReadPin(c, pin)) return false;
    RequestRoutine(c, cmd, pin);
    if (!ExpectComma(c)) return false;
    const bool pinFirst = PinFirst(c, cmd);
    if (pinFirst) LoadPinEarly(c, pin);
    if (!LoadArgument(c, cmd, pin)) return false;
    if (!pinFirst) LoadPin(c, pin);
    CallRoutine(c, cmd, pin);
    return true;
}

void CompileStatementForm(Compiler& c, const PulseCommand& cmd) {
    if (!CompilePulseCall(c, cmd)) return;
    TableDestination dest;
    if (!ReadTableDestination(c, dest)) return;
    Deliver(c, cmd, dest);
    CheckStatementEnd(c);
}

void CompileValueForm(Compiler& c, const PulseCommand& cmd, uint8_t kind, std::string_view name, uint8_t bit) {
    if (CompilePulseCall(c, cmd)) Deliver(c, cmd, ValueTableDestination(kind, name, bit));
}

// PWM: the duty into PP1 and the number of cycles into PP0H:PP0, then the pin.
void CompilePwmCall(Compiler& c) {
    EmitSourceLineMarker(c);
    DeclarePinVariables(c);
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H", "PP2"});
    PinOperand pin;
    if (!ReadPin(c, pin)) return;
    RequestRoutine(c, pin.bitForm ? &LibraryRequests::NeedPwm : &LibraryRequests::NeedPwmN);
    if (!pin.bitForm) UseSystemVariable(c, "PP4");
    if (!ExpectComma(c) || !LoadCountInto(c, TypeByte, "PP1")) return;
    if (!ExpectComma(c) || !LoadCountInto(c, TypeWord, "PP0")) return;
    LoadPin(c, pin);
    EmitCall(c, pin.bitForm ? "pwm" : "pwm@n");
    CheckStatementEnd(c);
}

} // namespace

void CompilePulsinStatement(Compiler& c) { CompileStatementForm(c, kPulsin); }
void CompileRcinStatement(Compiler& c) { CompileStatementForm(c, kRcin); }
void CompilePotStatement(Compiler& c) { CompileStatementForm(c, kPot); }
void CompileCounterStatement(Compiler& c) { CompileStatementForm(c, kCounter); }

void CompilePulsinValue(Compiler& c, const ValueDestination& d) { CompileValueForm(c, kPulsin, d.kind, d.name, d.bit); }
void CompileRcinValue(Compiler& c, const ValueDestination& d) { CompileValueForm(c, kRcin, d.kind, d.name, d.bit); }
void CompilePotValue(Compiler& c, const ValueDestination& d) { CompileValueForm(c, kPot, d.kind, d.name, d.bit); }
void CompileCounterValue(Compiler& c, const ValueDestination& d) { CompileValueForm(c, kCounter, d.kind, d.name, d.bit); }

void CompilePulsinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileValueForm(c, kPulsin, kind, dest, bit); }
void CompileRcinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileValueForm(c, kRcin, kind, dest, bit); }
void CompilePotCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileValueForm(c, kPot, kind, dest, bit); }

void CompilePulsout(Compiler& c) {
    if (CompilePulseCall(c, kPulsout)) CheckStatementEnd(c);
}

void CompilePwm(Compiler& c) { CompilePwmCall(c); }

// SERVO: the pin made an output and driven high, one microsecond delay call, the pin driven low. The
// pulse lasts the delay plus the few instructions that load its width.
void CompileServo(Compiler& c) {
    EmitSourceLineMarker(c);
    UseSystemVariables(c, {"PP0", "PP0H"});
    RequestRoutine(c, &LibraryRequests::NeedDelayus);
    if (RefuseMacroOperand(c)) return;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return;
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != TypeBit) return ReportError(c, 1, "Must be a PORT.BIT declaration for the SERVO pin");
    const PinOperand pin{true, operand.asmName, operand.bit, TypeBit};
    if (!ExpectComma(c)) return;
    MakeOutput(c, pin);
    LoadBitConstant(c, "1", pin.name, static_cast<uint8_t>(pin.bit));
    if (RefuseMacroOperand(c)) return;
    CompileMicrosecondDelayCall(c);
    LoadBitConstant(c, "0", pin.name, static_cast<uint8_t>(pin.bit));
    CheckStatementEnd(c);
}
