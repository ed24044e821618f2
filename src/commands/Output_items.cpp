#include "commands/Output_items.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Lcd_cursor.h"
#include "commands/Str_transfer.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

using RequestFlag = bool LibraryRequests::*;

constexpr int kNoCount = 255;

// One number modifier: its keyword, how many digits of count may follow it and the largest count,
// the library stem, and the routines' request flags by width.
struct NumberItem {
    std::string_view keyword;
    int countDigits;
    int largestCount;
    std::string_view stem;
    bool isDecimal;
    bool isSigned;
    RequestFlag word;
    RequestFlag byte;
    RequestFlag dword;
};

constexpr NumberItem kNumberItems[] = {
    {"SDEC", 2, 10, "out@sdec", true, true, &LibraryRequests::NeedOutsdec, &LibraryRequests::NeedOutSdecb,
     &LibraryRequests::NeedOutsdec32},
    {"SBIN", 2, 32, "out@sbin", false, true, &LibraryRequests::NeedOutsbin, &LibraryRequests::NeedOutSbinb,
     &LibraryRequests::NeedOutsbin32},
    {"SHEX", 1, 8, "out@shex", false, true, &LibraryRequests::NeedOutshex, &LibraryRequests::NeedOutShexb,
     &LibraryRequests::NeedOutshex32},
    {"HEX", 1, 8, "out@hex", false, false, &LibraryRequests::NeedOuthex, &LibraryRequests::NeedOutHexb,
     &LibraryRequests::NeedOuthex32},
    {"BIN", 2, 32, "out@bin", false, false, &LibraryRequests::NeedOutbin, &LibraryRequests::NeedOutBinb,
     &LibraryRequests::NeedOutbin32},
    {"DEC", 2, 10, "out@dec", true, false, &LibraryRequests::NeedOutdec, &LibraryRequests::NeedOutDecb,
     &LibraryRequests::NeedOutdec32},
};

const NumberItem& SignedDecimalItem() { return kNumberItems[0]; }
const NumberItem& DecimalItem() { return kNumberItems[5]; }

// The "I" forms print a prefix before the number.
struct PrefixedItem {
    std::string_view keyword;
    std::string_view number; // the modifier that follows the prefix
    std::string_view prefix; // the prefix character's code
};

constexpr PrefixedItem kPrefixedItems[] = {
    {"IBIN", "BIN", "37"},  {"ISBIN", "SBIN", "37"}, {"IHEX", "HEX", "36"},
    {"ISHEX", "SHEX", "36"}, {"IDEC", "DEC", "35"},  {"ISDEC", "SDEC", "35"},
};

struct ItemState {
    const OutputDevice& device;
    std::string timeoutLabel; // SEROUT with a time-out: where a send that timed out goes
    bool codeLoaded = false;  // BPFH written in this statement
    const PointTarget* pointTarget = nullptr; // characters stored through the indirect pointer
    uint32_t stored = 0;                      // characters the item has stored so far
};

// Before a routine that stores characters through the indirect pointer: the pointer is loaded last,
// after the value's code, which may have moved it. W is not kept.
void PointAtTarget(const ItemState& s) {
    if (s.pointTarget != nullptr) (*s.pointTarget)(s.stored);
}

// After a send through a routine that may time out: the carry is clear when it did.
void EmitTimeoutTest(Compiler& c, const ItemState& s) {
    if (!s.timeoutLabel.empty()) EmitBitTestJump(c, 0, "STATUS", 0, s.timeoutLabel);
}

void LoadDeviceCode(Compiler& c, ItemState& s) {
    if (s.codeLoaded) return;
    s.codeLoaded = true;
    LoadByteConstant(c, s.device.code, "BPFH");
}

enum class Width { Byte, Word, Dword };

// The library entry for one width, with its request flags set.
std::string EntryFor(Compiler& c, const NumberItem& item, Width width, bool byteWithCount) {
    switch (width) {
    case Width::Byte:
        RequestRoutine(c, item.word);
        RequestRoutine(c, item.byte);
        return std::string(item.stem) + (byteWithCount ? "c" : "b");
    case Width::Word: RequestRoutine(c, item.word); return std::string(item.stem);
    case Width::Dword:
        // With SIGNED_DWORD_TERMS a DWORD holds a signed value (its division and DIG take the top bit
        // for the sign): DEC prints it signed as well, so -605 reads "-605", not its 32-bit pattern.
        if (c.set.SignedDwordTerms && item.isDecimal && !item.isSigned) return EntryFor(c, SignedDecimalItem(), width, byteWithCount);
        RequestRoutine(c, item.dword);
        UseSystemVariables(c, {"PP7", "PP7H", "PP7HH", "PP7HHH"});
        if (item.isDecimal) UseSystemVariables(c, {"PP0", "PP0H", "PPZ", "PPZH", "PPZHH", "PPZHHH"});
        return std::string(item.stem) + "32";
    }
    return {};
}

void StoreCount(Compiler& c, int count) {
    if (count == kNoCount) return LoadByteConstant(c, "0", "GEN4H");
    LoadByteConstant(c, std::to_string(count), "GEN4H");
}

// A word value printed by HEX with one or two digits or by BIN with up to eight is printed from its
// low byte, which holds those digits. A signed form's digits are those of the word's magnitude, which
// the low byte does not hold (SHEX2 of -17540, $BB7C, is "-84", not the byte $7C).
bool ShortCount(const NumberItem& item, int count) {
    if (item.isDecimal || item.isSigned || count == kNoCount) return false;
    return item.countDigits == 1 ? count <= 2 : count <= 8;
}

// The byte form: the count first (the "c" entry), then the value into W by load(), then the call.
// The signed entries extend the byte into a word and print its sign and that many digits.
template <class Load>
void ByteForm(Compiler& c, const ItemState& s, const NumberItem& item, int count, Load load) {
    const bool withCount = count != kNoCount;
    const std::string entry = EntryFor(c, item, Width::Byte, withCount);
    if (withCount) StoreCount(c, count);
    load();
    // The byte entry takes W into PP2 first, so PP2 keeps the value while the pointer is loaded.
    if (s.pointTarget != nullptr) {
        StoreWToByte(c, "PP2");
        PointAtTarget(s);
        MoveByteToW(c, "PP2");
    }
    EmitCall(c, entry);
}

// The count goes into GEN4H before the value unless the value's code may itself work in GEN4H (a
// value command inside an expression: VAL keeps its digit count there); it is then stored after.
template <class Load>
void WideForm(Compiler& c, const ItemState& s, const NumberItem& item, Width width, int count, Load load, bool countFirst = true) {
    const std::string entry = EntryFor(c, item, width, false);
    if (countFirst) StoreCount(c, count);
    load();
    if (!countFirst) StoreCount(c, count);
    PointAtTarget(s);
    EmitCall(c, entry);
}

// HEX and BIN have no floating-point form; false after the report.
bool RefuseFloat(Compiler& c, const NumberItem& item, std::string_view what) {
    if (item.isDecimal) return true;
    if (item.countDigits == 1) ReportError(c, 1, "Cannot display a HEX floating point " + std::string(what));
    else ReportError(c, 1, "Cannot display a BINARY floating point " + std::string(what));
    return false;
}

// The float form: the value into PP7 to PP7HHH by load(), then the digits after the point (3 when
// no count was given) in W, and out@float.
template <class Load>
bool FloatForm(Compiler& c, const ItemState& s, const NumberItem& item, int count, Load load) {
    if (count != kNoCount && count > 8) {
        ReportError(c, 1, "Cannot display more than 8 remainder digits");
        return false;
    }
    UseSystemVariables(c, {"PP3H", "PP6", "PP7", "PP7H", "PP7HH", "PP7HHH", "PP0", "PP0H", "PP0HH", "PPZ", "PPZH", "PPZHH", "PPZHHH",
                           "TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG", "TVQ_BARGHHH", "TVQ_BARGHH", "TVQ_BARGH", "_AEXP", "_BEXP"});
    RequestRoutine(c, &LibraryRequests::NeedFpDisplay);
    RequestRoutine(c, &LibraryRequests::NeedOutdec32);
    load();
    PointAtTarget(s);
    LoadWConstant(c, std::to_string(count == kNoCount ? 3 : count));
    EmitCall(c, "out@float");
    return true;
}

// An expression of several operands, its leading prefix included.
bool NumberExpression(Compiler& c, const ItemState& s, const NumberItem& item, int count) {
    if (ValueIsFloat(c.expr.scan)) {
        if (!RefuseFloat(c, item, "equation")) return false;
        return FloatForm(c, s, item, count, [&] { CompileExpression(c, TypeFloat, "PP7", 0); });
    }
    // The byte form leaves its value in W, where no count can follow it: an expression that calls a
    // command is printed through the word form, whose count gives the same digits.
    const bool callsCommand = c.expr.FunctionCallSeen;
    if (c.expr.scan.ExprHasDword) {
        WideForm(c, s, item, Width::Dword, count, [&] { CompileExpression(c, TypeDword, "PP7", 0); }, !callsCommand);
    } else if (ShortCount(item, count) && !callsCommand) {
        ByteForm(c, s, item, count, [&] { CompileExpression(c, TypeWReg, "", 0); });
    } else {
        WideForm(c, s, item, Width::Word, count, [&] { CompileExpression(c, TypeWord, "PP2", 0); }, !callsCommand);
    }
    return true;
}

// A constant, negated or complemented at compile time; its size is chosen by the value as written.
bool NumberConstant(Compiler& c, const ItemState& s, const NumberItem& item, int count, char prefix, uint32_t value) {
    uint32_t shown = value;
    if (prefix == '-') shown = 0u - value;
    if (prefix == '~') shown = ~value;
    if (value < 256 || (value < 65536 && ShortCount(item, count))) {
        ByteForm(c, s, item, count, [&] { LoadWConstant(c, std::to_string(shown & 255)); });
    } else if (value < 65536) {
        WideForm(c, s, item, Width::Word, count, [&] { LoadWordConstant(c, std::to_string(shown & 65535), "PP2"); });
    } else {
        WideForm(c, s, item, Width::Dword, count, [&] { LoadDwordConstant(c, std::to_string(shown), "PP7"); });
    }
    return true;
}

// The prefix applied to W after a byte load.
void ApplyPrefixToW(Compiler& c, char prefix) {
    if (prefix == '-') GenNegateW(c);
    if (prefix == '~') GenComplementW(c);
}

// A variable of the letter into the destination, through the prefix's generator when there is one.
void MoveWithPrefix(Compiler& c, char prefix, char letter, const std::string& name, uint8_t bit, char destLetter,
                    const std::string& dest, void (*move)(Compiler&, std::string_view, std::string_view)) {
    if (prefix == '-' || prefix == '~') return GenerateUnary(c, prefix, {letter, name, bit}, {destLetter, dest, 0});
    move(c, name, dest);
}

bool NumberOperand(Compiler& c, const ItemState& s, const NumberItem& item, int count, char prefix) {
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
    case TypeConstant: return NumberConstant(c, s, item, count, prefix, ParseNumericLiteral(c, name));
    case TypeFloatConstant:
        if (!RefuseFloat(c, item, "value")) return false;
        if (prefix == '~') {
            ReportError(c, 1, "Cannot complement a floating point value");
            return false;
        }
        return FloatForm(c, s, item, count, [&] { LoadFloatConstant(c, (prefix == '-' ? "-" : "") + name, "PP7"); });
    case TypeFloat:
        if (!RefuseFloat(c, item, "value")) return false;
        if (prefix == '~') {
            ReportError(c, 1, "Cannot complement a floating point variable");
            return false;
        }
        return FloatForm(c, s, item, count, [&] { MoveWithPrefix(c, prefix, 'F', name, 0, 'F', "PP7", MoveFloat); });
    case TypeByteArray:
        ByteForm(c, s, item, count, [&] {
            c.cur.TokenBuffer = word;
            LoadByteArrayElement(c, TypeWReg, "", 0);
            ApplyPrefixToW(c, prefix);
        });
        return true;
    case TypeWordArray:
        if (ShortCount(item, count)) {
            ByteForm(c, s, item, count, [&] {
                c.cur.TokenBuffer = word;
                LoadWordArrayElement(c, TypeWReg, "", 0);
                ApplyPrefixToW(c, prefix);
            });
        } else {
            WideForm(c, s, item, Width::Word, count, [&] {
                c.cur.TokenBuffer = word;
                LoadWordArrayElement(c, TypeWord, "PP2", 0);
                if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'W', "PP2", 0}, {'W', "PP2", 0});
            });
        }
        return true;
    case TypeByte:
        ByteForm(c, s, item, count, [&] {
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'B', name, 0}, {'A', "", 0});
            else MoveByteToW(c, name);
        });
        return true;
    case TypeBit:
        ByteForm(c, s, item, count, [&] {
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'T', name, bit}, {'A', "", 0});
            else MoveBitToW(c, name, bit);
        });
        return true;
    case TypeWord:
        if (ShortCount(item, count)) {
            ByteForm(c, s, item, count, [&] {
                MoveWordToW(c, name);
                ApplyPrefixToW(c, prefix);
            });
        } else {
            WideForm(c, s, item, Width::Word, count, [&] { MoveWithPrefix(c, prefix, 'W', name, 0, 'W', "PP2", MoveWord); });
        }
        return true;
    case TypeLabel:
        WideForm(c, s, item, Width::Word, count, [&] {
            LoadLabelAddressToWord(c, name, "PP2");
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'W', "PP2", 0}, {'W', "PP2", 0});
        });
        return true;
    case TypeDword:
        WideForm(c, s, item, Width::Dword, count, [&] { MoveWithPrefix(c, prefix, 'D', name, 0, 'D', "PP7", MoveDword); });
        return true;
    default: return true;
    }
}

// "{" and a macro name at the cursor: the name is read and the brace stepped over. False, after a
// report, when the word is no macro or the closing brace is missing.
bool ReadMacroName(Compiler& c, std::string& name) {
    ++c.cur.LinePos;
    name = PeekDottedWord(c);
    if (!FindMacro(c, 1, name)) return false;
    ReadWord(c);
    return true;
}

bool CloseMacroBrace(Compiler& c) {
    if (PeekNonBlank(c) != '}') {
        ReportError(c, 1, "Curly end brace missing from macro call");
        return false;
    }
    ++c.cur.LinePos;
    return true;
}

// A command that yields a value (PEEK, LOOKUP, DIG ...), printed as a word; with a short HEX or BIN
// count its low byte is printed from W. The word's count is stored after the command has run, since
// the command may use GEN4H itself.
bool NumberValueFunction(Compiler& c, const ItemState& s, const NumberItem& item, int count, const std::string& word, std::string& miss) {
    miss = NewMissLabel(c, word);
    if (ShortCount(item, count)) {
        ByteForm(c, s, item, count, [&] { CompileValueFunction(c, word, {TypeWReg, "", 0, miss}); });
        return !c.msg.ErrorOnLine;
    }
    const std::string entry = EntryFor(c, item, Width::Word, false);
    CompileValueFunction(c, word, {TypeWord, "PP2", 0, miss});
    if (c.msg.ErrorOnLine) return false;
    StoreCount(c, count);
    PointAtTarget(s);
    EmitCall(c, entry);
    return true;
}

// A macro's result printed as a number. The macro may have written BPFH itself (printing through
// another device), so the statement's code is written again before the library routine runs.
bool NumberMacroValue(Compiler& c, const NumberItem& item, int count, const ItemState& s) {
    std::string name;
    if (!ReadMacroName(c, name)) return false;
    const uint8_t type = c.macros.MacroReturnType;
    const bool wide = type == TypeDword || type == TypeFloat;
    if (wide) UseSystemVariables(c, {"PP7", "PP7H", "PP7HH", "PP7HHH"});
    CompileMacroCall(c, MacroCallForm::Value, name, {type, wide ? "PP7" : "PP2", 0});
    if (!CloseMacroBrace(c)) return false;
    LoadByteConstant(c, s.device.code, "BPFH");
    switch (type) {
    case TypeByte: ByteForm(c, s, item, count, [&] { MoveByteToW(c, "PP2"); }); break;
    case TypeWord:
        if (ShortCount(item, count)) ByteForm(c, s, item, count, [&] { MoveByteToW(c, "PP2"); });
        else WideForm(c, s, item, Width::Word, count, [] {});
        break;
    case TypeDword: WideForm(c, s, item, Width::Dword, count, [] {}); break;
    case TypeFloat:
        if (!RefuseFloat(c, item, "value")) return false;
        return FloatForm(c, s, item, count, [] {});
    default: break;
    }
    return true;
}

// One number item's value, the cursor after the modifier and its count.
// `miss` is set to the label past the number when the value may be missing (a table command).
bool NumberValueCode(Compiler& c, const NumberItem& item, int count, const ItemState& s, std::string& miss) {
    UseSystemVariables(c, {"BPF", "BPFH", "GEN4", "GEN4H", "PP2", "PP2H"});
    // The 16-bit divide behind every decimal digit works in PP3 as well.
    if (item.isDecimal) UseSystemVariables(c, {"PP1", "PP1H", "PP3"});
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) {
        ReportError(c, 1, "Macro " + word + " must be wrapped in curly braces at this position");
        return false;
    }
    if (IsReservedValueWord(word)) {
        ReportError(c, 14, word);
        return false;
    }
    if (IsValueFunction(word) && !CallStartsExpression(c, word)) return NumberValueFunction(c, s, item, count, word, miss);
    if (PeekNonBlank(c) == '{') return NumberMacroValue(c, item, count, s);
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    if (CountOperands(c) > 1) {
        c.cur.LinePos = start;
        return NumberExpression(c, s, item, count);
    }
    return NumberOperand(c, s, item, count, prefix);
}

// A number item's value and, under a time-out, the test after its routine.
bool NumberValue(Compiler& c, const NumberItem& item, int count, const ItemState& s) {
    std::string miss;
    if (!NumberValueCode(c, item, count, s, miss)) return false;
    EmitTimeoutTest(c, s);
    if (!miss.empty()) PostLabel(c, miss);
    return true;
}

// The count written straight after the keyword: kNoCount when none, -1 when it is refused.
int ReadCount(Compiler& c, const NumberItem& item, uint32_t keywordEnd) {
    const char first = c.cur.At(keywordEnd);
    if (!IsNumberStartChar(first)) return kNoCount;
    int count = 0;
    for (int k = 0; k < item.countDigits; ++k) {
        const char ch = c.cur.At(keywordEnd + static_cast<uint32_t>(k));
        if (ch < '0' || ch > '9') break;
        count = count * 10 + (ch - '0');
    }
    if (count == 0 || count > item.largestCount) {
        ReportError(c, 1, "Invalid " + std::string(item.keyword) + " modifier");
        return -1;
    }
    return count;
}

// The cursor on the modifier keyword.
bool NumberItemAt(Compiler& c, const NumberItem& item, const ItemState& s) {
    const int count = ReadCount(c, item, c.cur.LinePos + static_cast<uint32_t>(item.keyword.size()));
    if (count < 0) return false;
    ReadWord(c);
    return NumberValue(c, item, count, s);
}

const NumberItem* NumberItemNamed(std::string_view keyword) {
    for (const NumberItem& item : kNumberItems)
        if (item.keyword == keyword) return &item;
    return nullptr;
}

// A macro's result sent as one character; the macro may have written BPFH itself, so the
// statement's code is written again.
bool PlainMacroValue(Compiler& c, const ItemState& s) {
    std::string name;
    if (!ReadMacroName(c, name)) return false;
    CompileMacroCall(c, MacroCallForm::Value, name, {TypeByte, "PP2", 0});
    if (!CloseMacroBrace(c)) return false;
    LoadByteConstant(c, s.device.code, "BPFH");
    MoveByteToW(c, "PP2");
    EmitCall(c, s.device.routine);
    EmitTimeoutTest(c, s);
    return true;
}

// REP char\count: the character (a quoted character as typed, a value or an expression) sent
// count times by the library's rep.
struct RepCharacter {
    std::string constant; // its code, when known at compile time
    std::string variable; // or the variable that holds it
    uint32_t expression = 0; // or where its expression starts (0: none)
};

bool ReadRepCharacter(Compiler& c, RepCharacter& ch) {
    const char first = PeekNonBlank(c);
    // A quote that no second quote closes right after one character ("AB", or one left open) is
    // REP's own refusal, before the pre-scan reads the text as a number.
    if (first == '"' && ReadQuotedWord(c, c.cur.LinePos).text.starts_with('"')) {
        ReportError(c, 1, "Missing Quote");
        return false;
    }
    if (CountOperands(c) > 1) {
        ch.expression = c.cur.LinePos;
        c.cur.LinePos = c.expr.ExprScanEnd.at;
        return true;
    }
    if (first == '"') {
        ch.constant = std::to_string(static_cast<unsigned char>(c.cur.TypedAt(c.cur.LinePos + 1)));
        c.cur.LinePos += 2;
        if (PeekNonBlank(c) != '"') {
            ReportError(c, 1, "Missing Quote");
            return false;
        }
        ++c.cur.LinePos;
        return true;
    }
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto value = ResolveReportedOperand(c, word);
    if (!value) return false;
    if (value->type == TypeConstant) ch.constant = std::to_string(ParseNumericLiteral(c, value->asmName) & 255);
    else ch.variable = value->asmName;
    return true;
}

// The repeat count into GEN4H.
bool LoadRepCount(Compiler& c) {
    const std::string peeked = PeekDottedWord(c);
    if (!peeked.empty() && FindMacro(c, 0, peeked)) {
        ReportError(c, 34, peeked);
        return false;
    }
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeByte, "GEN4H", 0);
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
    switch (value->type) {
    case TypeFloatConstant: LoadFloatLiteralToByte(c, name, "GEN4H"); break;
    case TypeConstant: LoadByteConstant(c, std::to_string(ParseNumericLiteral(c, name) & 255), "GEN4H"); break;
    case TypeByteArray:
    case TypeWordArray: ReportError(c, 1, "ARRAY variables not supported by REP"); return false;
    case TypeByte: MoveByte(c, name, "GEN4H"); break;
    case TypeWord: MoveWordToByte(c, name, "GEN4H"); break;
    case TypeDword: MoveDwordToByte(c, name, "GEN4H"); break;
    case TypeFloat: MoveFloatToByte(c, name, "GEN4H"); break;
    case TypeLabel: LoadLabelAddressToByte(c, name, "GEN4H"); break;
    case TypeBit: MoveBitToByte(c, name, static_cast<uint8_t>(value->bit), "GEN4H"); break;
    default: break;
    }
    return true;
}

bool RepItem(Compiler& c, const ItemState& s) {
    UseSystemVariables(c, {"BPFH", "GEN4", "GEN4H"});
    RequestRoutine(c, &LibraryRequests::NeedRep);
    ReadWord(c);
    RepCharacter ch;
    if (!ReadRepCharacter(c, ch)) return false;
    if (PeekNonBlank(c) != '\\') {
        ReportError(c, 1, "Invalid REP modifier");
        return false;
    }
    ++c.cur.LinePos;
    if (!LoadRepCount(c)) return false;
    // The character goes into W after the count, which the count's code may have used.
    if (ch.expression != 0) {
        const uint32_t after = c.cur.LinePos;
        c.cur.LinePos = ch.expression;
        CompileExpression(c, TypeWReg, "", 0);
        c.cur.LinePos = after;
    } else if (!ch.constant.empty()) {
        LoadWConstant(c, ch.constant);
    } else {
        MoveByteToW(c, ch.variable);
    }
    EmitCall(c, "rep");
    EmitTimeoutTest(c, s);
    return true;
}

// The first str.length elements (1 to 256) of a BYTE array, up to a zero element, through the
// library's string senders. An array inside one bank (every array on the 16-bit core) is read straight through the
// indirect register; one across 14-bit banks is read element by element through get@array by its
// linear address, its high byte in PP2H. SEROUT keeps its pace in GEN3, which mb@strout takes for
// the base: it has its own sender that saves it.
void GenLibraryStrOut(Compiler& c, const StrOperand& str, bool keepsGen3) {
    // Declared alike in every pass: whether the array lies in one bank is known only once the
    // variables have their places.
    UseSystemVariables(c, {"GEN3H", "GEN4", "GEN4H", "PP2", "PP2H", "PP3", "PP3H", "PP6", "PP6H"});
    if (keepsGen3) UseSystemVariable(c, "PP4H");
    // The senders take 0 for 256, the most a BYTE array holds.
    LoadByteConstant(c, std::to_string(str.length & 255), "GEN4");
    if (ArrayInOneBank(c, str.array)) {
        RequestRoutine(c, &LibraryRequests::NeedSingleBankStrOut);
        const uint32_t address = GetVariableAddress(c, str.array);
        LoadByteConstant(c, std::to_string(address >> 8), "PP2H");
        LoadWConstant(c, std::to_string(address & 255));
        EmitCall(c, "sb@strout");
        return;
    }
    RequestRoutine(c, &LibraryRequests::NeedGetArray);
    RequestRoutine(c, keepsGen3 ? &LibraryRequests::NeedSombSt : &LibraryRequests::NeedMultipleBankStrOut);
    const uint32_t linear = LinearAddress(c, str.array);
    LoadByteConstant(c, std::to_string(linear >> 8), "PP2H");
    LoadWConstant(c, std::to_string(linear & 255));
    EmitCall(c, keepsGen3 ? "somb@st" : "mb@strout");
}

// STR array{\len}: the first len elements, up to a zero element, through the library's string
// sender, which hands each character to ch@snd.
bool StrItem(Compiler& c, const ItemState& s) {
    ReadWord(c);
    StrOperand str;
    if (!ReadStrOperand(c, str)) return false;
    GenLibraryStrOut(c, str, s.device.serout);
    EmitTimeoutTest(c, s);
    return true;
}

// One value sent as one character through the statement's routine.
bool PlainItem(Compiler& c, const ItemState& s) {
    UseSystemVariables(c, {"PP2", "PP2H", "BPFH"});
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) {
        ReportError(c, 1, "Macro " + word + " must be wrapped in curly braces at this position");
        return false;
    }
    if (IsValueFunction(word)) {
        const std::string miss = NewMissLabel(c, word);
        CompileValueFunction(c, word, {TypeWReg, "", 0, miss});
        if (c.msg.ErrorOnLine) return false;
        EmitCall(c, s.device.routine);
        EmitTimeoutTest(c, s);
        if (!miss.empty()) PostLabel(c, miss);
        return true;
    }
    if (PeekNonBlank(c) == '{') return PlainMacroValue(c, s);
    // A "-" or "~" before a single value is an expression of its own: the value is negated or
    // complemented before it is sent.
    const char first = PeekNonBlank(c);
    if (CountOperands(c) > 1 || first == '-' || first == '~') {
        // The routine sends W: the expression's byte goes there from PP2.
        CompileExpression(c, TypeByte, "PP2", 0);
        MoveByteToW(c, "PP2");
        EmitCall(c, s.device.routine);
        EmitTimeoutTest(c, s);
        return true;
    }
    const std::string name = ReadDottedWord(c);
    if (name.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto value = ResolveReportedOperand(c, name);
    if (!value) return false;
    const std::string asmName = value->asmName;
    switch (value->type) {
    case TypeConstant: LoadWConstant(c, std::to_string(ParseNumericLiteral(c, asmName) & 255)); break;
    case TypeFloatConstant: LoadFloatLiteralToW(c, asmName); break;
    case TypeByteArray:
        c.cur.TokenBuffer = name;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        break;
    case TypeWordArray:
        c.cur.TokenBuffer = name;
        LoadWordArrayElement(c, TypeWReg, "", 0);
        break;
    case TypeByte: MoveByteToW(c, asmName); break;
    case TypeWord: MoveWordToW(c, asmName); break;
    case TypeDword: MoveDwordToW(c, asmName); break;
    case TypeFloat: MoveFloatToW(c, asmName); break;
    case TypeBit: MoveBitToW(c, asmName, static_cast<uint8_t>(value->bit)); break;
    default: return true;
    }
    EmitCall(c, s.device.routine);
    EmitTimeoutTest(c, s);
    return true;
}

// AT line, column in a SEROUT list: the prefix 254 and the display address. SEROUT's routines keep
// the pin in GEN and GENH and the mode in PP5H:PP5, where the display's cursor routines work, so
// SEROUT sends both bytes through its own routine: two constants as two sends, a variable line or
// column through sro@cur, which works out the address in GEN4 and GEN4H.
bool SeroutAtItem(Compiler& c, const ItemState& s) {
    ReadWord(c);
    if (CountOperands(c) <= 1) {
        std::string address;
        const LcdAtOperands operands = ReadLcdAtAddress(c, "curs@", address);
        if (operands == LcdAtOperands::Refused) return false;
        if (operands == LcdAtOperands::Address) {
            for (const std::string& byte : {std::string("254"), address}) {
                LoadWConstant(c, byte);
                EmitCall(c, s.device.routine);
                EmitTimeoutTest(c, s);
            }
            return true;
        }
    }
    UseSystemVariables(c, {"GEN4", "GEN4H"});
    if (!LoadCountInto(c, TypeByte, "GEN4") || !ExpectComma(c) || !LoadCountInto(c, TypeWReg, "")) return false;
    RequestRoutine(c, &LibraryRequests::NeedSroCursor);
    EmitCall(c, "sro@cur");
    EmitTimeoutTest(c, s);
    return !c.msg.ErrorOnLine;
}

// CSTR value: a zero-ended text in program memory (a CDATA table), sent by c@strout from the address
// in GEN4H and W, or by c@stroutW from the address in GEN4H:GEN4. Only devices that can read their
// program memory have it.
bool CStrAddress(Compiler& c) {
    const std::string peeked = PeekDottedWord(c);
    if (!peeked.empty() && FindMacro(c, 0, peeked)) {
        ReportError(c, 1, "Macro " + peeked + " must be wrapped in curly braces at this position");
        return false;
    }
    if (IsReservedValueWord(peeked)) {
        ReportError(c, 14, peeked);
        return false;
    }
    if (IsValueFunction(peeked)) {
        const std::string miss = NewMissLabel(c, peeked);
        CompileValueFunction(c, peeked, {TypeWord, "GEN4", 0, miss});
        if (c.msg.ErrorOnLine) return false;
        EmitCall(c, "c@stroutW");
        if (!miss.empty()) PostLabel(c, miss);
        return true;
    }
    if (PeekNonBlank(c) == '{') {
        std::string name;
        if (!ReadMacroName(c, name)) return false;
        CompileMacroCall(c, MacroCallForm::Value, name, {TypeWord, "GEN4", 0});
        if (!CloseMacroBrace(c)) return false;
        EmitCall(c, "c@stroutW");
        return true;
    }
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWord, "GEN4", 0);
        EmitCall(c, "c@stroutW");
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
    switch (value->type) {
    case TypeConstant: {
        const uint32_t address = ParseNumericLiteral(c, name);
        LoadByteConstant(c, std::to_string((address >> 8) & 255), "GEN4H");
        LoadWConstant(c, std::to_string(address & 255));
        break;
    }
    case TypeByteArray:
        EmitClrf(c, "GEN4H");
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        break;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWord, "GEN4", 0);
        EmitCall(c, "c@stroutW");
        return true;
    case TypeByte:
        EmitClrf(c, "GEN4H");
        MoveByteToW(c, name);
        break;
    case TypeWord:
    case TypeDword: LoadWordToWAndHigh(c, name, "GEN4"); break;
    case TypeFloat:
        MoveFloatToWord(c, name, "GEN4");
        EmitCall(c, "c@stroutW");
        return true;
    case TypeLabel:
        EmitMovlw(c, "high " + name);
        StoreWToByte(c, "GEN4H");
        EmitMovlw(c, "low " + name);
        break;
    case TypeBit:
        EmitClrf(c, "GEN4H");
        MoveBitToW(c, name, static_cast<uint8_t>(value->bit));
        break;
    default: return true;
    }
    EmitCall(c, "c@strout");
    return true;
}

bool CStrItem(Compiler& c, const ItemState& s) {
    if (c.device.FlashCapable == 0) {
        ReportError(c, 1, "Device not compatible with displaying CDATA strings");
        return false;
    }
    UseSystemVariables(c, {"CSTR@CT", "GEN4", "GEN4H"});
    RequestRoutine(c, &LibraryRequests::NeedCstr);
    ReadWord(c);
    if (!CStrAddress(c)) return false;
    EmitTimeoutTest(c, s);
    return true;
}

// A quoted string through SEROUT's sender, which does not keep W: every character is loaded, as
// typed, and every send is followed by the time-out test. The cursor ends after the closing quote.
bool SeroutString(Compiler& c, const ItemState& s) {
    auto& cur = c.cur;
    for (++cur.LinePos; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const auto ch = static_cast<unsigned char>(cur.TypedAt(cur.LinePos));
        if (ch == '"') {
            ++cur.LinePos;
            return true;
        }
        // As a number: the assembler reads a backslash or an apostrophe in quotes as an escape.
        LoadWConstant(c, std::to_string(ch));
        EmitCall(c, s.device.routine);
        EmitTimeoutTest(c, s);
    }
    ReportError(c, 32, "SEROUT");
    return false;
}

// One item at the cursor; false when an error ended the statement.
bool CompileItem(Compiler& c, ItemState& s) {
    if (s.device.ownItem != nullptr) {
        const OwnItem own = s.device.ownItem(c, PeekDottedWord(c));
        if (own != OwnItem::NotOwn) return own == OwnItem::Next;
    }
    const char first = PeekNonBlank(c);
    if (first == '"') {
        if (s.device.serout) return SeroutString(c, s);
        EmitStringLiteralOutput(c, s.device.quotedOutput);
        if (c.msg.ErrorOnLine) return false;
        ++c.cur.LinePos;
        return true;
    }
    if (first == '@' || first == '#') {
        LoadDeviceCode(c, s);
        UseSystemVariable(c, "PP3");
        ++c.cur.LinePos;
        return NumberValue(c, DecimalItem(), kNoCount, s);
    }
    const std::string dotted = PeekDottedWord(c);
    // CLS sends 254 and the clear command through ch@snd to whichever device BPFH names.
    if (dotted == "CLS") {
        LoadDeviceCode(c, s);
        ReadWord(c);
        RequestRoutine(c, &LibraryRequests::NeedLcdCls);
        EmitCall(c, "cls");
        return true;
    }
    if (dotted == "AT" && !s.device.cursorRoutine.empty()) {
        LoadDeviceCode(c, s);
        return CompileAtItem(c, s.device.cursorRoutine);
    }
    if (dotted == "CSTR") {
        LoadDeviceCode(c, s);
        return CStrItem(c, s);
    }
    if (dotted == "AT" && s.device.serout) return SeroutAtItem(c, s);
    const std::string letters = PeekLetters(c);
    if (letters == "STR") {
        LoadDeviceCode(c, s);
        return StrItem(c, s);
    }
    if (letters == "REP") {
        LoadDeviceCode(c, s);
        return RepItem(c, s);
    }
    for (const PrefixedItem& prefixed : kPrefixedItems) {
        if (letters != prefixed.keyword) continue;
        LoadDeviceCode(c, s);
        if (s.device.prefixDeclaresPp3 && prefixed.number.ends_with("DEC")) UseSystemVariable(c, "PP3");
        RequestRoutine(c, &LibraryRequests::NeedChSnd);
        PointAtTarget(s);
        LoadWConstant(c, prefixed.prefix);
        EmitCall(c, "ch@snd");
        ++s.stored;
        EmitTimeoutTest(c, s);
        PeekNonBlank(c);
        ++c.cur.LinePos; // the "I": the modifier with its count follows
        return NumberItemAt(c, *NumberItemNamed(prefixed.number), s);
    }
    // A "$" straight after the keyword is a count that gives no digits (refused as such).
    if (const NumberItem* item = NumberItemNamed(letters.substr(0, letters.find('$')))) {
        LoadDeviceCode(c, s);
        if (item->keyword == "DEC") UseSystemVariable(c, "PP3");
        return NumberItemAt(c, *item, s);
    }
    return PlainItem(c, s);
}

void CompileBareList(Compiler& c, ItemState& s) {
    while (true) {
        if (!CompileItem(c, s)) return;
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (ch != ',' || c.cur.LinePos >= c.cur.LineLength) return;
    }
}

void CompileBracketedList(Compiler& c, ItemState& s) {
    if (!ExpectOpenBracket(c)) return;
    while (true) {
        if (!CompileItem(c, s)) return;
        const char ch = PeekNonBlank(c);
        const bool ok = CheckBracketItemEnd(c);
        if (!ok || ch == ']' || c.cur.LinePos >= c.cur.LineLength) {
            if (c.msg.ErrorOnLine) return;
            if (!ExpectCloseBracket(c, ch)) return;
            ++c.cur.LinePos;
            CheckStatementEnd(c);
            return;
        }
    }
}

} // namespace

bool IsModifierItemAt(Compiler& c) {
    const char first = PeekNonBlank(c);
    if (first == '@' || first == '#') return true;
    const std::string letters = PeekLetters(c);
    if (letters == "REP") return true;
    for (const PrefixedItem& prefixed : kPrefixedItems)
        if (letters == prefixed.keyword) return true;
    return NumberItemNamed(letters.substr(0, letters.find('$'))) != nullptr;
}

bool CompileModifierItem(Compiler& c, const OutputDevice& device, bool& codeLoaded, const PointTarget& pointTarget) {
    ItemState s{device, {}, codeLoaded, pointTarget ? &pointTarget : nullptr};
    const bool compiled = CompileItem(c, s);
    codeLoaded = s.codeLoaded;
    return compiled;
}

void CompileOutputItems(Compiler& c, const OutputDevice& device, std::string_view timeoutLabel) {
    ItemState s{device, std::string(timeoutLabel), device.serout};
    c.cur.ItemCount = 0;
    if (device.bracketed) CompileBracketedList(c, s);
    else CompileBareList(c, s);
}
