#include <algorithm>

#include "Compiler.h"
#include "control/Block_statements.h"
#include "control/Condition_parser.h"
#include "emit/Labels.h"
#include "frontend/Line_loop.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"

namespace {

// The condition from the cursor; jumps to label when it does not hold.
void CompileLoopCondition(Compiler& c, const std::string& label) {
    ConditionNext(c);
    ConditionExpression(c, label);
    c.decl.TempVarDepth = c.cond.ConditionTempBase;
    EmitClosingTest(c, label);
}

void MarkConditionStart(Compiler& c) {
    c.cond.ConditionMark = c.cur.LinePos;
    ConditionGetChar(c);
    ConditionSkipWhite(c);
}

bool IsCommentStart(std::string_view token) { return token == "'" || token == ";"; }

// The condition ends at the first token that neither an operand nor an operator can hold: a word
// written after it (WHILE X < 5 DO) is named, not read as part of the condition.
void RefuseTokenAfterWhileCondition(Compiler& c) {
    ReportError(c, 1, "Unexpected '" + c.cond.ConditionToken + "' after the WHILE condition");
}

// What follows WEND, or UNTIL's condition, is the line's next statement after a colon, a comment, or the
// next part of a single-line IF; anything else is reported rather than dropped. The statement
// loop then goes on from there.
void ContinueAfterClosingPart(Compiler& c, const char* opening) {
    CheckStatementEnd(c);
    c.cur.StatementWord = opening;
}

// The statement word that ended the body must be WEND; the cursor stays just after it.
void MatchWend(Compiler& c, const SourcePlace& opened) {
    c.cond.ConditionToken = c.cur.StatementWord;
    const uint32_t afterClosingWord = c.cur.LinePos;
    ConditionMatch(c, "WEND", opened);
    c.cur.LinePos = afterClosingWord;
}

// The body that starts after the head's colon, on the loop's own line. When the line ends before
// the closing word (nothing but an empty statement after the head, some statements, or a refused
// statement) the body goes on over the following lines up to its closing word, as a FOR's does.
// True when it went on below.
bool CompileBodyFromHeadLine(Compiler& c, const std::string& exit) {
    PeekNonBlank(c);
    c.cur.StatementWord.clear();
    CompileLineStatements(c, exit);
    if (IsBlockClosingWord(c.cur.StatementWord)) return false;
    ++c.cur.CurrentLineIndex;
    c.cur.StatementWord.clear();
    CompileLines(c, exit);
    return true;
}

} // namespace

void CompileWhile(Compiler& c, const SourcePlace& opened) {
    const OpenBlockScope open(c, "WHILE", opened);
    EmitSourceLineMarker(c);
    StartCondition(c);
    c.cur.StatementWord.clear();
    const uint32_t headStart = c.cur.LinePos;
    MarkConditionStart(c);
    const std::string top = NewLabel(c, kConditionLabel);
    const std::string exit = NewLabel(c, kConditionLabel);
    PlaceConditionLabel(c, top);
    const uint32_t headReports = c.msg.ReportsMade;
    CompileLoopCondition(c, exit);

    const std::string& after = c.cond.ConditionToken;
    if (c.msg.ReportsMade == headReports && after != ":" && !after.empty() && !IsCommentStart(after)) RefuseTokenAfterWhileCondition(c);
    bool lineBody = after == ":";
    if (c.msg.ReportsMade != headReports) {
        // A refused condition left the cursor at the line's end: a body on the line, after the
        // colon that ends the condition, is still the loop's, so that its WEND closes it.
        c.cur.LinePos = headStart;
        SkipStatementRest(c);
        lineBody = c.cur.Here() == ':';
        if (lineBody) ++c.cur.LinePos;
    }
    bool bodyBelow = !lineBody;
    if (lineBody) {
        // The body starts on this line, after the colon (the cursor is just behind it).
        if (c.cur.LinePos > 0) --c.cur.LinePos;
        bodyBelow = CompileBodyFromHeadLine(c, exit);
    } else {
        ++c.cur.CurrentLineIndex;
        CompileLines(c, exit);
    }
    // A closing word of a block around the loop ended its body: it is left to that block.
    const bool crossed = EndedByOuterClosingWord(c);
    if (!crossed) MatchWend(c, opened);
    if (!crossed && bodyBelow) EmitSourceLineMarker(c);
    EmitConditionJump(c, top);
    PlaceConditionLabel(c, exit);
    if (!crossed) ContinueAfterClosingPart(c, "WHILE");
}

void CompileRepeat(Compiler& c, const SourcePlace& opened) {
    const OpenBlockScope open(c, "REPEAT", opened);
    EmitSourceLineMarker(c);
    MarkConditionStart(c);
    const std::string top = NewLabel(c, kConditionLabel);
    const std::string exit = NewLabel(c, kConditionLabel);
    PlaceConditionLabel(c, top);

    const char look = c.cond.ConditionLook;
    bool bodyBelow = look == '\0' || look == '\'' || look == ';';
    if (!bodyBelow) {
        // The body starts on this line; a colon after REPEAT only separates it.
        if (look != ':' && c.cur.LinePos > 0) --c.cur.LinePos;
        bodyBelow = CompileBodyFromHeadLine(c, exit);
    } else {
        ++c.cur.CurrentLineIndex;
        c.cur.StatementWord.clear();
        CompileLines(c, exit);
    }
    if (EndedByOuterClosingWord(c)) return PlaceConditionLabel(c, exit);
    c.cond.ConditionToken = c.cur.StatementWord;
    const uint32_t afterClosingWord = c.cur.LinePos;
    ConditionMatch(c, "UNTIL", opened);
    c.cur.LinePos = afterClosingWord;
    if (c.cur.StatementWord != "UNTIL") {
        // No UNTIL ended the body, so there is no condition to read: the closing word that stopped
        // it (a WEND, an ENDIF) is left to the block it may close, or reported where it stands.
        PlaceConditionLabel(c, exit);
        return;
    }
    if (bodyBelow) EmitSourceLineMarker(c);

    StartCondition(c);
    MarkConditionStart(c);
    CompileLoopCondition(c, top);
    PlaceConditionLabel(c, exit);
    c.cur.LinePos = std::min(c.cond.ConditionTokenStart, c.cur.LineLength);
    ContinueAfterClosingPart(c, "REPEAT");
}
