#include <algorithm>
#include <cctype>
#include <string_view>

#include "Compiler.h"
#include "control/Block_statements.h"
#include "control/Condition_parser.h"
#include "control/Select_case.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "frontend/Line_loop.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

struct IfLabels {
    std::string end;     // jumped to after a part that an ELSEIF follows; placed when there was one
    std::string falseAt; // where the current condition goes when it does not hold
    std::string current; // the label placed when the IF closes
    bool elseIfSeen = false;
    bool elseSeen = false;
};

// ELSE is an IF's last part: a later ELSE or ELSEIF would be compiled into the ELSE part (its
// condition lost), so it is reported on its own line.
bool RefusedAfterElse(Compiler& c, const IfLabels& labels, const std::string& word) {
    if (!labels.elseSeen || (word != "ELSE" && word != "ELSEIF")) return false;
    ReportError(c, 1, "Misplaced " + word + " after ELSE. ELSE must be the last part of an IF");
    return true;
}

// The closing word of another block standing in a part of the IF (a WEND with no WHILE open in the
// part) closes nothing here: reported at its line, and the lines after it still belong to the part.
void RefuseForeignClosingWord(Compiler& c, const std::string& word) {
    const bool ifPart = word == "ELSE" || word == "ELSEIF" || word == "ENDIF";
    if (!ifPart && IsBlockClosingWord(word)) ReportMisplacedClosingWord(c, word);
}

bool CommentOrEnd(Compiler& c) {
    const char ch = PeekNonBlank(c);
    return c.cur.LinePos >= c.cur.LineLength || ch == '\0' || ch == ' ' || ch == '\'' || ch == ';';
}

// The condition from the cursor, jumping to label when it does not hold; false when THEN does not
// follow it. jumpWhenTrue: the label of a true part that is only a jump, which the condition may make
// itself (c.cond.JumpWhenTrue tells after it whether it did).
bool CompileConditionThen(Compiler& c, const std::string& label, const std::string& jumpWhenTrue = {}) {
    StartCondition(c);
    c.cond.JumpWhenTrue = jumpWhenTrue;
    c.cond.ConditionMark = c.cur.LinePos;
    ConditionGetChar(c);
    ConditionSkipWhite(c);
    ConditionNext(c);
    ConditionExpression(c, label);
    c.decl.TempVarDepth = c.cond.ConditionTempBase;
    EmitClosingTest(c, label);
    if (c.cur.LinePos > 0) --c.cur.LinePos;
    return c.cond.ConditionToken == "THEN";
}

// ELSEIF: the part before it ends with a jump to the end; its condition starts at the false label.
bool CompileElseIf(Compiler& c, IfLabels& labels, bool block) {
    labels.elseIfSeen = true;
    c.cur.StatementWord.clear();
    labels.current = NewLabel(c, kConditionLabel);
    EmitConditionJump(c, labels.end);
    if (block) EmitSourceLineMarker(c);
    PlaceConditionLabel(c, labels.falseAt);
    labels.falseAt = labels.current;
    if (CompileConditionThen(c, labels.current)) return true;
    c.cur.StatementWord.clear();
    ReportError(c, 1, block ? "THEN directive missing from ELSEIF command" : "THEN directive missing from single line ELSEIF command");
    return false;
}

// ELSE: the part before it jumps over the ELSE part, which starts at the false label. A value
// written after ELSE (ELSE 5) would be compiled as a statement and refused for something else: it is
// named for what it is, and the part still starts, so that the ENDIF closes the IF.
// False when a value followed.
bool StartElsePart(Compiler& c, IfLabels& labels) {
    labels.elseSeen = true;
    labels.current = NewLabel(c, kConditionLabel);
    EmitConditionJump(c, labels.current);
    PlaceConditionLabel(c, labels.falseAt);
    if (!ValueAfterElse(c)) return true;
    ReportError(c, 1, "ELSE takes no value: the statements of the ELSE part follow it on its line or on the lines below");
    return false;
}

void CloseIf(Compiler& c, const IfLabels& labels) {
    EmitSourceLineMarker(c);
    PlaceConditionLabel(c, labels.current);
    if (labels.elseIfSeen) PlaceConditionLabel(c, labels.end);
    c.cur.StatementWord.clear();
}

// The label of a single-line IF whose true part is one jump and nothing more (THEN GOTO LL, or THEN
// LL), with the cursor on THEN's line; empty for any other IF. The line is read, not compiled: the
// cursor stays where it was.
std::string OnlyJumpAfterThen(Compiler& c) {
    const uint32_t saved = c.cur.LinePos;
    std::string label;
    bool thenSeen = false;
    while (c.cur.LinePos < c.cur.LineLength && !thenSeen) {
        const char ch = c.cur.Here();
        if (ch == '\'' || ch == ';' || ch == ':') break;
        if (ch == '"') {
            do ++c.cur.LinePos;
            while (c.cur.LinePos < c.cur.LineLength && c.cur.Here() != '"');
            ++c.cur.LinePos;
            continue;
        }
        if (!IsNameStartChar(ch)) {
            ++c.cur.LinePos;
            continue;
        }
        thenSeen = PeekDottedWord(c) == "THEN";
        ReadWord(c);
    }
    if (thenSeen) {
        std::string word = PeekDottedWord(c);
        if (word == "GOTO") {
            ReadWord(c);
            word = PeekDottedWord(c);
        }
        std::string name = word;
        if (!word.empty() && FindJumpLabelName(c, 0, word) && !LookupVariable(c, 0, name)) {
            ReadWord(c);
            if (CommentOrEnd(c)) label = word;
        }
    }
    c.cur.LinePos = saved;
    return label;
}

void CompileSingleLineIf(Compiler& c, IfLabels& labels, const std::string& breakLabel) {
    // THEN : X = 1 starts the part with an empty statement, which compiles to nothing.
    SkipEmptyStatements(c);
    const std::string word = PeekDottedWord(c);
    // THEN : alone is a part of one empty statement, which compiles to nothing.
    if (word.empty() && CommentOrEnd(c)) return CloseIf(c, labels);
    if (word.empty()) {
        c.cur.StatementWord.clear();
        return ReportError(c, 1, "Command or Assignment required after THEN directive");
    }
    if (std::string label = word; FindJumpLabel(c, 0, label)) {
        std::string name = word;
        if (label == word && LookupVariable(c, 0, name)) return;
        ReadWord(c);
        EmitJump(c, label);
    }
    while (!CommentOrEnd(c)) {
        const uint32_t before = c.cur.LinePos;
        c.cur.StatementWord.clear();
        CompileLineStatements(c, breakLabel);
        RefuseForeignClosingWord(c, c.cur.StatementWord);
        if (RefusedAfterElse(c, labels, c.cur.StatementWord) || c.cur.LinePos == before) break;
        if (c.cur.StatementWord == "ELSEIF" && !CompileElseIf(c, labels, false)) break;
        if (c.cur.StatementWord == "ELSE") {
            if (!StartElsePart(c, labels)) break;
            c.cur.StatementWord.clear();
            CompileLineStatements(c, breakLabel);
            RefuseForeignClosingWord(c, c.cur.StatementWord);
            if (RefusedAfterElse(c, labels, c.cur.StatementWord)) break;
        }
        if (c.cur.StatementWord == "ENDIF") break;
    }
    CloseIf(c, labels);
}

// The part that an ELSE or a block ELSEIF starts: the statements after it on its own line (after
// ELSE, or after the colon behind THEN), then its lines below, up to the word that ends the part,
// left in StatementWord. lineMarked: the ELSEIF's condition marked its line already. (ELSE IF
// written as two words never arrives here: the statement loop hands it over as ELSEIF.)
void CompilePartFromItsLine(Compiler& c, const std::string& breakLabel, bool lineMarked) {
    const bool statementsFollow = !CommentOrEnd(c);
    if (statementsFollow) {
        if (!lineMarked) EmitSourceLineMarker(c);
        c.cur.StatementWord.clear();
        CompileLineStatements(c, breakLabel);
        if (IsBlockClosingWord(c.cur.StatementWord)) return;
    }
    ++c.cur.CurrentLineIndex;
    c.cur.StatementWord.clear();
    if (!statementsFollow && !lineMarked) EmitSourceLineMarker(c);
    CompileLines(c, breakLabel);
}

// A block ELSEIF's line: after THEN only an empty statement or statements behind a colon may stand
// (other text is refused). A refused ELSEIF line still starts a part of this IF, so that its ENDIF
// closes the IF.
void CompileElseIfLine(Compiler& c, IfLabels& labels, const std::string& breakLabel) {
    if (CompileElseIf(c, labels, true) && PeekNonBlank(c) != ':') CheckLineEnd(c);
    CompilePartFromItsLine(c, breakLabel, true);
}

void CompileBlockIf(Compiler& c, IfLabels& labels, const std::string& breakLabel, const SourcePlace& opened) {
    const OpenBlockScope open(c, "IF", opened);
    std::string word;
    ++c.cur.CurrentLineIndex;
    CompileLines(c, breakLabel);
    // Each round takes the word that ended a part: from the lines, or from the part an ELSE or
    // ELSEIF line started.
    for (;;) {
        word = c.cur.StatementWord;
        // A closing word of a block around the IF ended its part: it is left to that block.
        if (EndedByOuterClosingWord(c)) return;
        if (RefusedAfterElse(c, labels, word)) {
            // The lines after it still belong to the ELSE part, up to the ENDIF.
            word.clear();
        } else if (word == "ELSEIF") {
            CompileElseIfLine(c, labels, breakLabel);
            continue;
        } else if (word == "ELSE") {
            StartElsePart(c, labels);
            CompilePartFromItsLine(c, breakLabel, false);
            continue;
        }
        RefuseForeignClosingWord(c, word);
        if (word == "ENDIF" || c.cur.CurrentLineIndex >= c.cur.LastLineIndex) break;
        ++c.cur.CurrentLineIndex;
        CompileLines(c, breakLabel);
    }
    if (word != "ENDIF") {
        c.cur.StatementWord.clear();
        return ReportBlockLeftOpen(c, opened, "IF without corresponding ENDIF");
    }
    CloseIf(c, labels);
    // What follows ENDIF on its line is the next statement after a colon, or a comment; anything
    // else is reported rather than dropped, and the statement loop goes on from there.
    CheckStatementEnd(c);
    c.cur.StatementWord = "IF";
}

// Whether a refused IF line was written as the opening of a block: its last word is THEN, or it
// holds no THEN at all and ends with the condition (THEN forgotten). Its body and ENDIF are then
// compiled as a block's, so that the ENDIF closes it instead of being a second mistake; a refused
// single-line IF (THEN followed by statements) leaves no block open.
bool RefusedIfOpensBlock(Compiler& c) {
    // An IF continued with a "_" (refused there) ends on the last line it joins.
    const std::string joined = LastJoinedLine(c);
    const bool continued = LineEndsInContinuation(c.cur.LineText);
    const std::string_view line = continued ? std::string_view(joined)
                                            : std::string_view(c.cur.LineText.data(), std::min<size_t>(c.cur.LineLength, c.cur.LineText.size()));
    std::string last;
    bool thenSeen = false;
    for (size_t i = 0; i < line.size();) {
        const char ch = line[i];
        if (ch == '\'' || ch == ';') break;
        if (ch == '"') {
            const size_t close = line.find('"', i + 1);
            last = "\"";
            if (close == std::string_view::npos) break;
            i = close + 1;
            continue;
        }
        if (IsNameStartChar(ch) || std::isdigit(static_cast<unsigned char>(ch))) {
            const size_t start = i;
            while (i < line.size() && (IsNameStartChar(line[i]) || std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.'))
                ++i;
            last = line.substr(start, i - start);
            if (last == "THEN") thenSeen = true;
            continue;
        }
        if (ch != ' ' && ch != '\t') last = std::string(1, ch);
        ++i;
    }
    if (last == "THEN") return true;
    const std::string& stop = c.cond.ConditionToken;
    return !thenSeen && !continued && (stop.empty() || stop == "'" || stop == ";");
}

} // namespace

void CompileIf(Compiler& c, const SourcePlace& opened, const std::string& breakLabel) {
    EmitSourceLineMarker(c);
    c.cur.StatementWord.clear();
    IfLabels labels;
    labels.end = NewLabel(c, kConditionLabel);
    labels.falseAt = NewLabel(c, kConditionLabel);
    labels.current = labels.falseAt;
    const std::string jumpTarget = OnlyJumpAfterThen(c);
    if (!CompileConditionThen(c, labels.current, jumpTarget)) {
        c.cur.StatementWord.clear();
        const bool block = RefusedIfOpensBlock(c);
        ReportError(c, 1, "THEN directive missing from IF command");
        if (block) CompileBlockIf(c, labels, breakLabel, opened);
        return;
    }
    if (CommentOrEnd(c)) return CompileBlockIf(c, labels, breakLabel, opened);
    if (!c.cond.JumpWhenTrue.empty()) {
        // The condition has made the jump: the words of the true part are read, and the label that
        // the relations of an AND jump to when one fails closes the IF.
        if (PeekDottedWord(c) == "GOTO") ReadWord(c);
        ReadWord(c);
        std::string label = c.cur.TokenBuffer;
        FindJumpLabel(c, 1, label);
        c.cond.JumpWhenTrue.clear();
        return CloseIf(c, labels);
    }
    ++c.cond.SingleLineIfDepth;
    CompileSingleLineIf(c, labels, breakLabel);
    --c.cond.SingleLineIfDepth;
}
