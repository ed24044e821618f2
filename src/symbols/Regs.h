// The one place where a register's text becomes the address code generation chooses its bank by.
#pragma once

#include <string_view>

#include "emit/Reg.h"

struct Compiler;

// The register the text names, with its RAM address (0 when it has none). A plain recorded name is
// answered by the symbol index alone; anything else is resolved as an operand of its own (reporting
// a name nothing defines), and a register written as a number (POKE 401, a mnemonic's operand) is
// that address, so that its bank is the one selected.
Reg RegOf(Compiler& c, std::string_view text);
// The 14-bit core's registers that every bank reaches, known by name: INDF, FSR, STATUS, PCLATH,
// INTCON and PCL. No bank decision reads their address.
bool IsCommonRegister14(const Compiler& c, std::string_view name);
// The register as a bank selection and a skip's test read it: looked up once, but for the 14-bit
// core's registers that every bank reaches by name (IsCommonRegister14), which no bank decision
// reads an address of, so theirs is left 0 and never looked up.
Reg RegForSelection(Compiler& c, std::string_view text);
