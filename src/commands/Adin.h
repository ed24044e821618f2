// ADIN (ADCIN): one conversion of the analogue-to-digital converter on a channel through the library
// routine rd@ad, which leaves the result's low byte in W and PP7 and, for a resolution above 8 bits,
// its high byte in PP7H. The resolution is the ADIN_RES setting, or the device's own when the program
// gives none. The program sets up ADCON1 (analogue pins, justification) itself.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;
struct ValueDestination;

void CompileAdinStatement(Compiler& c);
void CompileAdinValue(Compiler& c, const ValueDestination& dest);
// The function-call form inside an expression.
void CompileAdinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
