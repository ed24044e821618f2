#include "commands/Serial_output.h"

#include <initializer_list>
#include <string_view>

#include "Compiler.h"
#include "commands/Output_items.h"
#include "emit/Messages.h"
#include "symbols/System_variables.h"

namespace {

constexpr OutputDevice kRsout{"64", "Rsout", CharacterOutput::Rsout, false, true};
constexpr OutputDevice kHrsout{"4", "HRsout", CharacterOutput::Hrsout, false, false};
constexpr OutputDevice kHserout{"4", "HRsout", CharacterOutput::Hrsout, true, false};
constexpr OutputDevice kHrsout2{"0", "HRsout@2", CharacterOutput::Hrsout2, false, false};
constexpr OutputDevice kHserout2{"0", "HRsout@2", CharacterOutput::Hrsout2, true, false};

void UseAll(Compiler& c, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) UseSystemVariable(c, name);
}

// The checks made before anything is written; false when the statement was refused.
bool HasUsart(Compiler& c) {
    if (c.device.OnboardUart != 0) return true;
    ReportErrorCode(c, 23);
    return false;
}

// HRSOUT2 and HSEROUT2 drive the second USART, which only 16-bit core devices have.
bool HasSecondUsart(Compiler& c, std::string_view word) {
    if (c.device.CoreBits != 18) {
        ReportError(c, 1, std::string(word) + " only available on 16-bit core devices");
        return false;
    }
    if (!HasUsart(c)) return false;
    if (c.device.OnboardUart == 1) {
        ReportError(c, 1, "Device does not contain a 2nd USART");
        return false;
    }
    return true;
}

void CompileUsartStatement(Compiler& c, const OutputDevice& device, bool second) {
    EmitSourceLineMarker(c);
    UseAll(c, {"BPF", "BPFH", "PP0", "PP0H"});
    if (!device.bracketed) UseSystemVariable(c, "PP3H");
    UseSystemVariable(c, "PP4");
    (second ? c.need.NeedHrsout2 : c.need.NeedHrsout) = true;
    CompileOutputItems(c, device);
}

} // namespace

void CompileRsout(Compiler& c) {
    EmitSourceLineMarker(c);
    UseAll(c, {"GPR", "BPF", "BPFH", "PP0", "PP0H", "PP1", "PP1H"});
    c.need.NeedRsout = true;
    CompileOutputItems(c, kRsout);
}

void CompileHrsout(Compiler& c) {
    if (HasUsart(c)) CompileUsartStatement(c, kHrsout, false);
}

void CompileHserout(Compiler& c) {
    if (HasUsart(c)) CompileUsartStatement(c, kHserout, false);
}

void CompileHrsout2(Compiler& c) {
    if (HasSecondUsart(c, "HRSOUT2")) CompileUsartStatement(c, kHrsout2, true);
}

// The same checks as HRSOUT2: its routine drives the second USART, which the library writes only for
// 16-bit core devices that have one.
void CompileHserout2(Compiler& c) {
    if (HasSecondUsart(c, "HSEROUT2")) CompileUsartStatement(c, kHserout2, true);
}
