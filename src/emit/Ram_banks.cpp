#include "emit/Ram_banks.h"

#include <string>

#include "Compiler.h"
#include "emit/Messages.h"

namespace {

// The bank bits are written without a bank selection of their own: FSR on the 12-bit core and
// STATUS on the 14-bit core are reachable from every bank.
void ClearBankBit(Compiler& c, int bit) {
    const std::string reg = c.device.CoreBits == 12 ? "FSR" : "STATUS";
    EmitAsmLine(c, "\tBcf " + reg + "," + std::to_string(bit));
}

} // namespace

void ResetRamBank(Compiler& c) {
    const int assumed = c.out.CurrentRamBank;
    if (c.device.CoreBits == 18) {
        if (assumed != 0) EmitAsmLine(c, "\tMovlb 0");
    } else {
        if (assumed & 1) ClearBankBit(c, 5);
        if (c.device.RamBankLimit >= 2 && (assumed & 2)) ClearBankBit(c, 6);
    }
    c.out.CurrentRamBank = 0;
    if (assumed != 0) EmitAsmLine(c, "ram_bank = 0");
}
