/*
 * Turns assembler written in the program's source into output lines, along two paths that share
 * the scanner state in c.cur. For a block, CopyAsmBlock reads the source lines itself, and the
 * first word of each non-empty line decides whether its raw text is copied or a bank reset and an
 * optional remark are made. For a single directive, a table gives the output text, except that
 * #ERROR builds its message from the quoted text.
 */
#include "statements/Asm_blocks.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "driver/Line_loop.h"
#include "emit/Messages.h"
#include "emit/Ram_banks.h"
#include "emit/Scanner.h"

namespace {

// How a line of an ASM block begins.
enum class BlockLine { Start, StartKeepBank, End, EndKeepBank, Code };

// Takes the whole run of letters as the word, so ASMX is code and not a start. A '-' counts only
// directly after the word: in "  ASM-" the word spans positions 2 to 4 and position 5 holds the
// '-'.
BlockLine ClassifyBlockLine(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return BlockLine::Code;
    size_t last = first;
    while (last < line.size() && std::isalpha(static_cast<unsigned char>(line[last]))) ++last;
    const std::string_view word = std::string_view(line).substr(first, last - first);
    const bool keepBank = last < line.size() && line[last] == '-';
    if (word == "ASM") return keepBank ? BlockLine::StartKeepBank : BlockLine::Start;
    if (word == "ENDASM") return keepBank ? BlockLine::EndKeepBank : BlockLine::End;
    return BlockLine::Code;
}

void Remark(Compiler& c, std::string_view text) {
    if (c.set.RemarksEnabled) EmitAsmLine(c, text);
}

// Returns true at the block's end.
bool CopyBlockLine(Compiler& c) {
    switch (ClassifyBlockLine(c.cur.LineText)) {
    case BlockLine::Start:
        Remark(c, "; Start of Inline Code.");
        ResetRamBank(c);
        return false;
    case BlockLine::StartKeepBank: Remark(c, "; Start of Inline Code. No Bank Reset."); return false;
    case BlockLine::End:
        ResetRamBank(c);
        Remark(c, "; End of Inline Code.");
        return true;
    case BlockLine::EndKeepBank: Remark(c, "; End of Inline Code. No Bank Reset."); return true;
    case BlockLine::Code: EmitAsmLine(c, c.cur.RawLineText); return false;
    }
    return false;
}

struct Directive {
    std::string_view word;
    std::string_view line; // the directive's line, the argument written after it
    bool argument;
};

// Entries that take an argument end in a blank, since the argument is appended directly: "#WHILE
// 1" gives a tab and "while 1".
constexpr Directive kDirectives[] = {
    {"#INCLUDE", "\t#Include ", true}, {"#IF", "\tif ", true},         {"#ELSE", "\telse", false},
    {"#ENDIF", "\tendif", false},      {"#WHILE", "\twhile ", true},   {"#ENDW", "\tendw", false},
    {"#IFDEF", "\tifdef ", true},      {"#IFNDEF", "\tifndef ", true}, {"#DEFINE", "\t#define ", true},
    {"#UNDEFINE", "\t#undefine ", true},
};

// The assembler reports the error where its conditional assembly reaches the line.
void CompileErrorDirective(Compiler& c) {
    auto& cur = c.cur;
    if (PeekNonBlank(c) != '"') return ReportError(c, 1, "Missing quotes from error directive");
    std::string text;
    for (++cur.LinePos; cur.LinePos < cur.LineLength && cur.TypedAt(cur.LinePos) != '"'; ++cur.LinePos)
        text += cur.TypedAt(cur.LinePos);
    if (cur.LinePos < cur.LineLength) ++cur.LinePos;
    EmitAsmLine(c, "\tError \"(In Asm) " + text + "\"");
}

} // namespace

void CopyAsmBlock(Compiler& c) {
    auto& cur = c.cur;
    for (;;) {
        // Empty lines are dropped, and so are lines that cannot be read. At the block's end the
        // break comes before the increment, so the index stays on the ENDASM line.
        if (ReadSourceLine(c) && cur.LineLength > 0 && CopyBlockLine(c)) break;
        ++cur.CurrentLineIndex;
        if (cur.CurrentLineIndex >= cur.LastLineIndex || cur.CurrentLineIndex >= cur.LineLimit) break;
    }
    // The line loop moves past the last line handled; none of it is read as statements.
    if (cur.CurrentLineIndex >= cur.LastLineIndex) --cur.CurrentLineIndex;
    // The loop may have stopped at the line limit with the index one past the line last read;
    // reading again makes LineLength belong to the current line before the cursor is set to its
    // end.
    ReadSourceLine(c);
    cur.LinePos = cur.LineLength;
    cur.StatementWord = "NULL";
}

void CompileAsmDirective(Compiler& c) {
    const std::string& word = c.cur.StatementWord;
    if (word == "#ERROR") return CompileErrorDirective(c);
    for (const Directive& d : kDirectives) {
        if (d.word != word) continue;
        if (!d.argument) return EmitAsmLine(c, d.line);
        PeekNonBlank(c);
        const std::string argument = ReadStatementText(c);
        if (argument.empty()) return ReportErrorCode(c, 15);
        return EmitAsmLine(c, std::string(d.line) + argument);
    }
}
