#include "statements/Inline_assembler.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "frontend/Line_loop.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"

namespace {

// The first word of an upper-case line, a "-" right behind it included (ASM-, ENDASM-).
std::string FirstWordOf(const std::string& line) {
    size_t end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    if (end < line.size() && line[end] == '-') ++end;
    return line.substr(0, end);
}

void Remark(Compiler& c, const char* text) {
    if (c.set.RemarksEnabled) EmitAsmLine(c, text);
}

// The ASM and ENDASM lines of a block; true for the line that closes it.
bool BlockBoundary(Compiler& c, const std::string& word) {
    if (word == "ASM") {
        Remark(c, "; Start of Inline Code.");
        ResetRamBank(c);
    } else if (word == "ASM-") {
        Remark(c, "; Start of Inline Code. No Bank Reset.");
    } else if (word == "ENDASM") {
        // The block may have left any bank selected: bank 0 is selected again, every bank bit
        // written, so the code after it may assume bank 0.
        MarkRamBankUnknown(c);
        ResetRamBank(c);
        Remark(c, "; End of Inline Code.");
        return true;
    } else if (word == "ENDASM-") {
        Remark(c, "; End of Inline Code. No Bank Reset.");
        return true;
    } else if (word == "INCLUDE") {
        // The source loader has put the file's lines after this one already: given to the
        // assembler too, they would be assembled twice.
    } else {
        EmitAsmLine(c, c.cur.RawLineText);
    }
    return false;
}

// The assembler's own directives written with a "#" in the BASIC source: the line each becomes,
// and whether the rest of the statement is its argument.
struct Directive {
    std::string_view word;
    std::string_view line;
    bool argument;
};

constexpr Directive kDirectives[] = {
    {"#INCLUDE", "\t#Include ", true}, {"#IF", "\tif ", true},          {"#ELSE", "\telse", false},
    {"#ENDIF", "\tendif", false},      {"#WHILE", "\twhile ", true},    {"#ENDW", "\tendw", false},
    {"#IFDEF", "\tifdef ", true},      {"#IFNDEF", "\tifndef ", true}, {"#DEFINE", "\t#define ", true},
    {"#UNDEFINE", "\t#undefine ", true},
};

} // namespace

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

void CopyAsmBlock(Compiler& c) {
    constexpr std::string_view kFileRef = "FILE_REF";
    auto& cur = c.cur;
    const uint32_t asmLine = cur.CurrentSourceLine;
    const uint32_t asmFile = cur.CurrentFileIndex;
    const std::string asmFileName = cur.CurrentFileName;
    bool closed = false;
    bool fileEnded = false;
    for (;;) {
        if (ReadSourceLine(c)) {
            // A block belongs to the file it starts in: at that file's end it is over, and the
            // lines after the INCLUDE are BASIC again. The marker lines of a file included inside
            // the block are the compiler's, never assembler text.
            if (cur.LineText.starts_with(kFileRef)) {
                if (cur.LineText.starts_with("FILE_REF E") && cur.CurrentFileIndex == asmFile) {
                    fileEnded = true;
                    break;
                }
                cur.LinePos = static_cast<uint32_t>(kFileRef.size());
                CompileFileRef(c);
            } else if (BlockBoundary(c, FirstWordOf(cur.LineText))) {
                closed = true;
                break;
            }
        }
        ++cur.CurrentLineIndex;
        if (cur.CurrentLineIndex >= cur.LastLineIndex || cur.CurrentLineIndex >= cur.LineLimit) break;
    }
    // The line loop's own advance moves past the last line copied, or onto the file's end marker.
    if (!closed) --cur.CurrentLineIndex;
    if (!closed && (fileEnded || cur.CurrentLineIndex + 1 >= cur.LastLineIndex)) {
        // Without its ENDASM the rest of the file would be assembler text in silence.
        cur.CurrentSourceLine = asmLine;
        cur.CurrentFileIndex = asmFile;
        cur.CurrentFileName = asmFileName;
        c.msg.ErrorOnLine = false;
        ReportError(c, 8, std::to_string(asmLine + 1) + "] ASM without ENDASM");
    }
    cur.LinePos = cur.LineLength;
    cur.StatementWord = "NULL";
}

void CompileAssemblerDirective(Compiler& c) {
    for (const Directive& d : kDirectives) {
        if (d.word != c.cur.StatementWord) continue;
        if (!d.argument) return EmitAsmLine(c, d.line);
        const std::string argument = ReadStatementText(c);
        if (argument.empty()) return ReportErrorCode(c, 15);
        return EmitAsmLine(c, std::string(d.line) + argument);
    }
}

void CompileErrorDirective(Compiler& c) {
    auto& cur = c.cur;
    if (PeekNonBlank(c) != '"') return ReportError(c, 1, "Missing quotes from error directive");
    ++cur.LinePos;
    const std::string& typed = cur.LineTextAsTyped;
    const size_t close = typed.find('"', cur.LinePos);
    const size_t end = close == std::string::npos ? cur.LineLength : close;
    const std::string text = typed.substr(cur.LinePos, end - cur.LinePos);
    cur.LinePos = static_cast<uint32_t>(close == std::string::npos ? cur.LineLength : close + 1);
    // The assembler reports it, where its conditional assembly reaches the line.
    EmitAsmLine(c, "\tError \"(In Asm) " + text + "\"");
}
