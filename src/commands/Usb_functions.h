// The code of USBINIT, USBIN and USBOUT on the devices with a USB module (the 16C745 and 16C765).
// The routines they call (Init@USB, GetUSB1, GetUSB2, PutUSB1, PutUSB2) and the names USWSTAT and
// CONFIG#STATE come from the USB support files that the library file includes at 1800h; the
// calls reach page 3 through the paging macros, and i@nt, called after each transfer, leaves
// bank 0, the indirect bank bit clear and PCLATH back on page 0.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Starts the firmware and waits until the host has configured the device.
void GenUsbInit(Compiler& c);
// FSR := the buffer (STATUS,IRP for a buffer above 255), the call of GetUSB1 or GetUSB2, and the
// jump to the label when nothing was received (carry clear). The count is left in W.
void GenUsbIn(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view label);
// GenUsbIn, then the received count into a BYTE, WORD or DWORD variable.
void GenUsbInByte(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label);
void GenUsbInWord(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label);
void GenUsbInDword(Compiler& c, uint8_t endpoint, std::string_view buffer, std::string_view count, std::string_view label);
// FSR := the buffer, W := the length, the call of PutUSB1 or PutUSB2, and the jump to the label
// when the endpoint was still busy (carry clear).
void GenUsbOut(Compiler& c, uint8_t endpoint, uint16_t bufferAddress, uint8_t length, std::string_view label);
