// The serial input statements and their value forms: RSIN (DEBUGIN) on the software pin that the
// RSIN settings name, HRSIN, HRSIN2, HSERIN and HSERIN2 on the USARTs, and SERIN (SERIN2) on any pin
// with a run-time mode word. The headers set up the receive context; the items are Input_items'.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/Value_destination.h"

struct Compiler;

void CompileRsin(Compiler& c);
void CompileHrsin(Compiler& c);
void CompileHrsin2(Compiler& c);
void CompileHserin(Compiler& c);
void CompileHserin2(Compiler& c);
void CompileSerin(Compiler& c);

// B = RSIN [, {label}], B = HRSIN [, {header}], B = HRSIN2 [, {header}]: one received byte.
void CompileRsinValue(Compiler& c, const ValueDestination& dest);
void CompileHrsinValue(Compiler& c, const ValueDestination& dest);
void CompileHrsin2Value(Compiler& c, const ValueDestination& dest);

// The same as operands of an expression, compiled into the destination of the given TypeCode.
void GenRsinValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
void GenHrsinValue(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
void GenHrsin2Value(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
