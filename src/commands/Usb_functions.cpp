#include "commands/Usb_functions.h"

#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

constexpr LabelStem kUsbWaitLabel{"us@lb", &LabelCounters::TableLabelCounter, false};

// Endpoint 1 has routines of its own; the module's other data endpoint is 2.
std::string EndpointRoutine(std::string_view stem, uint8_t endpoint) { return std::string(stem) + (endpoint == 1 ? "1" : "2"); }

// The indirect bank bit carries bit 8 of a buffer in bank 2 or 3; the routines find it clear
// otherwise, since every library routine leaves it so.
void SelectIndirectBank(Compiler& c, uint32_t address) {
    if (address & 0x100) EmitBsfNoBank(c, "STATUS", 7);
}

// The routine's call, the common exit (bank 0, IRP clear, PCLATH back from page 3) and the jump
// to the label when the routine returned with the carry clear.
void CallTransfer(Compiler& c, const std::string& routine, std::string_view label) {
    RequestRoutine(c, &LibraryRequests::NeedUsb);
    RequestRoutine(c, &LibraryRequests::NeedFin);
    EmitCall(c, routine);
    EmitCall(c, "i@nt");
    EmitBitTestJump(c, 0, "STATUS", 0, label);
}

} // namespace

void GenUsbInit(Compiler& c) {
    const std::string label = NewLabel(c, kUsbWaitLabel);
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    RequestRoutine(c, &LibraryRequests::NeedUsb);
    RequestRoutine(c, &LibraryRequests::NeedDelayus);
    // The module needs its clock settled before its registers are written.
    EmitMovlw(c, "16");
    EmitCall(c, "dl@us");
    EmitCall(c, "Init@USB");
    PostLabel(c, label);
    EmitClrwdt(c);
    MoveByteToW(c, "USWSTAT");
    EmitAndlw(c, "3");
    EmitXorlw(c, "CONFIG#STATE");
    EmitBitTestJump(c, 0, "STATUS", 2, label);
}

void GenUsbIn(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view label) {
    SelectIndirectBank(c, GetVariableAddress(c, buffer));
    EmitMovlw(c, buffer);
    EmitMovwf(c, "FSR");
    CallTransfer(c, EndpointRoutine("GetUSB", endpoint), label);
}

void GenUsbInByte(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label) {
    GenUsbIn(c, endpoint, buffer, label);
    StoreWToByte(c, count);
}

void GenUsbInWord(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label) {
    GenUsbIn(c, endpoint, buffer, label);
    StoreWToWord(c, count);
}

void GenUsbInDword(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label) {
    GenUsbIn(c, endpoint, buffer, label);
    StoreWToDword(c, count);
}

void GenUsbOut(Compiler& c, uint8_t endpoint, uint16_t bufferAddress, uint8_t length, std::string_view label) {
    SelectIndirectBank(c, bufferAddress);
    EmitMovlw(c, std::to_string(bufferAddress & 0xFF));
    EmitMovwf(c, "FSR");
    EmitMovlw(c, std::to_string(length));
    CallTransfer(c, EndpointRoutine("PutUSB", endpoint), label);
}
