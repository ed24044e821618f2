/*
 * Splits off the leading word of a source line and acts on it: the scan leaves the word in
 * StatementWord, which the dispatch then reads, so the scan must run first.
 */
#include "driver/Dispatcher.h"

#include "Compiler.h"
#include "driver/Line_loop.h"
#include "driver/Source_loader.h"
#include "emit/Messages.h"

namespace {

bool IsWordChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '#' || ch == '$' || ch == '@';
}

} // namespace

void ScanStatementHead(Compiler& c) {
    auto& cur = c.cur;
    while (cur.LinePos < cur.LineLength && (cur.Here() == ' ' || cur.Here() == '\t')) ++cur.LinePos;
    cur.StatementWord.clear();
    // A comment becomes the word REM with the rest of the line skipped, so the dispatch drops it
    // like a written REM.
    if (cur.Here() == '\'' || cur.Here() == ';') {
        cur.StatementWord = "REM";
        cur.LinePos = cur.LineLength;
        return;
    }
    while (cur.LinePos < cur.LineLength && IsWordChar(cur.Here())) cur.StatementWord += cur.LineText[cur.LinePos++];
}

void DispatchStatement(Compiler& c, const std::string& exitLabel) {
    const std::string& word = c.cur.StatementWord;
    if (word.empty() || word == "REM" || IsBlockClosingWord(word) || word == "ENDM") return;
    if (word == "FILE_REF") return CompileFileRef(c);
    ReportError(c, 1, "'" + word + "' is not supported yet");
}
