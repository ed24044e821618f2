#include "commands/Lcd_graphic.h"

#include <initializer_list>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Output_items.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Operand_loader.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

using RequestFlag = bool LibraryRequests::*;

// The drawing commands: a graphic LCD declared, on a device with pins for it.
bool GraphicLcdReady(Compiler& c) {
    if (c.set.LcdType != 1) {
        ReportError(c, 1, "Graphic LCD not Declared");
        return false;
    }
    if (c.device.PortLayout < 2) {
        ReportError(c, 1, "Not Enough Pins for an LCD on this Device");
        return false;
    }
    if (GraphicLcdRefused(c)) return false;
    EmitSourceLineMarker(c);
    return true;
}

// A dot is set (1) or cleared (0): a constant bit of 2 would be read as its lowest bit.
constexpr ConstantRange kDotStates{0, 1};

// One operand into its place: a BYTE work variable, or W when the name is empty, a constant held to
// a byte (the display's pages, columns and dots count within one).
struct Place {
    std::string_view name;
};

// The operands in source order, separated by commas; false when one failed (already reported).
bool LoadOperands(Compiler& c, std::initializer_list<Place> places) {
    bool first = true;
    for (const Place& place : places) {
        if (!first && !ExpectComma(c)) return false;
        first = false;
        const bool loaded = place.name.empty() ? LoadCountInto(c, TypeWReg, "") : LoadCountInto(c, TypeByte, place.name);
        if (!loaded || c.msg.ErrorOnLine) return false;
    }
    return true;
}

// The first operand of the shapes: draw with set (1) or cleared (0) dots, in BPF bit 2.
bool LoadDrawMode(Compiler& c) {
    return !RefuseConstantOutside(c, kDotStates) && LoadOperandInto(c, TypeBit, "BPF", 2) && !c.msg.ErrorOnLine;
}

void Request(Compiler& c, std::initializer_list<RequestFlag> flags) {
    for (const RequestFlag flag : flags) RequestRoutine(c, flag);
}

constexpr std::string_view kPlotVariables[] = {"GPR", "GEN", "BPF", "PP0", "PP0H", "PP3H",
                                                                      "PP4", "PP4H", "PP5", "PP5H", "PP7H", "_GLCD_XPOS"};

void CompilePlotOrUnplot(Compiler& c, std::string_view routine) {
    if (!GraphicLcdReady(c)) return;
    for (const std::string_view name : kPlotVariables) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedLcdPlot);
    if (!LoadOperands(c, {{"GEN"}, {""}})) return;
    EmitCall(c, routine);
    CheckStatementEnd(c);
}

// CIRCLE and BOX: mode, centre column, centre row, radius or half side.
void CompileShape(Compiler& c, std::initializer_list<std::string_view> variables, RequestFlag flag, std::string_view routine) {
    if (!GraphicLcdReady(c)) return;
    UseSystemVariables(c, variables);
    Request(c, {&LibraryRequests::NeedLcdPlot, flag});
    if (!LoadDrawMode(c) || !ExpectComma(c) || !LoadOperands(c, {{"GEN2"}, {"GEN2H"}, {""}})) return;
    EmitCall(c, routine);
    CheckStatementEnd(c);
}

void UseLineVariables(Compiler& c) {
    for (const std::string_view name : kPlotVariables) UseSystemVariable(c, name);
    UseSystemVariables(c, {"GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP6", "PP6H", "PP7"});
    // The line's error term: PRODH:PRODL on the 16-bit core, a work word elsewhere.
    if (c.device.core == Core::Bits18)
        UseSystemVariables(c, {"GENL", "GEN2L"});
    else
        DeclareSystemVariable(c, TypeWord, "PP8");
    Request(c, {&LibraryRequests::NeedLcdPlot, &LibraryRequests::NeedLine});
}

// A modifier's operand into its bit of _GLCD_FLAG.
OwnItem DrawModeItem(Compiler& c, int bit, RequestFlag flag) {
    ReadWord(c);
    UseSystemVariables(c, {"_GLCD_FLAG", "PP7"});
    Request(c, {&LibraryRequests::NeedGlcdDrawMode, flag});
    if (RefuseConstantOutside(c, kDotStates)) return OwnItem::End;
    if (!LoadOperandInto(c, TypeBit, "_GLCD_FLAG", static_cast<uint8_t>(bit)) || c.msg.ErrorOnLine) return OwnItem::End;
    return OwnItem::Next;
}

// AT line, column: the page (text line) into GEN, the column in characters into W.
OwnItem GraphicAtItem(Compiler& c) {
    ReadWord(c);
    if (c.set.GlcdExternalPrint.Found) UseSystemVariables(c, {"_GLCD_XPOS", "_GLCD_YPOS"});
    UseSystemVariable(c, "GEN");
    if (!LoadOperands(c, {{"GEN"}, {""}})) return OwnItem::End;
    RequestRoutine(c, &LibraryRequests::NeedGlcdCursor);
    EmitCall(c, "glcd_cur");
    return OwnItem::Next;
}

// FONT label: the program's own print routine takes the address of a font table in code memory
// through its set@font.
OwnItem FontLabelItem(Compiler& c) {
    if (CountOperands(c) > 1) {
        ReportError(c, 1, "Expressions not suitable for FONT operand with external print subroutine. A Label name only");
        return OwnItem::End;
    }
    ReadWord(c);
    std::string name = c.cur.TokenBuffer;
    if (!FindJumpLabel(c, 1, name)) return OwnItem::End;
    EmitMovlw(c, "(" + name + " & 255)");
    StoreWToByte(c, "_PFONT_TBL#ADDRS");
    EmitMovlw(c, "(" + name + " >> 8)");
    StoreWToByte(c, "_PFONT_TBL#ADDRSH");
    EmitCall(c, "set@font");
    return OwnItem::Next;
}

// FONT number: the font that print reads, 768 bytes per number from the start of the font.
OwnItem FontItem(Compiler& c) {
    ReadWord(c);
    if (c.set.GlcdExternalPrint.Found && c.set.InternalFont != 0) return FontLabelItem(c);
    UseSystemVariable(c, "_GLCD_FONT");
    RequestRoutine(c, &LibraryRequests::NeedGlcdFontNumber);
    if (std::string word = PeekDottedWord(c); FindJumpLabel(c, 0, word)) {
        ReportError(c, 1, "Label Names not suitable for external FONT location");
        return OwnItem::End;
    }
    if (!LoadCountInto(c, TypeByte, "_GLCD_FONT") || c.msg.ErrorOnLine) return OwnItem::End;
    return OwnItem::Next;
}

// The items only a graphic PRINT has, and its own CLS and AT; the rest is the shared list.
OwnItem GraphicLcdItem(Compiler& c, const std::string& word) {
    if (word == "CLS") {
        ReadWord(c);
        RequestRoutine(c, &LibraryRequests::NeedGlcdCls);
        EmitCall(c, "glcd@cls");
        return OwnItem::Next;
    }
    if (word == "INVERSE") return DrawModeItem(c, 0, &LibraryRequests::NeedGlcdInverse);
    if (word == "XOR") return DrawModeItem(c, 1, &LibraryRequests::NeedGlcdXor);
    if (word == "OR") return DrawModeItem(c, 2, &LibraryRequests::NeedGlcdOr);
    if (word == "AT") return GraphicAtItem(c);
    if (word == "FONT") return FontItem(c);
    const char first = PeekNonBlank(c);
    if (first == '@' || first == '#') UseSystemVariables(c, {"PP1", "PP1H"});
    return OwnItem::NotOwn;
}

// The value the routine left in W into the destination; W and a BYTE array element's value stay in W.
void StoreValue(Compiler& c, const ValueDestination& dest) {
    switch (dest.kind) {
    case TypeByte: StoreWToByte(c, dest.name); break;
    case TypeWord:
    case TypeWordArray: StoreWToWord(c, dest.name); break;
    case TypeDword: StoreWToDword(c, dest.name); break;
    case TypeBit: StoreWToBit(c, dest.name, dest.bit); break;
    case TypeFloat: StoreWToFloat(c, dest.name); break;
    default: break;
    }
}

void CompileReadValue(Compiler& c, const ValueDestination& dest, RequestFlag flag, std::string_view routine) {
    if (!GraphicLcdReady(c)) return;
    UseSystemVariables(c, {"BPF", "GEN", "GPR", "PP0", "PP0H", "PP3H", "PP4", "PP5", "PP5H", "PP7", "PP7H", "_GLCD_XPOS"});
    RequestRoutine(c, flag);
    if (!LoadOperands(c, {{"GEN"}, {""}})) return;
    EmitCall(c, routine);
    PeekNonBlank(c);
    StoreValue(c, dest);
}

constexpr OutputDevice kGraphicLcd{"128", "print", CharacterOutput::Print, false, false, {}, GraphicLcdItem};

// The variables the program's own print routine works in.
void UseExternalPrintVariables(Compiler& c) {
    if (c.set.InternalFont == 0) UseSystemVariables(c, {"_GLCD_FONT", "_PFONT_CHR#ADDRS", "_PFONT_CHR#ADDRSH"});
    UseSystemVariables(c, {"GEN", "GENH", "PP7", "_GLCD_FLAG", "_GLCD_YPOS", "_PFONT_TBL#ADDRS", "_PFONT_TBL#ADDRSH", "_GLCD_YPOS#TEMP",
                           "_PFONT#HT", "_PSHIFT#LEFT", "_OVERWRITE#MASK", "_OVERWRITE#MASKH", "_OVERWRITE#MASKHH", "_OVERWRITE#MASKHHH",
                           "_PCHAR#DATA", "_PCHAR#DATAH", "_PCHAR#DATAHH", "_PCHAR#DATAHHH", "_PPRINT#DATA"});
    if (c.device.core == Core::Bits14) UseSystemVariables(c, {"_PPRINT#TEMP2", "_PPRINT#TEMP3"});
    RequestRoutine(c, &LibraryRequests::NeedLcdPutbyte);
    RequestRoutine(c, &LibraryRequests::NeedLcdGetbyte);
}

// A font table in code memory must be under the label FONT; said once per pass, and no graphic PRINT
// compiles its items without it.
bool FontTableFound(Compiler& c) {
    if (c.set.InternalFont != 1 || FindLabel(c, 0, "FONT")) return true;
    if (!c.stmt.FontTableReported) {
        c.stmt.FontTableReported = true;
        ReportError(c, 1, "Graphic LCD's internal font table not defined with the name 'FONT' ");
    }
    return false;
}

} // namespace

// The library drives the LCD's pins by name: a port the device lacks is refused here, not in the
// assembler or after the last line.
bool GraphicLcdRefused(Compiler& c) { return c.set.LcdType == 1 && RefuseGraphicLcdHardware(c); }

void CompilePrintGraphic(Compiler& c) {
    UseSystemVariables(c, {"GPR", "BPF", "BPFH", "GEN3", "GEN3H", "PP0", "PP0H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP5", "PP5H", "PP6", "PP6H",
               "PP7H", "_GLCD_XPOS"});
    RequestRoutine(c, &LibraryRequests::NeedPrint);
    if (c.set.GlcdExternalPrint.Found) {
        UseExternalPrintVariables(c);
    } else {
        if (!FontTableFound(c)) return SkipStatementRest(c);
        // A font in the I2C EEPROM is read through the bus routines, which work in PP1 and PP1H.
        if (c.set.InternalFont == 0) UseSystemVariables(c, {"PP1", "PP1H"});
    }
    CompileOutputItems(c, kGraphicLcd);
}

void CompileGlcdCls(Compiler& c) {
    if (c.set.GlcdExternalPrint.Found) UseSystemVariable(c, "_GLCD_YPOS");
    UseSystemVariables(c, {"BPF", "BPFH", "PP0", "PP0H", "PP6", "PP6H", "PP7H", "_GLCD_XPOS"});
    RequestRoutine(c, &LibraryRequests::NeedGlcdCls);
    EmitCall(c, "glcd@cls");
}

void CompileGlcdCursor(Compiler& c) {
    if (c.set.GlcdExternalPrint.Found) UseSystemVariable(c, "_GLCD_YPOS");
    UseSystemVariables(c, {"BPF", "BPFH", "GPR", "GEN", "PP0", "PP0H", "PP6", "PP6H", "PP7H", "_GLCD_XPOS"});
    if (!LoadOperands(c, {{"GEN"}, {""}})) return;
    RequestRoutine(c, &LibraryRequests::NeedGlcdCursor);
    EmitCall(c, "glcd_cur");
    CheckStatementEnd(c);
}

void CompilePlot(Compiler& c) { CompilePlotOrUnplot(c, "lcd@plot"); }
void CompileUnplot(Compiler& c) { CompilePlotOrUnplot(c, "lcd@unplot"); }

void CompileCircle(Compiler& c) {
    CompileShape(c,
                 {"GPR", "GEN", "GEN2", "GEN2H", "BPF", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5",
                  "PP5H", "PP6", "PP6H", "PP7H", "_GLCD_XPOS"},
                 &LibraryRequests::NeedCircle, "cir@cle");
}

void CompileBox(Compiler& c) {
    CompileShape(c,
                 {"GPR", "GEN", "GENH", "GEN2", "BPF", "PP0", "PP0H", "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP7H", "_GLCD_XPOS", "GEN2H",
                  "PP2", "PP2H"},
                 &LibraryRequests::NeedBox, "b@ox");
}

void CompileLine(Compiler& c) {
    if (!GraphicLcdReady(c)) return;
    UseLineVariables(c);
    if (!LoadDrawMode(c) || !ExpectComma(c) || !LoadOperands(c, {{"GEN2"}, {"GEN2H"}, {"GENH"}, {""}})) return;
    EmitCall(c, "l@ne");
    CheckStatementEnd(c);
}

// l@ne leaves the end of the last line in GENH (column) and PP3 (row): the new line starts there.
void CompileLineTo(Compiler& c) {
    if (!GraphicLcdReady(c)) return;
    UseLineVariables(c);
    MoveByte(c, "GENH", "GEN2");
    MoveByte(c, "PP3", "GEN2H");
    if (!LoadDrawMode(c) || !ExpectComma(c) || !LoadOperands(c, {{"GENH"}, {""}})) return;
    EmitCall(c, "l@ne");
    CheckStatementEnd(c);
}

// LCDWRITE page, column, [byte, ...]: glcd@p moves GENH on by one, so the bytes fill successive
// columns.
void CompileLcdWrite(Compiler& c) {
    if (!GraphicLcdReady(c)) return;
    UseSystemVariables(c, {"BPF", "GEN", "GENH", "GPR", "PP0", "PP0H", "PP3H", "PP4", "PP5", "PP5H", "PP7", "PP7H", "_GLCD_XPOS"});
    RequestRoutine(c, &LibraryRequests::NeedLcdPutbyte);
    if (!LoadOperands(c, {{"GEN"}, {"GENH"}}) || !ExpectComma(c) || !ExpectOpenBracket(c)) return;
    c.cur.ItemCount = 0;
    char next = 0;
    while (true) {
        if (!LoadCountInto(c, TypeWReg, "") || c.msg.ErrorOnLine) return;
        EmitCall(c, "glcd@p");
        next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c) || next == ']' || c.cur.LinePos >= c.cur.LineLength) break;
    }
    if (c.msg.ErrorOnLine || !ExpectCloseBracket(c, next)) return;
    ++c.cur.LinePos;
    CheckStatementEnd(c);
}

void CompilePixelValue(Compiler& c, const ValueDestination& dest) { CompileReadValue(c, dest, &LibraryRequests::NeedLcdPixel, "p@xl"); }
void CompileLcdReadValue(Compiler& c, const ValueDestination& dest) { CompileReadValue(c, dest, &LibraryRequests::NeedLcdGetbyte, "glcd@g"); }
