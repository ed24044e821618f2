#include "commands/Hpwm.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "symbols/Device_peripherals.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

uint64_t InstructionRate(int xtalMHz) { return static_cast<uint64_t>(xtalMHz > 0 ? xtalMHz : 0) * 1000000 / 4; }

// PWM is a function of the CCP module, whatever serial modules the device has.
bool HasCcp(Compiler& c) {
    std::string name = "CCP1CON";
    return LookupVariable(c, 0, name).has_value();
}

// The part's CCP modules: CCP1CON, CCP2CON ... from its register list, counted up to the first missing.
uint32_t CcpModuleCount(Compiler& c) {
    uint32_t count = 0;
    for (;;) {
        std::string name = "CCP" + std::to_string(count + 1) + "CON";
        if (!LookupVariable(c, 0, name)) return count;
        ++count;
    }
}

// The run-time routine drives CCP1 and CCP2.
constexpr uint32_t kHpwmModules = 2;

// The channel as read, loaded into W after the duty and the frequency.
struct Channel {
    uint32_t kind = 0;
    std::string name;
    std::string word;
    uint8_t bit = 0;
};

bool ReadChannel(Compiler& c, Channel& ch) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    if (CountOperands(c) > 1) return ReportError(c, 1, "Expressions not supported for the HPWM channel"), false;
    ch.word = ReadOperandWord(c);
    if (ch.word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, ch.word);
    ch = {operand.type, operand.asmName, ch.word, static_cast<uint8_t>(operand.bit)};
    // An array element's index would have to be read after the other operands: refused by name.
    if (ch.kind != TypeBit && !IsPinNumberKind(ch.kind)) return ReportError(c, 21, ch.word), false;
    return true;
}

void LoadChannel(Compiler& c, const Channel& ch) {
    if (ch.kind == TypeBit) return MoveBitToW(c, ch.name, ch.bit);
    LoadPinNumberToW(c, ch.kind, ch.name);
}

// A constant frequency (a number, a CON, an expression of constants, a negative one) must lie where
// Timer2 reaches; false after a report.
bool CheckConstantFrequency(Compiler& c) {
    const std::optional<double> folded = PeekConstantValue(c);
    if (!folded) return true;
    const auto hz = static_cast<int64_t>(*folded);
    const int64_t low = LowestHpwmFrequency(c.XtalMHz), high = std::min<int64_t>(HighestHpwmFrequency(c.XtalMHz), 65535);
    if (hz >= low && hz <= high) return true;
    ReportError(c, 1, "HPWM frequency " + std::to_string(hz) + " Hz is beyond Timer2's reach at " + std::to_string(c.XtalMHz) + "MHz (" +
                          std::to_string(low) + " to " + std::to_string(high) + " Hz)");
    return false;
}

// A constant channel must name a CCP module of the part that the routine drives: any other would
// set up no PWM at all, or (on older code) another module's. False after a report.
bool CheckConstantChannel(Compiler& c, const Channel& ch) {
    if (ch.kind != TypeConstant) return true;
    const uint64_t number = ReadNumericLiteral(ch.name).value;
    const uint32_t modules = CcpModuleCount(c);
    if (number >= 1 && number <= modules && number <= kHpwmModules) return true;
    const std::string channel = "HPWM channel " + std::to_string(number);
    if (number >= 1 && number <= modules) {
        ReportError(c, 1, channel + ": HPWM drives only CCP1 and CCP2 of the " + c.device.DeviceName);
        return false;
    }
    const std::string last = "CCP" + std::to_string(modules);
    const std::string has = modules == 1 ? "it has CCP1 only" : modules == 2 ? "it has CCP1 and CCP2" : "it has CCP1 to " + last;
    ReportError(c, 1, channel + " names no CCP module of the " + c.device.DeviceName + " (" + has + ")");
    return false;
}

// HPWM drives the CCP output pin of each module the channel may use: the DECLARE's, or else the
// part's own from its device file. A part whose pin the compiler does not know gets no guess, for a
// PWM set up on the wrong pin drives an unrelated pin and leaves the real output an input. False
// after a report.
bool CheckCcpPins(Compiler& c, const Channel& ch) {
    std::string ccp2 = "CCP2CON";
    const bool second = LookupVariable(c, 0, ccp2).has_value();
    const bool constant = ch.kind == TypeConstant;
    const uint64_t number = constant ? ReadNumericLiteral(ch.name).value : 0;
    for (size_t k = 0; k < 2; ++k) {
        // A channel in a variable may name either module the part has; a constant one names only its own.
        if (k == 1 && (!second || (constant && number != 2))) continue;
        if (k == 0 && second && constant && number == 2) continue;
        if (CcpOutputPin(c, k)) continue;
        const std::string n = std::to_string(k + 1);
        ReportError(c, 1, "The CCP" + n + " output pin of the " + c.device.DeviceName + " is not known: DECLARE CCP" + n + "_PIN before HPWM");
        return false;
    }
    return true;
}

} // namespace

uint32_t LowestHpwmFrequency(int xtalMHz) { return static_cast<uint32_t>((InstructionRate(xtalMHz) + 16 * 256 - 1) / (16 * 256)); }
uint32_t HighestHpwmFrequency(int xtalMHz) { return static_cast<uint32_t>(InstructionRate(xtalMHz)); }

void CompileHpwm(Compiler& c) {
    if (!HasCcp(c)) return ReportError(c, 1, "PICmicro device does not contain a CCP module");
    EmitSourceLineMarker(c);
    RequestRoutine(c, &LibraryRequests::NeedHpwm);
    for (const std::string_view name : {"GEN", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4H"}) UseSystemVariable(c, name);
    // The 14-bit multiply counts its steps in PP6H.
    if (c.device.core == Core::Bits14) UseSystemVariable(c, "PP6H");
    Channel ch;
    if (!ReadChannel(c, ch) || !CheckConstantChannel(c, ch) || !CheckCcpPins(c, ch)) return;
    if (!ExpectComma(c) || !LoadCountInto(c, TypeByte, "GEN")) return;
    if (!ExpectComma(c) || !CheckConstantFrequency(c) || !LoadOperandInto(c, TypeWord, "PP1", 0)) return;
    LoadChannel(c, ch);
    EmitCall(c, "h@pwm");
    CheckStatementEnd(c);
}
