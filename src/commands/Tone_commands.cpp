/*
 * Compiles the four tone statements into operand loads and calls of library routines. Each
 * function first declares the system variables its routine works in and requests that routine,
 * then reads the operands from left to right and emits the load of each one as it is read. A
 * bracketed list needs no storage in the compiler: every item is loaded and followed by its own
 * call, so the tones play in source order. A failed read ends the function at once.
 */
#include "commands/Tone_commands.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

// Shared by FREQOUT and DTMFOUT, whose routines work in the same variables; the GEN4 pair is added
// for DTMFOUT alone, which keeps its pause there.
void DeclareToneWork(Compiler& c, bool dtmf) {
    if (c.device.core == Core::Bits18) {
        UseSystemVariable(c, "GENL");
        UseSystemVariable(c, "GEN2L");
    }
    for (const std::string_view name : {"GEN", "GENH", "GEN2", "GEN2H"}) UseSystemVariable(c, name);
    if (dtmf) {
        UseSystemVariable(c, "GEN4");
        UseSystemVariable(c, "GEN4H");
    }
    for (const std::string_view name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP4", "PP4H", "PP5", "PP5H", "PP6", "PP6H", "PP7", "PP7H"})
        UseSystemVariable(c, name);
}

// dtmf@o reads the digit's low four bits: 16 would dial 0.
constexpr ConstantRange kDtmfDigits{0, 15};

} // namespace

// The length goes to GEN2, the first frequency to PP2 and an optional second one to PP7; the
// character after the first frequency decides which routine is called.
void CompileFreqout(Compiler& c) {
    EmitSourceLineMarker(c);
    DeclareToneWork(c, false);
    RequestRoutine(c, &LibraryRequests::NeedFreqout);
    if (!ReadPinOperand(c, false)) return;
    if (!ExpectComma(c) || !LoadCountInto(c, TypeWord, "GEN2")) return;
    if (!ExpectComma(c) || !LoadCountInto(c, TypeWord, "PP2")) return;
    if (PeekNonBlank(c) != ',') {
        // The one-tone entry has a request of its own, made on top of NeedFreqout.
        RequestRoutine(c, &LibraryRequests::NeedFreqoutOneTone);
        EmitCall(c, "fr@out1");
        CheckStatementEnd(c);
        return;
    }
    // The peek left the cursor on the comma, so it is stepped over here.
    ++c.cur.LinePos;
    if (!LoadCountInto(c, TypeWord, "PP7")) return;
    EmitCall(c, "fr@outc");
    CheckStatementEnd(c);
}

void CompileSound(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) UseSystemVariable(c, "GENL");
    for (const std::string_view name : {"GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) UseSystemVariable(c, name);
    UseSystemVariable(c, "TVQ#RND");
    UseSystemVariable(c, "TVQ#RNDH");
    RequestRoutine(c, &LibraryRequests::NeedSound);
    RequestRoutine(c, &LibraryRequests::NeedRandom);
    if (!ReadPinOperand(c, false) || !ExpectComma(c) || !ExpectOpenBracket(c)) return;
    c.cur.ItemCount = 0;
    char next = 0;
    do {
        // The note waits in PP1 while the duration is loaded last, since W carries it straight
        // into the call. [60, 10, 0, 5] gives two passes: PP1 = 60 with W = 10, then PP1 = 0 with
        // W = 5.
        if (!LoadCountInto(c, TypeByte, "PP1") || !ExpectComma(c) || !LoadCountInto(c, TypeWReg, "")) return;
        EmitCall(c, "noise");
        // Kept for the loop test, which needs the character that ended this item after the check
        // below has dealt with it.
        next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c)) return;
    } while (next != ']' && c.cur.LinePos < c.cur.LineLength);
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return;
    // The closing bracket is still under the cursor after the check and must be passed before the
    // end of the statement is tested.
    ++c.cur.LinePos;
    CheckStatementEnd(c);
}

namespace {

// SOUND2's "\" between the values of an item; false after the report.
bool ExpectBackslash(Compiler& c) {
    if (PeekNonBlank(c) != '\\') return ReportError(c, 1, "Seperator '\\' missing"), false;
    ++c.cur.LinePos;
    return true;
}

} // namespace

void CompileSound2(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 1, "SOUND2 command not available on 12-bit core devices");
    if (c.device.core == Core::Bits18) {
        UseSystemVariable(c, "GENL");
        UseSystemVariable(c, "GEN2L");
    }
    for (const std::string_view name : {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4",
                                        "PP4H", "PP5", "PP5H", "PP6", "PP6H", "PP7", "PP7H"})
        UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedSound2);
    EmitSourceLineMarker(c);
    // The flag tells the two pin reads apart: false for the first pin, true for the second.
    if (!ReadPinOperand(c, false) || !ExpectComma(c) || !ReadPinOperand(c, true) || !ExpectComma(c) || !ExpectOpenBracket(c)) return;
    c.cur.ItemCount = 0;
    char next = 0;
    do {
        // The item [440\660\100] puts 440 in PP1, 660 in PP2 and the length 100 in PP0 before the
        // call.
        if (!LoadCountInto(c, TypeWord, "PP1") || !ExpectBackslash(c) || !LoadCountInto(c, TypeWord, "PP2") || !ExpectBackslash(c) ||
            !LoadCountInto(c, TypeWord, "PP0"))
            return;
        EmitCall(c, "snd@2");
        next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c)) return;
    } while (next != ']' && c.cur.LinePos < c.cur.LineLength);
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return;
    ++c.cur.LinePos;
    CheckStatementEnd(c);
}

// Finds out which of the two optional times were given by looking for the opening bracket after
// each comma, then sends the digits one by one.
void CompileDtmfout(Compiler& c) {
    DeclareToneWork(c, true);
    RequestRoutine(c, &LibraryRequests::NeedDtmfout);
    EmitSourceLineMarker(c);
    if (!ReadPinOperand(c, false) || !ExpectComma(c)) return;
    // A bracket right after the pin's comma means that neither time was given, so both defaults
    // are loaded.
    if (PeekNonBlank(c) == '[') {
        ++c.cur.LinePos;
        LoadWordConstant(c, "200", "GEN2");
        LoadWordConstant(c, "50", "GEN4");
    } else {
        if (!PeekDottedWord(c).empty() && !LoadCountInto(c, TypeWord, "GEN2")) return;
        if (!ExpectComma(c)) return;
        // Only the tone length was given: with 300, [5] GEN2 holds 300 and GEN4 takes the default
        // 50.
        if (PeekNonBlank(c) == '[') {
            ++c.cur.LinePos;
            LoadWordConstant(c, "50", "GEN4");
        } else if (!LoadCountInto(c, TypeWord, "GEN4") || !ExpectComma(c) || !ExpectOpenBracket(c)) {
            return;
        }
    }
    c.cur.ItemCount = 0;
    char next = 0;
    do {
        // The digit travels in W, so nothing may be emitted between this load and the call.
        if (!LoadCountInto(c, TypeWReg, "", kDtmfDigits)) return;
        EmitCall(c, "dtmf@o");
        next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c)) return;
    } while (next != ']' && c.cur.LinePos < c.cur.LineLength);
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return;
    ++c.cur.LinePos;
    CheckStatementEnd(c);
}
