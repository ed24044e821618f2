#include "frontend/Statement_head.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "frontend/Word_hash.h"
#include "statements/Data_tables.h"
#include "statements/Mnemonics.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

constexpr std::array<std::string_view, 42> kSingleWordCommands = {
    "#ENDIF", "#ELSE", "ENDM",  "EXITM", "CLS",   "NOP",    "ENDIF",  "END",  "ELSE", "NEXT",   "WEND",
    "ENDSELECT", "REPEAT", "SLEEP", "CLRWDT", "RETURN", "RETFIE", "RET", "REM",  "RESTORE", "STOP", "SKPZ",
    "SKPNZ", "SKPC", "SKPNC", "SKPDC", "SKPNDC", "SKIP",  "CLRC",  "SETC", "CLRZ",   "SETZ",   "CLRDC",
    "SETDC", "CLRW", "RESET", "PUSH",  "POP",   "DAW",   "TBLRD", "TBLWT", "BREAK",
};

// How a label treats the assumed RAM bank, chosen by what follows its colon.
enum class LabelForm {
    Plain,       // "name:"  resets the bank, explicitly when LABEL_BANK_RESETS is on
    NoReset,     // "name:-": the label line alone
    DoubleColon, // "name::" resets through the tracker even with LABEL_BANK_RESETS on
    ForcedBank,  // "name:+" always selects bank 0 explicitly
    TableHead,   // a label in front of a DATA, LDATA or CDATA table: it names the table's first byte
};

bool IsTableWord(std::string_view word) { return word == "DATA" || word == "LDATA" || word == "CDATA"; }

bool IsHeadWordChar(char ch) { return IsWordChar(ch) || ch == '.' || ch == '#'; }

// Reads the word at the cursor (no blanks skipped) and leaves the cursor on the character after it.
std::string ReadHeadWord(Compiler& c) {
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    while (cur.LinePos < cur.LineLength && IsHeadWordChar(cur.Here())) ++cur.LinePos;
    return cur.LineText.substr(start, cur.LinePos - start);
}

bool IsCommentStart(char ch) { return ch == '\'' || ch == ';'; }

// The first word of the next line that holds a statement (lines of only blanks or a comment are
// passed over), read without moving the cursor.
std::string FirstWordOfNextStatementLine(Compiler& c) {
    const Cursor kept = c.cur;
    // The line is read again where it stands, with its warnings: the peek must not give them twice.
    const Messages keptMessages = c.msg;
    auto& cur = c.cur;
    std::string word;
    const size_t end = std::min<size_t>(cur.LineLimit, c.source.workfile.size());
    while (cur.CurrentLineIndex + 1 < end) {
        ++cur.CurrentLineIndex;
        if (!ReadSourceLine(c) || cur.LineLength == 0) continue;
        cur.LinePos = 0;
        if (IsCommentStart(PeekNonBlank(c))) continue;
        word = ReadHeadWord(c);
        break;
    }
    c.cur = kept;
    c.msg = keptMessages;
    return word;
}

// With the cursor on the label's colon: the label's form. A modifier character after the colon is
// stepped onto, so that stepping over the statement's end character later passes both.
LabelForm ReadLabelForm(Compiler& c, std::string& tableWord) {
    auto& cur = c.cur;
    LabelForm form = LabelForm::Plain;
    switch (cur.At(cur.LinePos + 1)) {
    case '-': form = LabelForm::NoReset; break;
    case ':': form = LabelForm::DoubleColon; break;
    case '+': form = LabelForm::ForcedBank; break;
    default: break;
    }
    if (form != LabelForm::Plain) ++cur.LinePos;

    // A table label marks data: a bank reset placed after it would be read as table data, whichever
    // form the label has.
    const uint32_t modifierEnd = cur.LinePos;
    cur.LinePos = modifierEnd + 1;
    std::string next = PeekDottedWord(c);
    const bool restOfLineEmpty = next.empty() && (cur.LinePos >= cur.LineLength || IsCommentStart(cur.Here()));
    cur.LinePos = modifierEnd;
    if (restOfLineEmpty) next = FirstWordOfNextStatementLine(c);
    if (IsTableWord(next)) {
        form = LabelForm::TableHead;
        tableWord = next;
    }
    return form;
}

bool IsInterruptHandlerLabel(const Compiler& c, const std::string& name) {
    const auto& decl = c.decl;
    if (c.device.core == Core::Bits18)
        return (decl.HighPriorityVector.declared && decl.HighPriorityVector.label == name) ||
               (decl.LowPriorityVector.declared && decl.LowPriorityVector.label == name);
    return !decl.InterruptHandlerLabel.empty() && decl.InterruptHandlerLabel == name;
}

// The label line, then the bank that code after the label may assume. Bank 0 is made true after a
// plain label (jumps arrive in bank 0, falling-through code is reset). A label that asks for no
// bank change, and an interrupt handler's label, can be reached in a bank other than the one the
// code before it left selected: the bank is unknown there, so the next access selects fully.
void PlaceLabel(Compiler& c, const std::string& name, LabelForm form, std::string_view tableWord) {
    // A label names a program word: an LDATA or CDATA table before it ends there.
    EndPlacedTableRow(c, "");
    // The first DATA statement opens its table with code of its own (the pointer, the reader): a
    // label in front of it names that code, as a label in front of any statement does.
    if (form == LabelForm::TableHead && tableWord == "DATA" && !c.stmt.DataTablePresent) form = LabelForm::Plain;
    if (form == LabelForm::TableHead) {
        // Whatever ends the DATA table before it (its end label and the bank reset there) stands
        // ahead of the label, which names the first byte of its own table.
        if (tableWord != "DATA") CloseDataTable(c);
        EmitAsmLine(c, name);
        StartLabelStretch(c, name, -1);
        return MarkRamBankUnknown(c);
    }
    PlaceLabelLine(c, name);
    if (IsInterruptHandlerLabel(c, name)) {
        const auto& low = c.decl.LowPriorityVector;
        c.decl.ContextSavedInHandler = false;
        c.decl.InLowPriorityHandler = low.declared && low.label == name;
        StartLabelStretch(c, name, c.decl.InLowPriorityHandler ? 1 : 0);
    } else {
        StartLabelStretch(c, name, -1);
    }
    if (form == LabelForm::NoReset || IsInterruptHandlerLabel(c, name)) return MarkRamBankUnknown(c);
    if (form == LabelForm::ForcedBank || (form == LabelForm::Plain && c.set.LabelBankResets)) return ForceRamBankZero(c);
    SettleRamBankAtLabel(c);
}

// "name EDATA ...": the name becomes a constant holding the number of EEPROM data entries so far
// (with name + "H" for the high byte once that number no longer fits a byte).
void DefineEdataName(Compiler& c, const std::string& name) {
    const uint32_t count = static_cast<uint32_t>(c.stmt.EdataTable.size());
    const auto addConstant = [&c](const std::string& constantName, uint32_t value) {
        AddSymbol(c, false, constantName, KindConstant, false, {.type = TypeConstant, .value = value, .asmName = std::to_string(value)});
    };
    addConstant(name, count);
    if (count > 255) addConstant(name + "H", (count >> 8) & 255);
}

// The statement after a label or an EDATA head's name: its first word, or REM for a comment.
void ReadWordAfterHead(Compiler& c) {
    auto& cur = c.cur;
    cur.StatementWord.clear();
    if (cur.LinePos < cur.LineLength) ++cur.LinePos;
    PeekNonBlank(c);
    const char first = cur.Here();
    cur.StatementWord = ReadHeadWord(c);
    const char end = cur.Here();
    if (first == '\'' || first == ';' || end == '\'' || end == ';') {
        cur.StatementWord = "REM";
        return;
    }
    // Handlers may use the word after the statement word (TRIS PORTB): peek it as for an unlabelled
    // statement, so a label in front changes nothing for them.
    if (!cur.StatementWord.empty()) PeekDottedWord(c);
}

bool IsNameDeclaringWord(std::string_view word) { return word == "VAR" || word == "CON" || word == "MACRO" || word == "EDATA"; }

// A label, or the name of a VAR, CON, MACRO or EDATA line, written with a character no name holds
// (A@B:, CAFÉ VAR BYTE): the head word stops at that character, so the line would be read as a
// statement named by the word's first letters. It is refused as the name it was written to be.
bool RefuseGluedDeclaredName(Compiler& c) {
    auto& cur = c.cur;
    const uint32_t wordEnd = cur.LinePos;
    std::string written = cur.StatementWord;
    TakeGluedNameCharacters(c, written);
    // Most head words end at a blank or a punctuation mark: then nothing was glued, and no word
    // after them is worth a look.
    if (written.size() == cur.StatementWord.size()) return false;
    const bool label = cur.Here() == ':';
    const std::string next = label ? std::string() : PeekDottedWord(c);
    const bool declares = label || IsNameDeclaringWord(next);
    const bool macro = next == "MACRO";
    cur.LinePos = wordEnd;
    if (!declares) return false;
    if (!RefuseDeclaredLabel(c, written)) return false;
    if (macro) SkipRefusedMacroBody(c, StatementPlace(c));
    cur.StatementWord.clear();
    return true;
}

// A colon right after an instruction's name (NOP:, SKIP:, CLRW:, RET:, SKPZ: ...) writes a label of
// that name, not the instruction and then a statement.
bool IsLabelOfInstructionName(const Compiler& c) { return c.cur.Here() == ':' && IsMnemonicStatementWord(c.cur.StatementWord); }

// A label named after an instruction of the core is refused, as every reserved word is as a label:
// compiled as the instruction it would run ahead of the statement behind the colon (a SKIP passes
// over its first instruction), and a GOTO to the name would find no label. An instruction of another
// core is an ordinary name.
bool RefusedInstructionLabel(Compiler& c) {
    auto& cur = c.cur;
    // Pass 1 does not know the program's core yet: it records the label, which the later passes
    // refuse on a core that has the instruction.
    if (c.PassNumber == PassKind::Collect || !IsLabelOfInstructionName(c) || !IsMnemonicOfCore(c, cur.StatementWord)) return false;
    ReportError(c, 14, cur.StatementWord);
    cur.StatementWord.clear();
    return true;
}

// A name and a colon after another statement of the line: a label stands at the start of its line
// (only there does the first pass, which reads a line's first statement, record it), so a macro's
// name there is its call, the colon ending it, and any other name is refused. True when the name
// is not read as a label.
bool RefusedMidLineLabel(Compiler& c, const std::string& name, uint32_t wordStart) {
    const auto& cur = c.cur;
    const size_t first = cur.LineText.find_first_not_of(" \t");
    if (first == std::string::npos || first >= wordStart || KeywordLookup(name).IsKeyword()) return false;
    if (FindMacro(c, 0, name)) return true;
    ReportError(c, 1, "A label stands at the start of its line: '" + name + "' follows another statement");
    c.cur.StatementWord.clear();
    return true;
}

} // namespace

bool IsSingleWordCommand(std::string_view word) {
    // A set, asked once for every statement: a search of the list compared the word with each
    // command of its length.
    static const std::unordered_set<std::string_view, WordHash> commands(kSingleWordCommands.begin(), kSingleWordCommands.end());
    return commands.contains(word);
}

void ScanStatementHead(Compiler& c) {
    auto& cur = c.cur;
    cur.StatementWord.clear();
    cur.TokenBuffer.clear();
    cur.StatementHasLabel = false;
    cur.LabelOnlyStatement = false;

    if (cur.Here() == '@') {
        cur.StatementWord = "S_ASM";
        ++cur.LinePos;
        return;
    }
    const uint32_t wordStart = cur.LinePos;
    cur.StatementWord = ReadHeadWord(c);
    if (IsSingleWordCommand(cur.StatementWord) && !IsLabelOfInstructionName(c)) return;
    if (RefusedInstructionLabel(c)) return;

    if (RefuseGluedDeclaredName(c)) return;
    const std::string next = PeekDottedWord(c);
    // A statement that names no label, macro or table ends its head here.
    if (next != "MACRO" && next != "EDATA" && cur.Here() != ':') return;
    const std::string name = cur.StatementWord;
    if (next == "MACRO") {
        if (RefuseDeclaredLabel(c, name)) return SkipRefusedMacroBody(c, StatementPlace(c));
        return AddMacroName(c, name);
    }
    // DIM EDATA ... is a DIM whose name is refused, not a table named DIM.
    if (next == "EDATA" && KeywordLookup(name).KeywordClass != ClassStatement) {
        if (RefuseDeclaredName(c, name, WrittenAs::Define)) return;
        // The last pass keeps the table of the pass before, where this line entered the name.
        if (std::string probe = name; c.PassNumber != PassKind::WriteOutput && CheckDuplicateVariable(c, probe)) return;
        DefineEdataName(c, name);
    } else {
        if (cur.Here() != ':') return;
        if (RefusedMidLineLabel(c, name, wordStart)) return;
        if (RefuseDeclaredLabel(c, name)) return;
        if (c.out.AssemblerLoopDepth > 0) {
            RefuseLabelInAssemblerLoop(c);
            cur.StatementWord.clear();
            return;
        }
        std::string tableWord;
        const LabelForm form = ReadLabelForm(c, tableWord);
        PlaceLabel(c, name, form, tableWord);
        cur.StatementHasLabel = true;
        AddLabel(c, name);
    }
    if (!name.empty() && IsNumberStartChar(name[0])) return ReportError(c, 1, "Labels cannot start with a numeric value");
    ReadWordAfterHead(c);
    if (cur.StatementWord.empty()) cur.LabelOnlyStatement = true;
}

namespace {

// True when a statement after a colon of the current line is ENDM: a body that ends on its head's
// line (M1 MACRO P$ : INC X : ENDM) leaves no line below to pass over.
bool BodyEndsOnHeadLine(Compiler& c) {
    auto& cur = c.cur;
    bool quoted = false;
    for (uint32_t p = 0; p < cur.LineLength; ++p) {
        const char ch = cur.At(p);
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (IsCommentStart(ch)) return false;
        if (ch != ':') continue;
        cur.LinePos = p + 1;
        if (PeekDottedWord(c) == "ENDM") return true;
    }
    return false;
}

// True when a statement of the current line, its first or one after a colon, is ENDM.
bool LineHoldsEndm(Compiler& c) {
    c.cur.LinePos = 0;
    return PeekDottedWord(c) == "ENDM" || BodyEndsOnHeadLine(c);
}

} // namespace

bool MacroBodyClosed(Compiler& c) {
    const Cursor kept = c.cur;
    // The lines are read again where they stand, with their warnings: they must not come twice.
    const Messages keptMessages = c.msg;
    bool closed = BodyEndsOnHeadLine(c);
    for (++c.cur.CurrentLineIndex; !closed && c.cur.CurrentLineIndex < c.cur.LastLineIndex; ++c.cur.CurrentLineIndex)
        closed = ReadSourceLine(c) && LineHoldsEndm(c);
    c.cur = kept;
    c.msg = keptMessages;
    return closed;
}

void SkipRefusedMacroBody(Compiler& c, const SourcePlace& opened) {
    auto& cur = c.cur;
    if (BodyEndsOnHeadLine(c)) {
        cur.StatementWord.clear();
        cur.LinePos = cur.LineLength;
        return;
    }
    while (++cur.CurrentLineIndex < cur.LastLineIndex) {
        if (!ReadSourceLine(c)) continue;
        cur.LinePos = 0;
        if (PeekDottedWord(c) == "ENDM") break;
    }
    cur.StatementWord.clear();
    cur.LinePos = cur.LineLength;
    if (cur.CurrentLineIndex < cur.LastLineIndex) return;
    ReportBlockLeftOpen(c, opened, "MACRO without ENDM");
}
