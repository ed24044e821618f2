// Running gpasm on the .ASM file, reading back its error file and listing, and the result text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Compiler;

// Runs the assembler in the .ASM's folder and waits for it (with a time limit that grows with the
// program, AssemblerTimeLimit); true when it was started and ended on its own. Its exit status is
// left in AssemblerExitStatus.
bool RunAssembler(Compiler& c);
// The seconds the assembler is given for a program of `lines` lines (.ASM and library file): the
// base for a short one, growing with the square of the length as the assembler's time does.
int AssemblerTimeLimit(int baseSeconds, uint64_t lines);
// The line of the .ASM that includes the library file.
std::string LibraryIncludeLine(const Compiler& c);
// The fewest program words the assembler text can assemble to: its instruction lines outside
// macro definitions, conditional assembly and repeat loops, up to END. 0 when it cannot be known
// (the text defines substitutions or includes files of its own).
uint64_t FewestProgramWords(const Compiler& c, const std::vector<std::string>& asmText);
// 2 when the error file holds an error line, 0 when it holds none, 1 when there is no error file.
int CountAssemblerErrors(Compiler& c);
// 12-bit core: the assembler's errors say that the program's code was written over the words the
// library places at the top of program memory (the reset word and a return stub for every GOSUB
// line), so the code and those words do not fit together.
bool CodeReachedTopWords(const Compiler& c);
// True when the HEX file holds code at or beyond `size` (words, bytes on the 16-bit core): code
// moved there by ORG or table alignment, which the count of words used does not show.
bool CodePastProgramMemory(const Compiler& c, uint32_t size);
// The same read from the listing's memory map, which the assembler writes even when it fails: code
// at or beyond `size`, or filling it up to its last word. A program whose two-part jumps grow with
// their page fails in the assembler on labels that move between its passes once it spills past the
// end; this tells that failure from any other.
bool ListingShowsCodePastProgramMemory(const Compiler& c, uint32_t size);
// The address just past the last code of the listing's memory map below `top` (words, bytes on the
// 16-bit core): every address below `size`, the program memory, and beyond it what is not the
// configuration, EEPROM data or ID words; false when the listing has no map.
bool ListingCodeEnd(const Compiler& c, const std::vector<std::string>& listing, uint32_t size, uint32_t top, uint32_t& end);
// Sets CodeUsed from the listing; false when the listing or its size line is missing.
bool ReadListingCodeSize(Compiler& c);
// ReadListingCodeSize with the 16-bit correction for EEPROM and configuration bytes.
bool ReadCodeSize(Compiler& c);
// gpasm ends with status 0 when the disk fills while it writes: its HEX file may then be empty or
// cut short. Empty when the HEX file ends with its end record; otherwise why it is no image to burn,
// naming the file and, when the disk holding it is full, that reason.
std::string IncompleteHexReason(const Compiler& c);
// When path could not be written in full for want of room, the system's text for that: the file
// reached the size limit the run is held to, the disk holding it is full, or a write there is
// refused for a disk quota; else empty.
std::string FullDiskReason(const std::string& path);
// The first of the assembler's files that reached the file-size limit (a write past it stopped the
// assembler), named with the system's reason as a full disk is; empty when none did.
std::string UnwrittenAssemblerFileReason(const Compiler& c);
// Result line, summary lines, bootloader warning and warnings line of a clean compilation.
void AppendSuccessTail(Compiler& c);
// Finds a program on PATH (or checks a given path); empty when it is not there.
std::string FindProgram(const std::string& name);
