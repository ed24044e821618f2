// The assembler macros that the typed-move statements (BYTE_WORD, FLOAT_DWORD, RETURN_BYTE ...)
// invoke, written into the device include (.tvm) of every 14-bit and 16-bit device. The 12-bit ones
// belong to the 12-bit library file.
#pragma once

#include <string>

// The macro text for a core (14 or 18); empty for the 12-bit core.
std::string TypedMoveMacroText(int core);
