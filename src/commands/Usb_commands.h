// USBINIT, USBIN and USBOUT: the statement checks before the code of Usb_functions. The statement
// table refuses all three on a device without a USB module (error 24).
#pragma once

#include <string_view>

struct Compiler;

// True, after an error, when the device is a 16-bit core: the USB support files are written for
// the module of the 14-bit devices, so no code is generated that could not assemble.
bool RefuseUsbOn16BitCore(Compiler& c, std::string_view word);
// True, after the error, when the program has not named its descriptor file.
bool RefuseUsbWithoutDescriptor(Compiler& c);

// USBIN endpoint, buffer array, count variable, label: a received packet into the buffer and its
// byte count into the variable; the label when nothing has arrived.
void CompileUsbIn(Compiler& c);
// USBOUT endpoint, buffer array, length, label: the first `length` bytes of the buffer handed to
// the endpoint; the label while the packet before has not been taken by the host.
void CompileUsbOut(Compiler& c);
