/*
 * Compiles INKEY used as a value: it requests the library's scan routine, emits the call and then
 * the code that puts the key number into the caller's destination. Where the result comes back
 * depends on the core, so one test picks both the work variable declared before the call and the
 * store helper after it. A device with PortLayout below 2 gets an error instead, with no call or
 * store.
 */
#include "commands/Keypad.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

// 12-bit core: the key is in PP0, since the routine returns with W = 0.
void StoreKey12(Compiler& c, const ValueDestination& d) {
    switch (d.kind) {
    case TypeByte: return MoveByte(c, "PP0", d.name);
    case TypeWord:
    case TypeWordArray: return MoveByteToWord(c, "PP0", d.name);
    case TypeDword: return MoveByteToDword(c, "PP0", d.name);
    case TypeBit: return MoveByteToBit(c, "PP0", d.name, d.bit);
    // A destination without its own case takes the value in W, so the key must be fetched from
    // PP0.
    default: return MoveByteToW(c, "PP0");
    }
}

// The other cores return the key in W, so the default case has nothing to emit.
void StoreKey(Compiler& c, const ValueDestination& d) {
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

} // namespace

void CompileInkey(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    if (c.device.PortLayout < 2) {
        ReportError(c, 1, "Not Enough pins for a KEYPAD on this device");
    } else {
        const bool core12 = c.device.core == Core::Bits12;
        UseSystemVariable(c, core12 ? "PP0" : "PP7");
        RequestRoutine(c, &LibraryRequests::NeedInkey);
        EmitCall(c, "inkey");
        if (core12)
            StoreKey12(c, dest);
        else
            StoreKey(c, dest);
    }
    PeekNonBlank(c);
}
