/*
 * Checks the operands of USBIN and USBOUT and hands them to the generators of Usb_functions. Both
 * statements first refuse a wrong core or a missing descriptor, then read endpoint, buffer, count
 * or length, and label in that order. The readers signal failure with an empty optional or an
 * empty string, on which the statement stops. The transfer code is generated only after every
 * operand has been accepted, so a refused statement leaves no half-built transfer behind.
 */
#include "commands/Usb_commands.h"

#include <optional>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Usb_functions.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

// A low-speed USB device moves at most 8 bytes in one packet, on every endpoint.
constexpr uint32_t kUsbPacketBytes = 8;

// True after a report: a macro name (34) or no operand (15) at the cursor.
bool RefuseOperand(Compiler& c) { return RefuseMacroOperand(c) || OperandMissing(c); }

// The operand at the cursor resolved, after the macro-name (34) and missing-operand (15) checks.
std::optional<Operand> ReadUsbOperand(Compiler& c) {
    if (RefuseOperand(c)) return std::nullopt;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return std::nullopt;
    return ResolveReportedOperand(c, word);
}

// The endpoint: a constant, 1 or 2 (the module's data endpoints; 0 is the control endpoint that
// the firmware keeps for itself).
std::optional<uint8_t> ReadEndpoint(Compiler& c) {
    if (RefuseOperand(c)) return std::nullopt;
    // Counted before the read, because ReadUsbOperand takes a single word and would see only the
    // first part of an expression such as 1 + 1.
    if (CountOperands(c) > 1) return ReportError(c, 1, "ENDPOINT value must be a single constant"), std::nullopt;
    const auto endpoint = ReadUsbOperand(c);
    if (!endpoint) return std::nullopt;
    if (endpoint->type != TypeConstant) return ReportError(c, 1, "ENDPOINT value must be a single constant"), std::nullopt;
    const uint32_t value = ParseNumericLiteral(c, endpoint->asmName) & 0xFF;
    if (value != 1 && value != 2) return ReportError(c, 1, "ENDPOINT value must be 1 or 2"), std::nullopt;
    return static_cast<uint8_t>(value);
}

// The buffer: a BYTE or WORD array.
std::optional<Operand> ReadBuffer(Compiler& c) {
    // The comma before the buffer is consumed here, so callers go straight from the endpoint to
    // this call.
    if (!ExpectComma(c)) return std::nullopt;
    const auto buffer = ReadUsbOperand(c);
    if (!buffer) return std::nullopt;
    if (buffer->type != TypeByteArray && buffer->type != TypeWordArray)
        return ReportError(c, 1, "BUFFER variable must be an ARRAY type"), std::nullopt;
    // The packet fills the array from its first element.
    if (PeekNonBlank(c) == '[') return ReportError(c, 1, "BUFFER must be a whole ARRAY, without an index"), std::nullopt;
    return buffer;
}

// For an array operand the bit field holds the element count: a WORD array of 4 elements gives 4 *
// 2 = 8 bytes, a BYTE array of 4 gives 4.
uint32_t ArrayBytes(const Operand& array) { return array.type == TypeWordArray ? array.bit * 2 : array.bit; }

// The label to jump to when the transfer could not be made; empty after a report.
std::string ReadFailureLabel(Compiler& c) {
    // Takes the comma before the label as well. The empty string is free to mean failure, since an
    // empty name is itself refused below.
    if (!ExpectComma(c) || OperandMissing(c)) return {};
    if (CountOperands(c) > 1) return ReportError(c, 1, "LABEL must be a valid BASIC label name"), std::string();
    ReadWord(c);
    std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportErrorCode(c, 15), std::string();
    // The name is returned only if FindJumpLabel accepts it as a jump target.
    return FindJumpLabel(c, 1, label) ? label : std::string();
}

} // namespace

// The word is the statement's name and serves only to begin the message.
bool RefuseUsbOn16BitCore(Compiler& c, std::string_view word) {
    if (c.device.core != Core::Bits18) return false;
    ReportError(c, 1, std::string(word) + " is only supported on 14-bit core USB devices (16C745, 16C765)");
    return true;
}

bool RefuseUsbWithoutDescriptor(Compiler& c) {
    if (c.set.UsbSettings.DescriptorGiven) return false;
    ReportError(c, 0, "USB DECRIPTOR FILE has not been specified");
    return true;
}

void CompileUsbIn(Compiler& c) {
    // The core is tested first, and a refusal there skips the descriptor test, so only one of the
    // two errors is reported.
    if (RefuseUsbOn16BitCore(c, "USBIN") || RefuseUsbWithoutDescriptor(c)) return;
    EmitSourceLineMarker(c);
    const auto endpoint = ReadEndpoint(c);
    if (!endpoint) return;
    const auto buffer = ReadBuffer(c);
    if (!buffer) return;
    // The firmware copies a whole received packet: a smaller array would be overrun.
    if (ArrayBytes(*buffer) < kUsbPacketBytes) return ReportError(c, 1, "BUFFER array must hold at least 8 bytes, a whole USB packet");
    if (!ExpectComma(c) || RefuseOperand(c)) return;
    if (CountOperands(c) > 1) return ReportError(c, 1, "BUFFER COUNT must be a single variable type");
    const auto count = ReadUsbOperand(c);
    if (!count) return;
    // The count is written by the program at run time, so constants, bits, floats and whole arrays
    // are refused as its target.
    if (count->type != TypeByte && count->type != TypeWord && count->type != TypeDword)
        return ReportError(c, 1, "BUFFER COUNT variable must be of a suitable type");
    const std::string label = ReadFailureLabel(c);
    if (label.empty()) return;
    // The type picks how W, which holds the received count, is stored. The generated jump to the
    // label comes before that store, so the variable keeps its old value when nothing has arrived.
    // The default case can only be a DWORD after the check above.
    switch (count->type) {
    case TypeByte: GenUsbInByte(c, *endpoint, buffer->asmName, count->asmName, label); break;
    case TypeWord: GenUsbInWord(c, *endpoint, buffer->asmName, count->asmName, label); break;
    default: GenUsbInDword(c, *endpoint, buffer->asmName, count->asmName, label); break;
    }
    CheckStatementEnd(c);
}

// Unlike USBIN, the length is a constant fixed at compile time, which lets its size be checked
// here against both the packet and the array.
void CompileUsbOut(Compiler& c) {
    if (RefuseUsbOn16BitCore(c, "USBOUT") || RefuseUsbWithoutDescriptor(c)) return;
    EmitSourceLineMarker(c);
    const auto endpoint = ReadEndpoint(c);
    if (!endpoint) return;
    const auto buffer = ReadBuffer(c);
    if (!buffer) return;
    // GenUsbOut needs the number rather than the name, as it splits the address: 0x1A0 sets the
    // indirect bank bit for bit 8 and puts 0xA0 = 160 in FSR.
    const uint32_t address = buffer->address;
    if (!ExpectComma(c) || RefuseOperand(c)) return;
    if (CountOperands(c) > 1) return ReportError(c, 1, "BUFFER Length must be a single constant");
    const auto length = ReadUsbOperand(c);
    if (!length) return;
    if (length->type != TypeConstant) return ReportError(c, 1, "BUFFER Length must be a single constant");
    const uint32_t bytes = ParseNumericLiteral(c, length->asmName) & 0xFF;
    if (bytes > kUsbPacketBytes) return ReportError(c, 1, "BUFFER Length must not exceed 8, the size of a USB packet");
    // The packet limit alone is not enough: a WORD array of 3 elements holds 6 bytes, so a length
    // of 8 passes the test above and is refused here. A length of 0 passes both.
    if (bytes > ArrayBytes(*buffer)) return ReportError(c, 1, "BUFFER Length must not exceed the size of the BUFFER array");
    const std::string label = ReadFailureLabel(c);
    if (label.empty()) return;
    // The casts lose nothing from the length, which is at most 8 by now.
    GenUsbOut(c, *endpoint, static_cast<uint16_t>(address), static_cast<uint8_t>(bytes), label);
    CheckStatementEnd(c);
}
