#include "statements/Quoted_output.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "frontend/Messages.h"

namespace {

struct OutputRoutine {
    std::string_view routine;
    std::string_view statement; // named in the missing-end-quote error
};

constexpr OutputRoutine kRoutines[] = {
    {"print", "PRINT"},
    {"rsout", "RSOUT"},
    {"hrsout", ""},
    {"hrsout@2", ""},
};

} // namespace

void EmitStringLiteralOutput(Compiler& c, CharacterOutput output) {
    const OutputRoutine& r = kRoutines[static_cast<size_t>(output)];
    auto& cur = c.cur;
    // The character before the first one is the opening quote, so the first always loads W.
    for (++cur.LinePos; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const auto ch = static_cast<unsigned char>(cur.TypedAt(cur.LinePos));
        if (ch == '"') return;
        // As a number: the assembler reads a backslash in quotes as an escape.
        if (c.device.core == Core::Bits12 || ch != static_cast<unsigned char>(cur.TypedAt(cur.LinePos - 1)))
            EmitMovlw(c, std::to_string(ch));
        EmitCall(c, r.routine);
    }
    ReportError(c, 32, r.statement);
}
