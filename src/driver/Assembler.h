// Running gpasm on the .ASM file, reading back its error file and listing, and the result text.
#pragma once

#include <string>

struct Compiler;

// Runs the assembler in the .ASM's folder and waits for it (with a time limit); true when it was
// started and ended on its own. Its exit status is left in AssemblerExitStatus.
bool RunAssembler(Compiler& c);
// 2 when the error file holds an error line, 0 when it holds none, 1 when there is no error file.
int CountAssemblerErrors(Compiler& c);
// 12-bit core: the assembler's errors say that the program's code was written over the words the
// library places at the top of program memory (the reset word and a return stub for every GOSUB
// line), so the code and those words do not fit together.
bool CodeReachedTopWords(const Compiler& c);
// Sets CodeUsed from the listing; false when the listing or its size line is missing.
bool ReadListingCodeSize(Compiler& c);
// ReadListingCodeSize with the 16-bit correction for EEPROM and configuration bytes.
bool ReadCodeSize(Compiler& c);
// Result line, summary lines, bootloader warning and warnings line of a clean compilation.
void AppendSuccessTail(Compiler& c);
// Finds a program on PATH (or checks a given path); empty when it is not there.
std::string FindProgram(const std::string& name);
