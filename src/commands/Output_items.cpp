#include "commands/Output_items.h"

#include <string>
#include <string_view>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Messages.h"
#include "emit/Moves.h"
#include "emit/Operands.h"
#include "emit/Stores.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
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

// Items of the shared list that other statements' work brings in.
constexpr std::string_view kItemsNotBuilt[] = {"CSTR", "CLS", "AT", "STR", "REP"};

struct ItemState {
    const OutputDevice& device;
    bool codeLoaded = false; // BPFH written in this statement
};

void LoadDeviceCode(Compiler& c, ItemState& s) {
    if (s.codeLoaded) return;
    s.codeLoaded = true;
    LoadByteConstant(c, s.device.code, "BPFH");
}

void UseAll(Compiler& c, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) UseSystemVariable(c, name);
}

enum class Width { Byte, Word, Dword };

// The library entry for one width, with its request flags set.
std::string EntryFor(Compiler& c, const NumberItem& item, Width width, bool byteWithCount) {
    switch (width) {
    case Width::Byte:
        c.need.*item.word = true;
        c.need.*item.byte = true;
        return std::string(item.stem) + (byteWithCount ? "c" : "b");
    case Width::Word: c.need.*item.word = true; return std::string(item.stem);
    case Width::Dword:
        c.need.*item.dword = true;
        if (item.isDecimal) c.need.NeedLongDivide = true;
        UseAll(c, {"PP7", "PP7H", "PP7HH", "PP7HHH"});
        if (item.isDecimal)
            UseAll(c, {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2HH", "PP2HHH", "PP3", "PP3H", "PPZ", "PPZH", "PPZHH", "PPZHHH"});
        return std::string(item.stem) + "32";
    }
    return {};
}

void StoreCount(Compiler& c, int count) {
    if (count == kNoCount) return LoadByteConstant(c, "0", "GEN4H");
    LoadByteConstant(c, std::to_string(count), "GEN4H");
}

// A word value printed by HEX with one or two digits or by BIN with up to eight is printed from its
// low byte.
bool ShortCount(const NumberItem& item, int count) {
    if (item.isDecimal || count == kNoCount) return false;
    return item.countDigits == 1 ? count <= 2 : count <= 8;
}

// The byte form: the count first (the "c" entry), then the value into W by load(), then the call.
// A signed short count takes no count, as the signed byte entries print the whole byte.
template <class Load>
void ByteForm(Compiler& c, const NumberItem& item, int count, Load load) {
    const bool withCount = count != kNoCount && !(item.isSigned && ShortCount(item, count));
    const std::string entry = EntryFor(c, item, Width::Byte, withCount);
    if (withCount) StoreCount(c, count);
    load();
    EmitCall(c, entry);
}

template <class Load>
void WideForm(Compiler& c, const NumberItem& item, Width width, int count, Load load) {
    const std::string entry = EntryFor(c, item, width, false);
    StoreCount(c, count);
    load();
    EmitCall(c, entry);
}

bool RefuseFloat(Compiler& c, const NumberItem& item, std::string_view what) {
    if (item.stem == "out@hex" || item.stem == "out@shex") ReportError(c, 1, "Cannot display a HEX floating point " + std::string(what));
    else if (item.stem == "out@bin" || item.stem == "out@sbin") ReportError(c, 1, "Cannot display a BINARY floating point " + std::string(what));
    else ReportError(c, 1, "'DEC of a FLOAT' is not supported yet");
    return false;
}

// An expression of several operands, its leading prefix included.
bool NumberExpression(Compiler& c, const NumberItem& item, int count) {
    if (c.expr.scan.ExprHasFloat) return RefuseFloat(c, item, "equation");
    if (c.expr.scan.ExprHasDword) {
        WideForm(c, item, Width::Dword, count, [&] { CompileExpression(c, TypeDword, "PP7", 0); });
    } else if (ShortCount(item, count)) {
        ByteForm(c, item, count, [&] { CompileExpression(c, TypeWReg, "", 0); });
    } else {
        WideForm(c, item, Width::Word, count, [&] { CompileExpression(c, TypeWord, "PP2", 0); });
    }
    return true;
}

// A constant, negated or complemented at compile time; its size is chosen by the value as written.
bool NumberConstant(Compiler& c, const NumberItem& item, int count, char prefix, uint32_t value) {
    uint32_t shown = value;
    if (prefix == '-') shown = 0u - value;
    if (prefix == '~') shown = ~value;
    if (value < 256 || (value < 65536 && ShortCount(item, count))) {
        ByteForm(c, item, count, [&] { LoadWConstant(c, std::to_string(shown & 255)); });
    } else if (value < 65536) {
        WideForm(c, item, Width::Word, count, [&] { LoadWordConstant(c, std::to_string(shown & 65535), "PP2"); });
    } else {
        WideForm(c, item, Width::Dword, count, [&] { LoadDwordConstant(c, std::to_string(shown), "PP7"); });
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

bool NumberOperand(Compiler& c, const NumberItem& item, int count, char prefix) {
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
    case TypeConstant: return NumberConstant(c, item, count, prefix, ParseNumericLiteral(c, name));
    case TypeFloatConstant:
    case TypeFloat: return RefuseFloat(c, item, "value");
    case TypeByteArray:
        ByteForm(c, item, count, [&] {
            c.cur.TokenBuffer = word;
            LoadByteArrayElement(c, TypeWReg, "", 0);
            ApplyPrefixToW(c, prefix);
        });
        return true;
    case TypeWordArray:
        if (ShortCount(item, count)) {
            ByteForm(c, item, count, [&] {
                c.cur.TokenBuffer = word;
                LoadWordArrayElement(c, TypeWReg, "", 0);
                ApplyPrefixToW(c, prefix);
            });
        } else {
            WideForm(c, item, Width::Word, count, [&] {
                c.cur.TokenBuffer = word;
                LoadWordArrayElement(c, TypeWord, "PP2", 0);
                if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'W', "PP2", 0}, {'W', "PP2", 0});
            });
        }
        return true;
    case TypeByte:
        ByteForm(c, item, count, [&] {
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'B', name, 0}, {'A', "", 0});
            else MoveByteToW(c, name);
        });
        return true;
    case TypeBit:
        ByteForm(c, item, count, [&] {
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'T', name, bit}, {'A', "", 0});
            else MoveBitToW(c, name, bit);
        });
        return true;
    case TypeWord:
        if (ShortCount(item, count)) {
            ByteForm(c, item, count, [&] {
                MoveWordToW(c, name);
                ApplyPrefixToW(c, prefix);
            });
        } else {
            WideForm(c, item, Width::Word, count, [&] { MoveWithPrefix(c, prefix, 'W', name, 0, 'W', "PP2", MoveWord); });
        }
        return true;
    case TypeLabel:
        WideForm(c, item, Width::Word, count, [&] {
            LoadLabelAddressToWord(c, name, "PP2");
            if (prefix == '-' || prefix == '~') GenerateUnary(c, prefix, {'W', "PP2", 0}, {'W', "PP2", 0});
        });
        return true;
    case TypeDword:
        WideForm(c, item, Width::Dword, count, [&] { MoveWithPrefix(c, prefix, 'D', name, 0, 'D', "PP7", MoveDword); });
        return true;
    default: return true;
    }
}

// One number item's value, the cursor after the modifier and its count.
bool NumberValue(Compiler& c, const NumberItem& item, int count) {
    UseAll(c, {"BPF", "BPFH", "GEN4", "GEN4H", "PP2", "PP2H"});
    // The 16-bit divide behind every decimal digit works in PP3 as well.
    if (item.isDecimal) UseAll(c, {"PP1", "PP1H", "PP3"});
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) {
        ReportError(c, 1, "Macro " + word + " must be wrapped in curly braces at this position");
        return false;
    }
    if (IsReservedWord(word)) {
        ReportError(c, 14, word);
        return false;
    }
    if (PeekNonBlank(c) == '{') {
        ReportError(c, 1, "'{macro} as an output value' is not supported yet");
        return false;
    }
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    if (CountOperands(c) > 1) {
        c.cur.LinePos = start;
        return NumberExpression(c, item, count);
    }
    return NumberOperand(c, item, count, prefix);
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
bool NumberItemAt(Compiler& c, const NumberItem& item) {
    const int count = ReadCount(c, item, c.cur.LinePos + static_cast<uint32_t>(item.keyword.size()));
    if (count < 0) return false;
    ReadWord(c);
    return NumberValue(c, item, count);
}

const NumberItem* NumberItemNamed(std::string_view keyword) {
    for (const NumberItem& item : kNumberItems)
        if (item.keyword == keyword) return &item;
    return nullptr;
}

// One value sent as one character through the statement's routine.
bool PlainItem(Compiler& c, const ItemState& s) {
    UseAll(c, {"PP2", "PP2H", "BPFH"});
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) {
        ReportError(c, 1, "Macro " + word + " must be wrapped in curly braces at this position");
        return false;
    }
    if (PeekNonBlank(c) == '{') {
        ReportError(c, 1, "'{macro} as an output value' is not supported yet");
        return false;
    }
    // A "-" or "~" before a single value is an expression of its own: the value is negated or
    // complemented before it is sent.
    const char first = PeekNonBlank(c);
    if (CountOperands(c) > 1 || first == '-' || first == '~') {
        // The routine sends W: the expression's byte goes there from PP2.
        CompileExpression(c, TypeByte, "PP2", 0);
        MoveByteToW(c, "PP2");
        EmitCall(c, s.device.routine);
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
    return true;
}

bool NotBuiltItem(Compiler& c, std::string_view keyword) {
    ReportError(c, 1, "'" + std::string(keyword) + "' is not supported yet");
    return false;
}

// One item at the cursor; false when an error ended the statement.
bool CompileItem(Compiler& c, ItemState& s) {
    const char first = PeekNonBlank(c);
    if (first == '"') {
        EmitStringLiteralOutput(c, s.device.quotedOutput);
        if (c.msg.ErrorOnLine) return false;
        ++c.cur.LinePos;
        return true;
    }
    if (first == '@' || first == '#') {
        LoadDeviceCode(c, s);
        UseSystemVariable(c, "PP3");
        ++c.cur.LinePos;
        return NumberValue(c, DecimalItem(), kNoCount);
    }
    const std::string dotted = PeekDottedWord(c);
    for (const std::string_view keyword : kItemsNotBuilt)
        if (dotted == keyword) return NotBuiltItem(c, keyword);
    const std::string letters = PeekLetters(c);
    for (const PrefixedItem& prefixed : kPrefixedItems) {
        if (letters != prefixed.keyword) continue;
        LoadDeviceCode(c, s);
        if (s.device.prefixDeclaresPp3 && prefixed.number.ends_with("DEC")) UseSystemVariable(c, "PP3");
        c.need.NeedChSnd = true;
        LoadWConstant(c, prefixed.prefix);
        EmitCall(c, "ch@snd");
        PeekNonBlank(c);
        ++c.cur.LinePos; // the "I": the modifier with its count follows
        return NumberItemAt(c, *NumberItemNamed(prefixed.number));
    }
    // A "$" straight after the keyword is a count that gives no digits (refused as such).
    if (const NumberItem* item = NumberItemNamed(letters.substr(0, letters.find('$')))) {
        LoadDeviceCode(c, s);
        if (item->keyword == "DEC") UseSystemVariable(c, "PP3");
        return NumberItemAt(c, *item);
    }
    return PlainItem(c, s);
}

void CompileBareList(Compiler& c, ItemState& s) {
    while (true) {
        if (!CompileItem(c, s)) return;
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (IsStatementEndChar(ch) || c.cur.LinePos >= c.cur.LineLength) return;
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

bool CompileModifierItem(Compiler& c, const OutputDevice& device, bool& codeLoaded) {
    ItemState s{device, codeLoaded};
    const bool compiled = CompileItem(c, s);
    codeLoaded = s.codeLoaded;
    return compiled;
}

void CompileOutputItems(Compiler& c, const OutputDevice& device) {
    ItemState s{device};
    c.cur.ItemCount = 0;
    if (device.bracketed) CompileBracketedList(c, s);
    else CompileBareList(c, s);
}
