#include "commands/Serial_output.h"

#include <initializer_list>
#include <string_view>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Output_core12.h"
#include "commands/Output_items.h"
#include "commands/Serial_mode.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// AT sends a serial LCD module 254 and the display address through curs@, which goes out through
// ch@snd to the device that BPFH names.
constexpr OutputDevice kRsout{"64", "rsout", CharacterOutput::Rsout, false, true, "curs@"};
constexpr OutputDevice kHrsout{"4", "hrsout", CharacterOutput::Hrsout, false, false, "curs@"};
constexpr OutputDevice kHserout{"4", "hrsout", CharacterOutput::Hrsout, true, false, "curs@"};
constexpr OutputDevice kHrsout2{"0", "hrsout@2", CharacterOutput::Hrsout2, false, false, "curs@"};
constexpr OutputDevice kHserout2{"0", "hrsout@2", CharacterOutput::Hrsout2, true, false, "curs@"};
// SEROUT's three senders: plain, waiting for the flow-control pin, and giving up after a time-out.
// None keeps W, so a quoted string loads W for every character.
constexpr OutputDevice kSerout{.code = "32", .routine = "serout", .quotedOutput = CharacterOutput::Rsout, .bracketed = true, .prefixDeclaresPp3 = false, .serout = true};
constexpr OutputDevice kSeroutFlow{.code = "16", .routine = "sro@f", .quotedOutput = CharacterOutput::Rsout, .bracketed = true, .prefixDeclaresPp3 = false, .serout = true};
constexpr OutputDevice kSeroutTimeout{.code = "8", .routine = "sro@t", .quotedOutput = CharacterOutput::Rsout, .bracketed = true, .prefixDeclaresPp3 = false, .serout = true};

// The checks made before anything is written; false when the statement was refused.
bool HasUsart(Compiler& c) {
    if (c.device.OnboardUart != 0) return true;
    ReportErrorCode(c, 23);
    return false;
}

// HRSOUT2 and HSEROUT2 drive the second USART, which only 16-bit core devices have.
bool HasSecondUsart(Compiler& c, std::string_view word) {
    if (c.device.core != Core::Bits18) {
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
    UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H"});
    if (!device.bracketed) UseSystemVariable(c, "PP3H");
    UseSystemVariable(c, "PP4");
    RequestRoutine(c, second ? &LibraryRequests::NeedHrsout2 : &LibraryRequests::NeedHrsout);
    CompileOutputItems(c, device);
}

} // namespace

void CompileRsout(Compiler& c) {
    if (c.device.core == Core::Bits12) return CompileRsoutCore12(c);
    EmitSourceLineMarker(c);
    UseSystemVariables(c, {"GPR", "BPF", "BPFH", "PP0", "PP0H", "PP1", "PP1H"});
    RequestRoutine(c, &LibraryRequests::NeedRsout);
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

namespace {

// The words between the mode and "[": 0 none, 1 a pace, 2 a time-out and its label, 3 all three.
// Each must be one word followed by a comma; -1 after a report.
int CountSeroutOptions(Compiler& c) {
    const uint32_t start = c.cur.LinePos;
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        if (ReadDottedWord(c).empty()) continue;
        if (PeekNonBlank(c) != ',') {
            c.cur.LinePos = start;
            ReportErrorCode(c, 3);
            return -1;
        }
        ++c.cur.LinePos;
        ++count;
    }
    c.cur.LinePos = start;
    return count;
}

// The pace, time-out and label before "[": the timeout label (empty without one) in `label`.
bool ReadSeroutOptions(Compiler& c, bool flow, std::string& label) {
    if (PeekNonBlank(c) == '[') {
        LoadWordConstant(c, "0", "GEN3");
        return true;
    }
    const int count = CountSeroutOptions(c);
    if (count < 0) return false;
    if (count == 1 || count == 3) {
        if (!LoadCountInto(c, TypeWord, "GEN3") || !ExpectComma(c)) return false;
    } else {
        LoadWordConstant(c, "0", "GEN3");
    }
    if (count < 2) return true;
    if (!flow) {
        ReportError(c, 1, "TIMEOUT must be used in conjunction with a FLOW control pin");
        return false;
    }
    RequestRoutine(c, &LibraryRequests::NeedSroT);
    if (!LoadCountInto(c, TypeWord, "SRO@TO") || !ExpectComma(c)) return false;
    ReadWord(c);
    label = c.cur.TokenBuffer;
    if (!FindJumpLabel(c, 1, label)) return false;
    return ExpectComma(c);
}

} // namespace

// SEROUT (and SEROUT2) pin{\flow}, mode, {pace,} {timeout, label,} [items]: asynchronous serial
// characters on any pin, with the bit time, polarity, parity and open output in the run-time mode
// word.
void CompileSerout(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) UseSystemVariables(c, {"GENL", "GEN2L"});
    UseSystemVariables(c, {"GPR", "BPFH", "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP3", "PP3H", "PP4",
               "PP5", "PP5H"});
    RequestRoutine(c, &LibraryRequests::NeedSerout);
    if (!ReadPinOperand(c, false)) return;
    bool flow = false;
    if (PeekNonBlank(c) == '\\') {
        ++c.cur.LinePos;
        if (!ReadPinOperand(c, true)) return;
        flow = true;
        RequestRoutine(c, &LibraryRequests::NeedSroF);
    }
    if (!ExpectComma(c) || RefuseConstantOutside(c, CountRange(TypeWord)) || RefuseSerialModeTooFast(c, SerialWay::Send) ||
        !LoadOperandInto(c, TypeWord, "PP5", 0) || !ExpectComma(c))
        return;
    std::string timeoutLabel;
    if (!ReadSeroutOptions(c, flow, timeoutLabel)) return;
    const OutputDevice& device = !timeoutLabel.empty() ? kSeroutTimeout : flow ? kSeroutFlow : kSerout;
    // Written once before the list: every item's library routine finds it in BPFH.
    LoadByteConstant(c, device.code, "BPFH");
    CompileOutputItems(c, device, timeoutLabel);
}
