/*
 * Decides from the device's core and USB field whether a refusal holds, and reports the one error
 * for statement forms not compiled yet.
 */
#include "frontend/Statement_support.h"

#include <string>

#include "Compiler.h"
#include "frontend/Messages.h"

bool RefusalApplies(const Compiler& c, RefuseWhen when) {
    switch (when) {
    case RefuseWhen::Never: return false;
    case RefuseWhen::Core12: return c.device.core == Core::Bits12;
    // Bits18 is what the messages call the 16-bit core.
    case RefuseWhen::Core12Or14: return c.device.core != Core::Bits18;
    case RefuseWhen::Always: return true;
    case RefuseWhen::NoOnboardUsb: return c.device.OnboardUsb != 1;
    }
    return false;
}

void RefuseUnsupportedStatement(Compiler& c, std::string_view word) {
    ReportError(c, 1, "'" + std::string(word) + "' is not supported yet");
}
