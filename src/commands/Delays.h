// Cycle-exact delays (DELAYUS and PAUSEUS, DELAYMS and PAUSE) and the sleeps (NAP and SNOOZE,
// SLEEP). A count goes to a library routine in W, with its high byte in a work byte when it needs
// 16 bits; a short constant DELAYUS is written in line instead, as exactly as many instruction
// cycles as the microseconds take at the crystal (XtalMHz / 4 cycles per microsecond).
#pragma once

#include <cstdint>

struct Compiler;

void CompileDelayUs(Compiler& c);
void CompileDelayMs(Compiler& c);
void CompileNap(Compiler& c);
void CompileSleep(Compiler& c);

// Before a Sleep in the program's code: in a program that sends with a hardware USART, a call of
// hs@idl, which waits until the last byte has left the transmit shift register. Sleep stops the
// oscillator, and with it the baud-rate clock, so bytes still in TXREG or the shift register would
// never go out. Nothing in a program that never sends with the USART.
void EmitWaitForUsartIdle(Compiler& c);

// The microsecond count operand at the cursor into W (and PP0H above 255) and a call of dl@us or
// dlus@w, never in line: the caller times its own instructions around the call.
void CompileMicrosecondDelayCall(Compiler& c);

// True when a constant count of microseconds below 256 is written in line at the crystal.
bool DelayIsInline(int xtalMHz, uint32_t micros);
// The in-line delay of count microseconds (below the crystal's threshold): "; Blank " for 0.
void EmitInlineDelay(Compiler& c, uint32_t micros);
// Movlw n, Movwf PP0, Decfsz PP0,F, a jump back: 3n + 1 cycles.
void EmitCountLoop(Compiler& c, uint32_t n);
void EmitDelay2Cycles(Compiler& c);
void EmitDelay4Cycles(Compiler& c);
void EmitDelay6Cycles(Compiler& c);
