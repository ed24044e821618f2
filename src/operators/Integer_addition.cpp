#include "operators/Integer_addition.h"

#include <string>

#include "emit/Instructions.h"
#include "emit/Literals.h"
#include "emit/Operands.h"
#include "emit/Stores.h"

void GenAdd_BCB(Compiler& c, std::string_view left, std::string_view constant, std::string_view dest) {
    const uint32_t lo = ReadNumericLiteral(constant).value & 0xFF;
    const bool inPlace = GetVariableAddress(c, dest) == GetVariableAddress(c, left);
    if (lo == 1) {
        if (inPlace) return EmitIncfF(c, dest);
        EmitIncfW(c, left);
    } else {
        EmitMovlw(c, std::to_string(lo));
        if (inPlace) return EmitAddwfF(c, dest);
        EmitAddwfW(c, left);
    }
    StoreWToByte(c, dest);
}
