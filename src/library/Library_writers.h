// The run-time library writers, one per core family. Each writes the whole library file at
// LibraryFilePath from the request flags and tables of the compilation.
#pragma once

#include <cstdint>
#include <vector>

#include "library/Library_text.h"

// Words kept at the top of program memory for the 14-bit floating-point package when it does not
// fit page 0; the usable size is lowered by as much.
inline constexpr uint32_t kHighFloatPackageWords = 1023;

struct Compiler;

// The words the 12-bit library's GOSUB return chain takes below the top word of program memory: a
// stub per GOSUB and, on a part of several code pages, a bridge slot where the chain crosses into
// the next page down. Defined in Library_12/Assembler_macros.cpp.
uint64_t GosubChainWords(uint32_t programWords, uint32_t gosubs);

// Returns the words of the library's routines, up to "J@code" where the code they only jump to
// begins (checked against 256); 0 when the file cannot be created. Defined in Library_12/Library_12.cpp.
uint32_t WriteLibraryFile12(Compiler& c);
// True on a 12-bit part of one code page, where the library's code that only GOTOs reach stands behind
// the program's own code: the program's last line invokes the library macro J@later, which holds it.
// Defined in Library_12/Library_12.cpp.
bool JumpedLibraryCodeAtProgramEnd(const Compiler& c);
// Returns the library words placed in page 0 (checked against 2048); 0 when the file cannot be
// created. Defined in Library_14/Library_14.cpp.
uint32_t WriteLibraryFile14(Compiler& c);
// Returns 1 when written, 0 when the file cannot be created. Defined in Library_18/Library_18.cpp.
uint32_t WriteLibraryFile16(Compiler& c);

// The first label and the gate of every block, in their order.
template <class File>
std::vector<libtext::BlockPlace> PlacesOf(const std::vector<libtext::RoutineBlock<File>>& blocks) {
    std::vector<libtext::BlockPlace> places;
    for (const auto& block : blocks) places.push_back({block.label, block.gate});
    return places;
}

// The routine blocks each writer can hold (first label and request flag), in their place order; for
// the tests that hold every routine to its declared work bytes and its counted size.
std::vector<libtext::BlockPlace> RoutinePlaces12();
std::vector<libtext::BlockPlace> RoutinePlaces14();
std::vector<libtext::BlockPlace> RoutinePlaces16();
