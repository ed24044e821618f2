// STR$ turns a number into text in a BYTE array through the number items of the text output
// statements; VAL reads a number written as text in a BYTE array through the number readers of
// the serial input statements.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/Value_destination.h"

struct Compiler;

// STR$(modifier value) as an item of STR or STRN: the cursor after the word STR$, the target array's
// assembler name and element count; the text goes into the elements from `first` on. False after an
// error.
bool CompileStrDollar(Compiler& c, std::string_view arrayName, uint32_t length, uint32_t first = 0);

// VAL(array, DEC|HEX|BIN): the cursor after the word VAL.
void CompileVal(Compiler& c, const ValueDestination& dest);

// VAL as an operand of an expression, compiled into the destination of the given TypeCode.
void GenValValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
