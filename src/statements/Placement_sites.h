// The places the driver checks after the assembler ran (driver/Placement_checks.h), noted by the
// statements that make them.
#pragma once

#include <cstdint>
#include <string>

struct Compiler;

// Pass 4, a CALL or SCALL on the 12-bit core of `target` (a name or a decimal address): noted with
// the current line.
void NoteCallSite(Compiler& c, const std::string& target);
// Pass 4, an ORG statement whose Org line is written next: noted with the current line.
void NoteOrgSite(Compiler& c, uint32_t address);
// Pass 4, the assembler's check that a short BRANCH entry reaches `label` on its own code page, whose
// error line is written next: noted with the current line.
void NoteBranchSite(Compiler& c, const std::string& label);
// Pass 4, a jump table of `words` words that the assembler moves to `label` when it would stand
// across a 256-word block: noted with the current line. jumpsInPage: a short BRANCH's table.
void NoteTableSite(Compiler& c, const std::string& label, uint32_t words, bool jumpsInPage = false);
