#include "commands/Adin.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "control/Table_operands.h"
#include "emit/Code_pages.h"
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
#include "symbols/Device_peripherals.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The highest channel ADCON0's channel select can name.
uint32_t HighestChannel(const Compiler& c) {
    const AdcLayout adc = ReadDevicePeripherals(c).adc;
    uint32_t count = 0;
    for (uint32_t mask = adc.channel; mask != 0; mask >>= 1) count += mask & 1;
    if (adc.channelBit3 != 0) ++count;
    return (1u << count) - 1;
}

// The channel into W; false after a report.
bool LoadChannel(Compiler& c) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWReg, "", 0);
        return true;
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeBit: MoveBitToW(c, name, static_cast<uint8_t>(operand.bit)); return true;
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        return true;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWReg, "WREG", 0);
        return true;
    default:
        // A label or any other kind holds no channel number.
        if (!IsPinNumberKind(operand.type)) return ReportError(c, 21, word), false;
        if (operand.type == TypeConstant && ReadNumericLiteral(name).value > HighestChannel(c)) {
            ReportError(c, 1, "ADIN channel " + word + " is beyond the converter's channel select (0 to " + std::to_string(HighestChannel(c)) + ")");
            return false;
        }
        LoadPinNumberToW(c, operand.type, name);
        return true;
    }
}

// The result, low byte in W and PP7, high byte in PP7H above 8 bits, into the destination.
void Deliver(Compiler& c, const TableDestination& dest) {
    const bool wide = c.set.AdinRes > 8;
    if (dest.arrayElement) return wide ? DeliverWord(c, dest, "PP7") : DeliverByte(c, dest, "PP7");
    if (!wide || dest.kind == TypeByte || dest.kind == TypeBit) return DeliverW(c, dest);
    switch (dest.kind) {
    case TypeWord: return StoreWordFromWAndHigh(c, "PP7", dest.name);
    case TypeDword: return MoveWordToDword(c, "PP7", dest.name);
    case TypeFloat: return MoveWordToFloat(c, "PP7", dest.name);
    default: return;
    }
}

// Everything up to the call; false after a report.
bool CompileConversion(Compiler& c) {
    for (const std::string_view name : {"PP0", "PP0H", "PP3", "PP4", "PP7", "PP7H"}) UseSystemVariable(c, name);
    EmitSourceLineMarker(c);
    if (c.device.OnboardAdc == 0) return ReportError(c, 1, "No A/D Converter on this Device"), false;
    // The 12-bit library has no converter routine.
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "ADIN"), false;
    // Where ADCON0 keeps the channel and GO differs between converters; without them from the
    // device file the routine could only guess, and a wrong guess converts another pin.
    if (const AdcLayout adc = ReadDevicePeripherals(c).adc; adc.channel == 0 || adc.go == 0 || adc.on == 0)
        return ReportError(c, 1, "The device file of " + c.device.DeviceName + " does not give ADCON0's channel and GO bits, so ADIN cannot select a channel"), false;
    if (c.set.AdinRes == 0) c.set.AdinRes = c.device.AdcResolution;
    RequestRoutine(c, &LibraryRequests::NeedAdin);
    if (!LoadChannel(c)) return false;
    EmitCall(c, "rd@ad");
    return true;
}

void CompileAdinInto(Compiler& c, uint8_t kind, std::string_view name, uint8_t bit) {
    if (CompileConversion(c)) Deliver(c, ValueTableDestination(kind, name, bit));
}

} // namespace

void CompileAdinStatement(Compiler& c) {
    TableDestination dest;
    if (CompileConversion(c) && ReadTableDestination(c, dest)) {
        Deliver(c, dest);
        // Text after the destination would otherwise be dropped without a word.
        CheckStatementEnd(c);
    }
}

void CompileAdinValue(Compiler& c, const ValueDestination& d) { CompileAdinInto(c, d.kind, d.name, d.bit); }
void CompileAdinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) { CompileAdinInto(c, kind, dest, bit); }
