// Misfits that only the assembler's addresses show, told at the BASIC lines that caused them instead
// of as the assembler's errors on lines of the .ASM or the library file: a 12-bit CALL of a routine
// it cannot reach, and code that an ORG places over code already placed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Compiler;

// Before the assembler text is let go: each noted Org's (BRANCH entry's, 16-bit jump's) line number
// in the .ASM file as written.
void PlaceOrgSitesInAsmFile(Compiler& c, const std::vector<std::string>& asmText);
// The labels and their addresses from the listing's symbol table, names in upper case (the program
// is assembled without regard to case).
std::unordered_map<std::string, uint32_t> ListingSymbols(const Compiler& c);

// After the assembler ran: each CALL whose routine lies past the first 256 words of its 512-word
// page (a 12-bit call clears bit 8 of the program counter), reported at the CALL's line from the
// listing's symbol table. True when one was reported.
bool RefuseCallsPastReach(Compiler& c);
// After the assembler failed: its "Overwriting previous address contents" errors on lines of the
// .ASM that follow an ORG of the program, reported at that ORG's line. True when one was reported.
bool RefuseOrgOverlaps(Compiler& c);
// After the assembler failed: its errors that a short BRANCH entry's label lies on another code page,
// reported at the BRANCH's line. True when one was reported.
bool RefuseBranchesPastPage(Compiler& c);
// After the assembler failed: when every one of its errors lies on assembler text the program wrote
// itself (AsmOutput::ProgramTextSites), in a file of its own that the text includes, or in a macro
// of the library or the device's include that the text invokes, each is told at the program line
// that wrote it, in the assembler's words. True when they were; an error on the compiler's own code leaves the
// assembler's whole report.
bool RefuseProgramTextErrors(Compiler& c);
// After the assembler placed code past the end of program memory: the jump tables that were moved up
// to the next 256-word block (the next 512-word page's lower half on the 12-bit core, where a
// computed jump, which clears bit 8 of the program counter, reaches them) and so ran past the end,
// each told at its statement's line in place of the plain code-fit message (DriverState::TablesPastEnd).
void NoteTablesPastEnd(Compiler& c);
