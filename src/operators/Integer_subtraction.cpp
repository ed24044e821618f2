#include "operators/Integer_subtraction.h"

#include <string>

#include "emit/Instructions.h"
#include "emit/Literals.h"
#include "emit/Operands.h"
#include "emit/Stores.h"

void GenSub_BCB(Compiler& c, std::string_view left, std::string_view constant, std::string_view dest) {
    const uint32_t lo = ReadNumericLiteral(constant).value & 0xFF;
    const bool inPlace = GetVariableAddress(c, dest) == GetVariableAddress(c, left);
    if (lo == 1) {
        if (inPlace) return EmitDecfF(c, dest);
        EmitDecfW(c, left);
    } else {
        EmitMovlw(c, std::to_string(lo));
        if (inPlace) return EmitSubwfF(c, dest);
        EmitSubwfW(c, left);
    }
    StoreWToByte(c, dest);
}
