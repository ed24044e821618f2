/*
 * Compiles PRINT, CLS and CURSOR for a character LCD, handing them to the graphic code when
 * LcdType is 1. Each statement emits its source-line marker first, then declares the work
 * variables and requests the library routines its calls rely on. PRINT's items run through the
 * shared output list, described by a device table, except on a 12-bit core, which has its own
 * PRINT compiler.
 */
#include "commands/Lcd_text.h"

#include <initializer_list>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Lcd_cursor.h"
#include "commands/Lcd_graphic.h"
#include "commands/Output_core12.h"
#include "commands/Output_items.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "expr/Variable_counter.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

// The graphic modifiers have no meaning on a character module.
OwnItem TextLcdItem(Compiler& c, const std::string& word) {
    for (const std::string_view modifier : {"INVERSE", "FONT", "XOR", "OR"}) {
        if (word != modifier) continue;
        ReportError(c, 1, "Invalid LCD Type for the " + std::string(modifier) + " modifier");
        return OwnItem::End;
    }
    return OwnItem::NotOwn;
}

constexpr OutputDevice kTextLcd{"128", "print", CharacterOutput::Print, false, false, "lcd@crs", TextLcdItem};

bool EnoughPins(Compiler& c) {
    if (c.device.PortLayout >= 2) return true;
    ReportError(c, 1, "Not Enough Pins for an LCD on this Device");
    return false;
}

} // namespace

void CompilePrint(Compiler& c) {
    EmitSourceLineMarker(c);
    if (!EnoughPins(c) || GraphicLcdRefused(c)) return;
    if (c.set.LcdType == 1) return CompilePrintGraphic(c);
    if (c.device.core == Core::Bits12) return CompilePrintCore12(c);
    UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H", "PP4"});
    RequestRoutine(c, &LibraryRequests::NeedPrint);
    CompileOutputItems(c, kTextLcd);
}

void CompileCls(Compiler& c) {
    EmitSourceLineMarker(c);
    if (GraphicLcdRefused(c)) return;
    if (c.set.LcdType == 1) {
        // CompileGlcdCls leaves the statement end unchecked, so this branch falls through to the
        // shared check below; CompileGlcdCursor does that check itself.
        CompileGlcdCls(c);
    } else if (c.device.core == Core::Bits12) {
        // No cls routine on this core: 254 and the clear command straight to print, then the 30 ms the
        // module takes to clear its memory.
        UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H"});
        RequestRoutine(c, &LibraryRequests::NeedPrint);
        RequestRoutine(c, &LibraryRequests::NeedDelayus);
        LoadWConstant(c, "254");
        EmitCall(c, "print");
        LoadWConstant(c, "1");
        EmitCall(c, "print");
        // The delay count is split into a high byte in PP0H and a low byte in W: 117 * 256 + 48 =
        // 30000 microseconds. W is loaded last because it must still hold the low byte at the
        // call.
        LoadByteConstant(c, "117", "PP0H");
        LoadWConstant(c, "48");
        EmitCall(c, "dlus@w");
    } else {
        UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H"});
        RequestRoutine(c, &LibraryRequests::NeedPrint);
        RequestRoutine(c, &LibraryRequests::NeedLcdCls);
        EmitCall(c, "lcd@cls");
    }
    CheckStatementEnd(c);
}

void CompileCursor(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.set.LcdType == 1) return CompileGlcdCursor(c);
    UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H", "GEN", "PP5", "PP3", "PP3H"});
    if (c.set.LcdLines <= 2) UseSystemVariables(c, {"PP1", "PP1H", "PP2", "PP2H", "PP6H"});
    // The address travels through ch@snd, which reaches the module only when print is written.
    RequestRoutine(c, &LibraryRequests::NeedPrint);
    // Two constants are worked out at compile time: CURSOR 2, 5 gives 192 + 5 - 1 = 196. True also
    // covers operands refused with an error, hence the test before more code is emitted. On false
    // the scanner is back at the first operand, so the code below can read both again.
    if (CountOperands(c) <= 1 && GenLcdAt(c, "lcd@crs")) {
        if (c.msg.ErrorOnLine) return;
        // lcd@crs left BPFH on the LCD; a later serial statement's items must not find it there.
        EmitClrf(c, "BPFH");
        CheckStatementEnd(c);
        return;
    }
    // The column is loaded last since it travels in W, which loading the line into GEN could
    // overwrite.
    if (!LoadCountInto(c, TypeByte, "GEN") || !ExpectComma(c) || !LoadCountInto(c, TypeWReg, "")) return;
    RequestRoutine(c, &LibraryRequests::NeedLcdCursor);
    EmitCall(c, "lcd@cur");
    EmitClrf(c, "BPFH");
    CheckStatementEnd(c);
}
