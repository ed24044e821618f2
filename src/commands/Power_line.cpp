/*
 * Compiles a receiving and a sending statement into loads of work bytes and library calls, one
 * call per list item. Both declare their work bytes, read the two pins once, and pass a lambda to
 * BracketList, which runs it for each item and checks the separators and the closing bracket. XIN
 * calls first and then stores what came back in PP1 and PP1H; XOUT loads PP5H and PP5 first and
 * then calls. A helper that reports an error returns false, and the statement stops there.
 */
#include "commands/Power_line.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// A frame carries 4 bits of house code and 5 of key code, and the routine counts its frames down
// from a byte, so a repeat of 0 would send 256 of them.
constexpr ConstantRange kHouseCodes{0, 15};
constexpr ConstantRange kKeyCodes{0, 31};
constexpr ConstantRange kRepeats{1, 255};

// The two extra bytes of Core::Bits18 are added here, so the callers' lists can stay the same for
// both cores.
void DeclareWork(Compiler& c, std::initializer_list<std::string_view> names) {
    if (c.device.core == Core::Bits18) {
        UseSystemVariable(c, "GENL");
        UseSystemVariable(c, "GEN2L");
    }
    for (const std::string_view name : names) UseSystemVariable(c, name);
}

// The two pins, each followed by its comma; false after a report.
bool ReadPins(Compiler& c) { return ReadPinOperand(c, false) && ExpectComma(c) && ReadPinOperand(c, true) && ExpectComma(c); }

// A received code, key in PP1 and house in PP1H, into the item at the cursor; false after a report.
bool StoreReceived(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    const std::string name = resolved->asmName;
    c.cur.TokenBuffer = word;
    switch (resolved->type) {
    case TypeByte: MoveByte(c, "PP1", name); return true;
    // Key 5 from house 2 is stored as 2 * 256 + 5 = 517. The DWORD and FLOAT cases take the same
    // word, while the byte and bit cases take PP1 only and drop the house code.
    case TypeWord: MoveWord(c, "PP1", name); return true;
    case TypeDword: MoveWordToDword(c, "PP1", name); return true;
    case TypeFloat: MoveWordToFloat(c, "PP1", name); return true;
    case TypeBit: MoveByteToBit(c, "PP1", name, static_cast<uint8_t>(resolved->bit)); return true;
    case TypeByteArray: StoreByteArrayElement(c, *resolved, TypeByte, "PP1", 0); return true;
    case TypeWordArray: StoreWordArrayElement(c, *resolved, TypeWord, "PP1", 0); return true;
    default: return ReportError(c, 21, word), false;
    }
}

// Runs `item` for each item of a bracketed list, then checks the list's end.
template <typename Item>
void BracketList(Compiler& c, Item item) {
    c.cur.ItemCount = 0;
    char next = 0;
    do {
        if (!item()) break;
        // The character after the item is noted before CheckBracketItemEnd runs and decides the
        // loop: ']' ends it, and the length test stops a list that has no closing bracket.
        next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c)) break;
    } while (next != ']' && c.cur.LinePos < c.cur.LineLength);
    if (c.msg.ErrorOnLine || !ExpectCloseBracket(c, PeekNonBlank(c))) return;
    ++c.cur.LinePos;
    CheckStatementEnd(c);
}

bool ExpectBackslash(Compiler& c) {
    if (PeekNonBlank(c) != '\\') return ReportError(c, 1, "Variable seperator '\\' missing"), false;
    ++c.cur.LinePos;
    return true;
}

} // namespace

void CompileXin(Compiler& c) {
    DeclareWork(c, {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP6", "PP6H"});
    EmitSourceLineMarker(c);
    if (!ReadPins(c)) return;
    std::string label;
    if (PeekNonBlank(c) != '[') {
        if (!LoadCountInto(c, TypeWord, "PP6") || !ExpectComma(c)) return;
        if (CountOperands(c) > 1) return ReportError(c, 1, "TIMEOUT LABEL must be a valid BASIC label name");
        ReadWord(c);
        label = c.cur.TokenBuffer;
        if (label.empty()) return ReportErrorCode(c, 15);
        if (!FindJumpLabel(c, 1, label) || !ExpectComma(c)) return;
        RequestRoutine(c, &LibraryRequests::NeedXin);
    }
    RequestRoutine(c, &LibraryRequests::NeedXinNoTimeout);
    if (!ExpectOpenBracket(c)) return;
    BracketList(c, [&] {
        // Each item gets its own call and, with a timeout, its own carry test. If the second of
        // three items times out, the first variable already holds its code and the other two are
        // left unchanged.
        EmitCall(c, label.empty() ? "x@in" : "x@in2");
        // The routine leaves with the carry clear when the timeout ran out.
        if (!label.empty()) EmitBitTestJump(c, 0, "STATUS", 0, label);
        // Storing has to come after the test: the moves could change the carry, and a timeout
        // would store a code that never came.
        return StoreReceived(c);
    });
}

void CompileXout(Compiler& c) {
    DeclareWork(c, {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP5", "PP5H"});
    EmitSourceLineMarker(c);
    if (!ReadPins(c) || !ExpectOpenBracket(c)) return;
    RequestRoutine(c, &LibraryRequests::NeedXout);
    // Declared outside the lambda and captured by reference, so with [1\2\5, 1\3] both items are
    // sent 5 times.
    uint32_t repeats = 2;
    BracketList(c, [&] {
        if (!LoadCountInto(c, TypeByte, "PP5H", kHouseCodes) || !ExpectBackslash(c) || !LoadCountInto(c, TypeByte, "PP5", kKeyCodes))
            return false;
        if (PeekNonBlank(c) == '\\') {
            ++c.cur.LinePos;
            if (RefuseConstantOutside(c, kRepeats)) return false;
            const std::string word = ReadDottedWord(c);
            if (word.empty()) return ReportErrorCode(c, 15), false;
            const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
            if (!resolved) return false;
            // The count decides here, while compiling, which routine is called, so a variable
            // cannot supply it.
            if (resolved->type != TypeConstant) return ReportError(c, 1, "Must be a CONSTANT declaration for the amount of REPEATS"), false;
            repeats = ParseNumericLiteral(c, resolved->asmName) & 255;
        }
        if (repeats == 2) {
            EmitCall(c, "x@out2");
        } else {
            // W is loaded last because loading the house and key codes may use it. An explicit
            // count of 2 takes the branch above, just like the default.
            LoadWConstant(c, std::to_string(repeats));
            EmitCall(c, "x@out");
        }
        return true;
    });
}
