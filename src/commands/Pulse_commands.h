// The timed pin commands: PULSIN and RCIN (RCTIME) measure how long a pin stays at a level, PULSOUT
// inverts a pin for a counted time, POT times the discharge of a resistor-capacitor pair, COUNTER
// (COUNT) counts rising edges during a number of milliseconds, PWM sends a burst whose average level
// follows a duty, and SERVO makes one high pulse of a number of microseconds.
//
// Each library routine has two entries: one for a pin written as a register bit (PORTB.3, loaded as
// an address and a mask, at the last moment before the call) and one ending in "n" for a pin number
// in W, which it converts at run time. Every loop counts instruction cycles, so the units follow the
// crystal: PULSIN, RCIN and PULSOUT count in 10 instruction cycles (10 microseconds at 4 MHz).
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;
struct ValueDestination;

void CompilePulsinStatement(Compiler& c);
void CompilePulsinValue(Compiler& c, const ValueDestination& dest);
void CompileRcinStatement(Compiler& c);
void CompileRcinValue(Compiler& c, const ValueDestination& dest);
void CompilePotStatement(Compiler& c);
void CompilePotValue(Compiler& c, const ValueDestination& dest);
void CompileCounterStatement(Compiler& c);
void CompileCounterValue(Compiler& c, const ValueDestination& dest);
void CompilePulsout(Compiler& c);
void CompilePwm(Compiler& c);
void CompileServo(Compiler& c);

// The function-call form inside an expression: the result into the parser's temporary.
void CompilePulsinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
void CompileRcinCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
void CompilePotCall(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);
