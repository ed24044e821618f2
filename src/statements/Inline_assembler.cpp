#include "statements/Inline_assembler.h"

#include <algorithm>

#include "Compiler.h"
#include "emit/Messages.h"
#include "emit/Scanner.h"

void EmitInlineAsmLine(Compiler& c) {
    // From the "@" of this statement on, the "@" made a blank so that the assembler does not read
    // the instruction as a label; a label or statements before it on the line are the compiler's.
    // The line is taken uncut, as typed.
    const std::string& raw = c.cur.RawLineText;
    const size_t from = std::min<size_t>(c.cur.LinePos, raw.size());
    EmitAsmLine(c, " " + raw.substr(from));
    // The whole line was the assembler's: none of it is read as statements.
    c.cur.LinePos = c.cur.LineLength;
}

std::string MakeFreshLabel(Compiler& c) {
    const std::string FreshLabel = "Pb@lb" + std::to_string(++c.counters.LabelCounter);
    PostLabel(c, FreshLabel);
    return FreshLabel;
}
