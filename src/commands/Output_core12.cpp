#include "commands/Output_core12.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Quoted_output.h"
#include "statements/Value_function_table.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// What one 12-bit output statement calls: the library has no character dispatcher on this core, so
// the items call the statement's own routines directly.
struct Core12Output {
    std::string_view characterInW;    // one character in W
    std::string_view characterInByte; // one character in the work byte
    std::string_view workByte;
    std::string_view wordDecimal;
    std::string_view byteDecimal;
    bool LibraryRequests::*wordRequest;
    bool LibraryRequests::*byteRequest;
    CharacterOutput quoted;
    bool lcd; // PRINT: a display, which knows the graphic modifiers' words and CSTR
    // The decimal printer's flags and its count of the digit positions left.
    std::string_view printerFlags;
    std::string_view printerPositions;
};

constexpr Core12Output kRsout{"rsout", "rsoutb", "PP1", "r@dec", "r@dec2b", &LibraryRequests::NeedRDec, &LibraryRequests::NeedRDec2b,
                              CharacterOutput::Rsout, false, "GPR", "PP4"};
constexpr Core12Output kPrint{"print", "printb", "PP3", "pr@dec", "pr@dec2b", &LibraryRequests::NeedPrDec, &LibraryRequests::NeedPrDec2b,
                              CharacterOutput::Print, true, "GPR", "PP4"};
// BUSOUT's digits: the I2C sender keeps the control byte in GPR and its acknowledge in PP4 bit 0, so
// its printer keeps its flags and positions in GEN and GENH. Only the number items use this row.
constexpr Core12Output kBusout{"busout", "busout", "PP3", "b@dec", "b@dec2b", &LibraryRequests::NeedBDec, &LibraryRequests::NeedBDec2b,
                               CharacterOutput::Rsout, false, "GEN", "GENH"};

// The decimal printers of this core take a BYTE or a WORD: a DWORD, a FLOAT or a constant above 65535
// is refused rather than printed cut to 16 bits.
constexpr std::string_view kWidthRefusal = "Only BYTE, WORD and BIT values can be printed with DEC on 12-bit core devices";

// The graphic display's modifiers, refused on the text display this core drives.
constexpr std::string_view kGraphicModifiers[] = {"INVERSE", "FONT", "XOR", "OR"};

// The modifiers this core's library cannot print, with the text of their error 11.
constexpr std::string_view kRefusedModifiers[] = {"STR", "SDEC", "SBIN", "SHEX", "IBIN", "ISBIN", "IHEX", "ISHEX",
                                                  "IDEC", "ISDEC", "HEX", "BIN", "REP"};

void CallWordDecimal(Compiler& c, const Core12Output& out) {
    RequestRoutine(c, out.wordRequest);
    EmitCall(c, out.wordDecimal);
}

void CallByteDecimal(Compiler& c, const Core12Output& out) {
    RequestRoutine(c, out.byteRequest);
    EmitCall(c, out.byteDecimal);
}

bool HasPrefix(char prefix) { return prefix == '-' || prefix == '~'; }

// A variable into PP2 by the move, or through the prefix's generator.
void LoadWithPrefix(Compiler& c, char prefix, const UnaryOperand& src, char destLetter,
                    void (*move)(Compiler&, std::string_view, std::string_view)) {
    if (HasPrefix(prefix)) return GenerateUnary(c, prefix, src, {destLetter, "PP2", 0});
    move(c, src.text, "PP2");
}

// A single operand into PP2 and the decimal routine of its size. The word form prints a BYTE
// with the byte routine; the byte form prints the low byte of anything.
bool DecimalOperand(Compiler& c, const Core12Output& out, bool byteForm, char prefix) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto value = ResolveReportedOperand(c, word);
    if (!value) return false;
    const std::string name = value->asmName;
    const auto bit = static_cast<uint8_t>(value->bit);
    switch (value->type) {
    case TypeConstant: {
        const uint32_t value = ParseNumericLiteral(c, name);
        // The word printer takes 16 bits: a larger constant would print its low word.
        if (value > 65535 && !byteForm) return ReportError(c, 1, kWidthRefusal), false;
        if (value > 255 && !byteForm) {
            if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'C', std::to_string(value), 0}, {'W', "PP2", 0});
            else LoadWordConstant(c, std::to_string(value & 65535), "PP2");
            CallWordDecimal(c, out);
            return true;
        }
        const std::string low = std::to_string(value & 255);
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'C', low, 0}, {'B', "PP2", 0});
        else LoadByteConstant(c, low, "PP2");
        CallByteDecimal(c, out);
        return true;
    }
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeByte, "PP2", 0);
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'B', "PP2", 0}, {'B', "PP2", 0});
        CallByteDecimal(c, out);
        return true;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWord, "PP2", 0);
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'W', "PP2", 0}, {'W', "PP2", 0});
        CallWordDecimal(c, out);
        return true;
    case TypeByte:
        LoadWithPrefix(c, prefix, {'B', name, 0}, 'B', MoveByte);
        CallByteDecimal(c, out);
        return true;
    case TypeWord:
        if (byteForm) {
            if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'W', name, 0}, {'B', "PP2", 0});
            else MoveWordToByte(c, name, "PP2");
            CallByteDecimal(c, out);
        } else {
            LoadWithPrefix(c, prefix, {'W', name, 0}, 'W', MoveWord);
            CallWordDecimal(c, out);
        }
        return true;
    case TypeLabel:
        if (byteForm) {
            LoadLabelAddressToByte(c, name, "PP2");
            CallByteDecimal(c, out);
        } else {
            LoadLabelAddressToWord(c, name, "PP2");
            CallWordDecimal(c, out);
        }
        return true;
    case TypeBit:
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'T', name, bit}, {'B', "PP2", 0});
        else MoveBitToByte(c, name, bit, "PP2");
        CallByteDecimal(c, out);
        return true;
    default:
        ReportError(c, 1, kWidthRefusal);
        return false;
    }
}

// "{" macro "}" at the cursor, its result into PP2 (the byte form takes a BYTE).
bool DecimalMacro(Compiler& c, const Core12Output& out, bool byteForm) {
    ++c.cur.LinePos;
    const std::string name = PeekDottedWord(c);
    if (!FindMacro(c, 1, name)) return false;
    ReadWord(c);
    const uint8_t type = byteForm ? static_cast<uint8_t>(TypeByte) : c.macros.MacroReturnType;
    if (type != TypeByte && type != TypeWord) {
        ReportError(c, 1, kWidthRefusal);
        return false;
    }
    CompileMacroCall(c, MacroCallForm::Value, name, {type, "PP2", 0});
    if (PeekNonBlank(c) != '}') {
        ReportError(c, 1, "Curly end brace missing from macro call");
        return false;
    }
    ++c.cur.LinePos;
    if (type == TypeWord) CallWordDecimal(c, out);
    else CallByteDecimal(c, out);
    return true;
}

// DEC, DEC3, "@" or "#" with the cursor on the value. A leading "-" or "~" of an expression belongs
// to its first operand, as everywhere else.
bool DecimalItem(Compiler& c, const Core12Output& out, bool byteForm) {
    // The printer's flags and positions must have RAM of their own.
    UseSystemVariables(c, {"PP2", "PP2H", "PP3", "PP4", out.printerFlags, out.printerPositions});
    // The display's printer divides by its powers of ten in PP1, which RSOUT has declared already.
    if (out.lcd) UseSystemVariables(c, {"PP1", "PP1H"});
    const std::string peeked = PeekDottedWord(c);
    if (IsValueFunction(peeked)) {
        const std::string miss = NewMissLabel(c, peeked);
        CompileValueFunction(c, peeked, {byteForm ? TypeByte : TypeWord, "PP2", 0, miss});
        if (c.msg.ErrorOnLine) return false;
        if (byteForm) CallByteDecimal(c, out);
        else CallWordDecimal(c, out);
        if (!miss.empty()) PostLabel(c, miss);
        return true;
    }
    if (PeekNonBlank(c) == '{') return DecimalMacro(c, out, byteForm);
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    if (CountOperands(c) > 1) {
        c.cur.LinePos = start;
        if (c.expr.scan.ExprHasDword || ValueIsFloat(c.expr.scan)) {
            ReportError(c, 1, kWidthRefusal);
            return false;
        }
        CompileExpression(c, byteForm ? TypeByte : TypeWord, "PP2", 0);
        if (byteForm) CallByteDecimal(c, out);
        else CallWordDecimal(c, out);
        return true;
    }
    return DecimalOperand(c, out, byteForm, prefix);
}

// DEC alone, or DEC3: any other count is refused.
bool DecKeyword(Compiler& c, const Core12Output& out) {
    const char count = c.cur.At(c.cur.LinePos + 3);
    const bool byteForm = IsNumberStartChar(count);
    if (byteForm && count != '3') {
        ReportError(c, 1, "Only DEC or DEC3 modifier supported with 12-bit devices");
        return false;
    }
    ReadWord(c);
    return DecimalItem(c, out, byteForm);
}

// One character: a value in W for the W entry, an expression through the work byte.
bool PlainItem(Compiler& c, const Core12Output& out) {
    if (PeekNonBlank(c) == '{') {
        ++c.cur.LinePos;
        const std::string name = PeekDottedWord(c);
        if (!FindMacro(c, 1, name)) return false;
        ReadWord(c);
        CompileMacroCall(c, MacroCallForm::Value, name, {TypeByte, std::string(out.workByte), 0});
        if (PeekNonBlank(c) != '}') {
            ReportError(c, 1, "Curly end brace missing from macro call");
            return false;
        }
        ++c.cur.LinePos;
        EmitCall(c, out.characterInByte);
        return true;
    }
    const std::string peeked = PeekDottedWord(c);
    if (!peeked.empty() && FindMacro(c, 0, peeked)) {
        ReportError(c, 1, "Macro " + peeked + " must be wrapped in curly braces at this position");
        return false;
    }
    if (IsValueFunction(peeked)) {
        const std::string miss = NewMissLabel(c, peeked);
        CompileValueFunction(c, peeked, {TypeByte, std::string(out.workByte), 0, miss});
        if (c.msg.ErrorOnLine) return false;
        EmitCall(c, out.characterInByte);
        if (!miss.empty()) PostLabel(c, miss);
        return true;
    }
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    if (CountOperands(c) > 1) {
        c.cur.LinePos = start;
        CompileExpression(c, TypeByte, out.workByte, 0);
        EmitCall(c, out.characterInByte);
        return true;
    }
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto value = ResolveReportedOperand(c, word);
    if (!value) return false;
    const std::string name = value->asmName;
    const auto bit = static_cast<uint8_t>(value->bit);
    const auto toW = [&](char letter) {
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {letter, name, bit}, {'A', "", 0});
    };
    switch (value->type) {
    case TypeConstant: {
        const std::string low = std::to_string(ParseNumericLiteral(c, name) & 255);
        if (HasPrefix(prefix)) GenerateUnary(c, prefix, {'C', low, 0}, {'A', "", 0});
        else LoadWConstant(c, low);
        break;
    }
    case TypeByteArray:
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        if (value->type == TypeByteArray) LoadByteArrayElement(c, TypeWReg, "", 0);
        else LoadWordArrayElement(c, TypeWReg, "", 0);
        if (prefix == '-') GenNegateW(c);
        if (prefix == '~') GenComplementW(c);
        break;
    case TypeByte:
        if (HasPrefix(prefix)) toW('B');
        else MoveByteToW(c, name);
        break;
    case TypeWord:
        if (HasPrefix(prefix)) toW('W');
        else MoveWordToW(c, name);
        break;
    case TypeBit:
        if (HasPrefix(prefix)) toW('T');
        else MoveBitToW(c, name, bit);
        break;
    default:
        ReportError(c, 1, "Only BYTE, WORD and BIT values can be sent on 12-bit core devices");
        return false;
    }
    EmitCall(c, out.characterInW);
    return true;
}

// CLS: the clear command with its prefix, then the display's 30 ms.
void ClearItem(Compiler& c, const Core12Output& out) {
    ReadWord(c);
    RequestRoutine(c, &LibraryRequests::NeedDelayus);
    if (!out.lcd) RequestRoutine(c, &LibraryRequests::NeedDelayms);
    const std::string_view routine = out.lcd ? "print" : "rsout";
    LoadWConstant(c, "254");
    EmitCall(c, routine);
    LoadWConstant(c, "1");
    EmitCall(c, routine);
    LoadByteConstant(c, "117", "PP0H");
    LoadWConstant(c, "48");
    EmitCall(c, "dlus@w");
}

bool CompileItem12(Compiler& c, const Core12Output& out) {
    const char first = PeekNonBlank(c);
    if (first == '"') {
        EmitStringLiteralOutput(c, out.quoted);
        if (c.msg.ErrorOnLine) return false;
        ++c.cur.LinePos;
        return true;
    }
    if (first == '@' || first == '#') {
        ++c.cur.LinePos;
        return DecimalItem(c, out, false);
    }
    const std::string dotted = PeekDottedWord(c);
    if (dotted == "CSTR") {
        // This core cannot read its own program memory, where CDATA strings live.
        if (out.lcd) ReportError(c, 1, "Device not compatible with displaying CDATA strings");
        else ReportError(c, 11, "CSTR");
        return false;
    }
    if (dotted == "CLS") {
        ClearItem(c, out);
        return true;
    }
    for (const std::string_view modifier : kGraphicModifiers) {
        if (!out.lcd || dotted != modifier) continue;
        ReportError(c, 1, "Invalid LCD Type for the " + std::string(modifier) + " modifier");
        return false;
    }
    if (dotted == "AT") {
        ReadWord(c);
        ReportError(c, 11, "AT modifier");
        return false;
    }
    const std::string letters = PeekLetters(c);
    for (const std::string_view refused : kRefusedModifiers) {
        if (letters != refused) continue;
        ReportError(c, 11, std::string(refused) + " modifier");
        return false;
    }
    if (letters == "DEC") return DecKeyword(c, out);
    return PlainItem(c, out);
}

void CompileItems12(Compiler& c, const Core12Output& out) {
    c.cur.ItemCount = 0;
    while (true) {
        if (!CompileItem12(c, out)) return;
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (ch != ',' || c.cur.LinePos >= c.cur.LineLength) return;
    }
}

} // namespace

void CompileRsoutCore12(Compiler& c) {
    PeekNonBlank(c);
    EmitSourceLineMarker(c);
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    RequestRoutine(c, &LibraryRequests::NeedRsout);
    CompileItems12(c, kRsout);
}

bool CompileBusNumberItemCore12(Compiler& c) {
    const char first = PeekNonBlank(c);
    if (first == '@' || first == '#') {
        ++c.cur.LinePos;
        return DecimalItem(c, kBusout, false);
    }
    const std::string letters = PeekLetters(c);
    if (letters == "DEC") return DecKeyword(c, kBusout);
    ReportError(c, 11, letters + " modifier");
    return false;
}

void CompilePrintCore12(Compiler& c) {
    UseSystemVariables(c, {"BPF", "PP0", "PP0H", "PP3", "PP3H"});
    RequestRoutine(c, &LibraryRequests::NeedPrint);
    CompileItems12(c, kPrint);
}
