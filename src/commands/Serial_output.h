// The serial text-output statements: RSOUT and DEBUG on the software serial pin, HRSOUT and HSEROUT
// on the hardware serial port, HRSOUT2 and HSEROUT2 on the second one of the 16-bit core devices,
// SEROUT and SEROUT2 on any pin with a run-time mode word.
#pragma once

struct Compiler;

void CompileRsout(Compiler& c);
void CompileHrsout(Compiler& c);
void CompileHserout(Compiler& c);
void CompileHrsout2(Compiler& c);
void CompileHserout2(Compiler& c);
void CompileSerout(Compiler& c);
