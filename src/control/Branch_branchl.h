// BRANCH index, [label, ...] jumps to the label at the index's position (0 for the first) and goes on
// after the statement when the index is past the list. BRANCH writes a table of short jumps, which
// on the 12- and 14-bit cores stays inside one 256-word page and reaches only labels in the table's
// code page, and on the 16-bit core is made of relative branches; BRANCHL reaches the whole code
// space: long Gotos (16-bit core), a table of the labels' addresses read through a call (14-bit),
// page bits and a Goto per label (12-bit).
#pragma once

struct Compiler;

void CompileBranch(Compiler& c);
void CompileBranchL(Compiler& c);
