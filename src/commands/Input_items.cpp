#include "commands/Input_items.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Str_transfer.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Array_index.h"
#include "expr/Float_moves.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// The SKIP loop's labels share LabelCounter with the other statement labels.
constexpr LabelStem kSkipLabel{"sk@lb", &LabelCounters::LabelCounter, true};

void RequestReceive(Compiler& c, const ReceiveContext& r) {
    if (r.request) RequestRoutine(c, r.request);
}

// A loop back to a label: a short branch on the 16-bit core.
void JumpBack(Compiler& c, std::string_view label) {
    if (c.device.core == Core::Bits18) return EmitBra(c, label);
    EmitJump(c, label);
}

// The element index held for the name at `namePos`, if any.
const HeldItemIndex* HeldIndexAt(const ReceiveContext& r, uint32_t namePos) {
    for (const HeldItemIndex& h : r.held)
        if (h.namePos == namePos) return &h;
    return nullptr;
}

// An element whose index was held: the cursor moves behind its "]" and the value goes in through the
// held index. False when the name has no held index.
bool StoreThroughHeldIndex(Compiler& c, const ReceiveContext& r, uint32_t namePos, const Operand& array, const ElementValue& value) {
    const HeldItemIndex* h = HeldIndexAt(r, namePos);
    if (!h) return false;
    c.cur.LinePos = h->endPos;
    EmitArrayStore(c, array.type == TypeWordArray, value, array.asmName, h->index);
    return true;
}

// The position of the next word, blanks passed.
uint32_t NextWordPos(Compiler& c) {
    PeekNonBlank(c);
    return c.cur.LinePos;
}

// The received byte goes on into an array element from PP1: a second read of the USART's receive
// register would take the next byte out of its buffer and lose it.
void KeepReceivedByte(Compiler& c) { StoreWToByte(c, "PP1"); }

// ---------------------------------------------------------------- variables

// The 12-bit receivers leave the byte in PP1.
bool VariableItem12(Compiler& c, const ReceiveContext& r) {
    RequestReceive(c, r);
    EmitReceive(c, r);
    const uint32_t namePos = NextWordPos(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved || RefuseNonStorageTarget(c, *resolved, word)) return false;
    const std::string name = resolved->asmName;
    if (StoreThroughHeldIndex(c, r, namePos, *resolved, {'B', "PP1", 0})) return true;
    switch (resolved->type) {
    case TypeByte: MoveByte(c, "PP1", name); break;
    case TypeWord: MoveByteToWord(c, "PP1", name); break;
    case TypeDword: MoveByteToDword(c, "PP1", name); break;
    case TypeBit: MoveByteToBit(c, "PP1", name, static_cast<uint8_t>(resolved->bit)); break;
    case TypeByteArray: StoreByteArrayElement(c, *resolved, TypeByte, "PP1", 0); break;
    case TypeWordArray: StoreWordArrayElement(c, *resolved, TypeByte, "PP1", 0); break;
    default: return ReportError(c, 21, word), false;
    }
    return true;
}

bool VariableItem(Compiler& c, const ReceiveContext& r) {
    if (r.core12) return VariableItem12(c, r);
    RequestReceive(c, r);
    EmitReceive(c, r);
    const uint32_t namePos = NextWordPos(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved || RefuseNonStorageTarget(c, *resolved, word)) return false;
    const std::string name = resolved->asmName;
    if (HeldIndexAt(r, namePos)) {
        KeepReceivedByte(c);
        return StoreThroughHeldIndex(c, r, namePos, *resolved, {'B', "PP1", 0});
    }
    switch (resolved->type) {
    case TypeByte: StoreWToByte(c, name); break;
    case TypeWord: StoreWToWord(c, name); break;
    case TypeDword: StoreWToDword(c, name); break;
    case TypeBit: StoreWToBit(c, name, static_cast<uint8_t>(resolved->bit)); break;
    case TypeFloat: StoreWToFloat(c, name); break;
    case TypeByteArray:
        KeepReceivedByte(c);
        StoreByteArrayElement(c, *resolved, TypeByte, "PP1", 0);
        break;
    case TypeWordArray:
        KeepReceivedByte(c);
        StoreWordArrayElement(c, *resolved, TypeByte, "PP1", 0);
        break;
    }
    return true;
}

// ---------------------------------------------------------------- STR

// The constant after a second "\": the byte that ends the reception early.
bool ReadStrTerminator(Compiler& c, uint32_t& value) {
    ++c.cur.LinePos;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    if (resolved->type != TypeConstant) return ReportError(c, 1, "Must be a constant value for the STR ending byte"), false;
    value = ParseNumericLiteral(c, resolved->asmName);
    return true;
}

// STR array [\length [\terminator]]: length bytes into the first elements, or fewer when the
// terminator arrives (it is not stored).
bool StrItem(Compiler& c, const ReceiveContext& r) {
    ReadLetters(c);
    StrOperand str;
    if (!ReadStrOperand(c, str)) return false;
    const std::string& array = str.array;
    const uint32_t length = str.length;
    bool terminated = false;
    uint32_t terminator = 0;
    if (PeekNonBlank(c) == '\\') {
        if (!ReadStrTerminator(c, terminator)) return false;
        terminated = true;
    }
    RequestReceive(c, r);
    UseSystemVariable(c, "PP4");
    const std::string index = PushTempVariable(c, TypeByte);
    const std::string done = NewLabel(c, kStrCopyEndLabel);
    EmitClrf(c, index);
    const std::string top = MakeFreshLabel(c);
    EmitReceive(c, r);
    if (terminated) {
        EmitXorlw(c, std::to_string(terminator & 255));
        EmitBitTestJump(c, 1, "STATUS", 2, done);
        EmitXorlw(c, std::to_string(terminator & 255));
    }
    KeepReceivedByte(c);
    EmitArrayStore(c, false, {'B', "PP1", 0}, array, {'B', index, 0});
    EmitIncfF(c, index);
    EmitMovfw(c, index);
    EmitSublw(c, std::to_string(length));
    if (c.device.core == Core::Bits18) EmitBnz(c, top);
    else EmitBitTestJump(c, 0, "STATUS", 2, top);
    PostLabel(c, done);
    PopTempVariable(c);
    return true;
}

// ---------------------------------------------------------------- SKIP

bool SkipItem(Compiler& c, const ReceiveContext& r) {
    UseSystemVariable(c, "GEN4H");
    ReadLetters(c);
    if (OperandMissing(c)) return ReportErrorCode(c, 15), false;
    if (!LoadCountInto(c, TypeByte, "GEN4H")) return false;
    if (c.msg.ErrorOnLine) return false;
    RequestReceive(c, r);
    EmitSkipLoop(c, r);
    return true;
}

// ---------------------------------------------------------------- WAIT

// The character as an assembler literal between apostrophes.
std::string CharacterLiteral(char ch) {
    if (ch == '\'') return "'\\''";
    return {'\'', ch, '\''};
}

// W holds the received byte; on the 12-bit core PP1 does, and W is loaded with the value instead.
void CompareAndRestart(Compiler& c, const ReceiveContext& r, std::string_view literal, std::string_view restart) {
    if (r.core12) {
        EmitMovlw(c, literal);
        EmitSubwfW(c, "PP1");
    } else {
        EmitSublw(c, literal);
    }
    EmitBitTestJump(c, 0, "STATUS", 2, restart);
}

// The text of the line as typed up to the closing quote; a mismatch starts the whole text again.
bool WaitText(Compiler& c, const ReceiveContext& r, std::string_view restart) {
    ++c.cur.LinePos;
    const std::string& typed = c.cur.LineTextAsTyped;
    while (true) {
        if (c.cur.LinePos >= c.cur.LineLength || c.cur.LinePos >= typed.size()) return ReportError(c, 32, "WAIT"), false;
        const char ch = typed[c.cur.LinePos];
        if (ch == '"') break;
        EmitReceive(c, r);
        CompareAndRestart(c, r, CharacterLiteral(ch), restart);
        ++c.cur.LinePos;
    }
    ++c.cur.LinePos;
    return true;
}

bool WaitValue(Compiler& c, const ReceiveContext& r, std::string_view restart) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    const std::string name = resolved->asmName;
    switch (resolved->type) {
    case TypeConstant:
        EmitReceive(c, r);
        CompareAndRestart(c, r, std::to_string(ParseNumericLiteral(c, name) & 255), restart);
        return true;
    case TypeByteArray:
    case TypeWordArray: return ReportError(c, 1, "Arrays not supported with the WAIT modifier"), false;
    case TypeFloat:
        if (!r.waitFloat) return ReportError(c, 1, "FLOAT variables not supported with the WAIT modifier"), false;
        [[fallthrough]];
    case TypeByte:
    case TypeWord:
    case TypeDword:
        EmitReceive(c, r);
        if (r.core12) MoveByteToW(c, name);
        EmitSubwfW(c, r.core12 ? "PP1" : name);
        EmitBitTestJump(c, 0, "STATUS", 2, restart);
        return true;
    case TypeBit:
        if (r.core12) {
            EmitReceive(c, r);
            MoveBitToW(c, name, static_cast<uint8_t>(resolved->bit));
            EmitSubwfW(c, "PP1");
            EmitBitTestJump(c, 0, "STATUS", 2, restart);
            return true;
        }
        // The received byte must equal the bit's value, 0 or 1. The bit's own bank is selected for
        // the test: the receive left bank 0.
        EmitReceive(c, r);
        EmitBtfsc(c, name, static_cast<uint8_t>(resolved->bit));
        EmitSublw(c, "1");
        EmitIorlw(c, "0");
        EmitBitTestJump(c, 0, "STATUS", 2, restart);
        return true;
    case TypeFloatConstant: return ReportError(c, 1, "FLOAT constants not supported with the WAIT modifier"), false;
    default: return ReportError(c, 21, word), false;
    }
}

bool WaitItem(Compiler& c, const ReceiveContext& r) {
    RequestReceive(c, r);
    const std::string restart = MakeFreshLabel(c);
    ReadDottedWord(c);
    if (PeekNonBlank(c) != '(') return ReportErrorCode(c, 18), false;
    ++c.cur.LinePos;
    const bool ok = PeekNonBlank(c) == '"' ? WaitText(c, r, restart) : WaitValue(c, r, restart);
    if (!ok) return false;
    if (PeekNonBlank(c) != ')') return ReportErrorCode(c, 19), false;
    ++c.cur.LinePos;
    return true;
}

// ---------------------------------------------------------------- HEX, DEC, BIN

struct NumberReader {
    std::string_view keyword;
    int countDigits;   // characters of the digit count after the keyword
    int largestCount;
    int wordDigits;    // the most digits the 16-bit reader takes
    std::string_view stem;
    InputRequest word;
    InputRequest dword;
};

constexpr NumberReader kNumberReaders[] = {
    {"HEX", 1, 8, 4, "in@hex", &LibraryRequests::NeedInHex, &LibraryRequests::NeedInHex32},
    {"DEC", 2, 10, 5, "in@dec", &LibraryRequests::NeedInDec, &LibraryRequests::NeedInDec32},
    {"BIN", 2, 16, 16, "in@bin", &LibraryRequests::NeedInBin, &LibraryRequests::NeedInBin32},
};

const NumberReader* NumberReaderNamed(std::string_view letters) {
    for (const NumberReader& reader : kNumberReaders)
        if (reader.keyword == letters) return &reader;
    return nullptr;
}

void DeclareReaderBytes(Compiler& c, const NumberReader& reader) {
    UseSystemVariables(c, {"GPR", "GEN4H", "PP1", "PP1H", "PP2", "PP2H"});
    if (reader.stem == "in@dec") UseSystemVariables(c, {"PP0", "PP0H"});
}

// The count written straight after the keyword; -1 after the refusal.
int ReadDigitCount(Compiler& c, const NumberReader& reader) {
    const uint32_t after = c.cur.LinePos + static_cast<uint32_t>(reader.keyword.size());
    if (!IsNumberStartChar(c.cur.At(after))) return 0;
    int count = 0;
    for (int k = 0; k < reader.countDigits; ++k) {
        const char ch = c.cur.At(after + static_cast<uint32_t>(k));
        if (ch < '0' || ch > '9') break;
        count = count * 10 + (ch - '0');
    }
    if (count > reader.largestCount) {
        ReportError(c, 1, "Invalid " + std::string(reader.keyword) + " modifier");
        return -1;
    }
    return count;
}

void StoreNumber(Compiler& c, std::string_view word, const Operand& operand) {
    const std::string& name = operand.asmName;
    const auto bit = static_cast<uint8_t>(operand.bit);
    switch (operand.type) {
    case TypeByte: return StoreWToByte(c, name);
    case TypeBit: return StoreWToBit(c, name, bit);
    case TypeWord: return StoreWordFromWAndHigh(c, "PP2", name);
    case TypeDword: return StoreDwordFromWAndHigh(c, "PP2", name);
    case TypeFloat:
        ReportWarning(c, 1, "Value received into " + std::string(word) + " will be rounded to the nearest whole number");
        return MoveDwordToFloat(c, "PP2", name);
    case TypeByteArray: return StoreByteArrayElement(c, operand, TypeByte, "PP2", 0);
    case TypeWordArray: return StoreWordArrayElement(c, operand, TypeWord, "PP2", 0);
    }
}

bool NumberItem(Compiler& c, ReceiveContext& r, const NumberReader& reader) {
    RequestReceive(c, r);
    if (r.numberRequest) RequestRoutine(c, r.numberRequest);
    if (!r.codeWritten) {
        UseSystemVariable(c, "RPFH");
        LoadByteConstant(c, std::to_string(r.deviceCode), "RPFH");
        r.codeWritten = true;
    }
    DeclareReaderBytes(c, reader);
    const int count = ReadDigitCount(c, reader);
    if (count < 0) return false;
    LoadByteConstant(c, std::to_string(count), "GEN4H");
    ReadWord(c);
    RequestRoutine(c, &LibraryRequests::NeedChRcv);
    const uint32_t namePos = NextWordPos(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved || RefuseNonStorageTarget(c, *resolved, word)) return false;
    const uint32_t type = resolved->type;
    const bool wide = count > reader.wordDigits || type == TypeDword || type == TypeFloat;
    if (wide || reader.stem == "in@bin") UseSystemVariables(c, {"PP2HH", "PP2HHH"});
    if (wide && reader.stem == "in@dec") UseSystemVariables(c, {"PP0HH", "PP0HHH"});
    RequestRoutine(c, wide ? reader.dword : reader.word);
    EmitCall(c, std::string(reader.stem) + (wide ? "32" : ""));
    if (!r.timeoutLabel.empty()) EmitBitTestJump(c, 0, "STATUS", 0, r.timeoutLabel);
    if (!r.parityLabel.empty()) EmitBitTestJump(c, 1, "PP4", 0, r.parityLabel);
    // W holds the low byte as the reader returned it: the jumps above leave it alone.
    const bool wordArray = type == TypeWordArray;
    if (!StoreThroughHeldIndex(c, r, namePos, *resolved, {wordArray ? 'W' : 'B', "PP2", 0})) StoreNumber(c, word, *resolved);
    return true;
}

// ---------------------------------------------------------------- indexes held before the receive

bool IsNameChar(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; }

// The items of the list at the cursor as [first, end) positions: commas outside quotes, brackets and
// parentheses separate them; the list ends at a "]" outside them (a bracketed list) or at the end of
// the statement.
std::vector<std::pair<uint32_t, uint32_t>> ListItems(const Compiler& c, bool bracketed) {
    const auto& cur = c.cur;
    std::vector<std::pair<uint32_t, uint32_t>> items;
    uint32_t start = cur.LinePos, pos = cur.LinePos;
    int depth = 0;
    bool quoted = false;
    for (; pos < cur.LineLength; ++pos) {
        const char ch = cur.At(pos);
        if (quoted) {
            quoted = ch != '"';
            continue;
        }
        if (ch == '"') quoted = true;
        else if (ch == '(' || ch == '[') ++depth;
        else if ((ch == ')' || ch == ']') && depth > 0) --depth;
        else if (ch == ']' || (!bracketed && IsStatementEndChar(ch))) break;
        else if (ch == ',' && depth == 0) {
            items.emplace_back(start, pos);
            start = pos + 1;
        }
    }
    items.emplace_back(start, pos);
    return items;
}

// The upper-case names in the text from `first` to `end`.
std::vector<std::string> NamesIn(const Compiler& c, uint32_t first, uint32_t end) {
    std::vector<std::string> names;
    std::string name;
    for (uint32_t pos = first; pos <= end; ++pos) {
        const char ch = pos < end ? c.cur.At(pos) : ' ';
        if (IsNameChar(ch) && !(name.empty() && ch >= '0' && ch <= '9')) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            continue;
        }
        if (!name.empty()) names.push_back(name);
        name.clear();
    }
    return names;
}

// Before the first character is received, the index expression of every element item is computed
// into a temporary, unless it reads a variable that an earlier item of the list receives (then it is
// computed where the item stands, as the list asks). A constant or a plain variable index costs a few
// instructions at the store and is not held.
void HoldIndexes(Compiler& c, ReceiveContext& r) {
    r.held.clear();
    const uint32_t listStart = c.cur.LinePos;
    std::vector<std::string> received;
    for (const auto& [first, end] : ListItems(c, r.bracketed)) {
        std::vector<std::string> words = NamesIn(c, first, end);
        if (words.empty()) continue;
        size_t target = 0;
        if (words[0] == "SKIP" || words[0] == "WAIT") continue;
        const std::string letters = words[0].substr(0, words[0].find_first_of("0123456789"));
        const bool modifier = words.size() > 1 && (words[0] == "STR" || (!r.core12 && NumberReaderNamed(letters)));
        if (modifier) target = 1;
        const std::string& name = words[target];
        // The name's position: the first time it stands in the item after the modifier.
        uint32_t namePos = first;
        while (namePos < end && IsBlankChar(c.cur.At(namePos))) ++namePos;
        if (modifier) {
            while (namePos < end && IsNameChar(c.cur.At(namePos))) ++namePos;
            while (namePos < end && IsBlankChar(c.cur.At(namePos))) ++namePos;
        }
        uint32_t nameEnd = namePos;
        while (nameEnd < end && IsNameChar(c.cur.At(nameEnd))) ++nameEnd;
        uint32_t open = nameEnd;
        while (open < end && IsBlankChar(c.cur.At(open))) ++open;
        const bool element = words[0] != "STR" && open < end && c.cur.At(open) == '[';
        const std::vector<std::string> inIndex = element ? NamesIn(c, open, end) : std::vector<std::string>{};
        const bool dependent = std::any_of(inIndex.begin(), inIndex.end(), [&](const std::string& n) {
            return std::find(received.begin(), received.end(), n) != received.end();
        });
        received.push_back(name);
        if (!element || dependent) continue;
        const Operand array = ResolveOperand(c, 0, name);
        if (array.type != TypeByteArray && array.type != TypeWordArray) continue;
        c.cur.LinePos = nameEnd;
        PeekArrayIndex(c);
        if (c.arrayIndex.IndexKind != kIndexInW) continue;
        const HeldElement held = HoldArrayElement(c, array.asmName, array.type == TypeWordArray);
        if (c.msg.ErrorOnLine) break;
        r.held.push_back({namePos, c.cur.LinePos, held.index, held.saved});
    }
    c.cur.LinePos = listStart;
}

// ---------------------------------------------------------------- the list

bool CompileItem(Compiler& c, ReceiveContext& r) {
    const char first = PeekNonBlank(c);
    const std::string letters = PeekLetters(c);
    if (first == 'S' && letters == "STR") {
        if (r.core12) return ReportError(c, 11, "STR modifier"), false;
        return StrItem(c, r);
    }
    if (first == 'S' && letters == "SKIP") return SkipItem(c, r);
    if (first == 'W' && PeekDottedWord(c) == "WAIT") return WaitItem(c, r);
    // The 12-bit library has no number readers: HEX, DEC and BIN there are names like any other.
    if (const NumberReader* reader = NumberReaderNamed(letters); reader && !r.core12) return NumberItem(c, r, *reader);
    return VariableItem(c, r);
}

void CompileBareList(Compiler& c, ReceiveContext& r) {
    while (true) {
        if (!CompileItem(c, r)) return;
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (ch != ',' || c.cur.LinePos >= c.cur.LineLength) return;
    }
}

void CompileBracketedList(Compiler& c, ReceiveContext& r) {
    while (true) {
        if (!CompileItem(c, r)) return;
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

void EmitReceive(Compiler& c, const ReceiveContext& r) {
    if (r.core12 && !r.timeoutLabel.empty()) LoadWordConstant(c, std::to_string(r.timeoutMilliseconds), "PP3");
    EmitCall(c, r.routine);
    if (!r.timeoutLabel.empty()) EmitBitTestJump(c, 0, "STATUS", 0, r.timeoutLabel);
    if (!r.parityLabel.empty()) EmitBitTestJump(c, 1, "PP4", 0, r.parityLabel);
}

void EmitSkipLoop(Compiler& c, const ReceiveContext& r) {
    const std::string top = NewLabel(c, kSkipLabel);
    const std::string done = NewLabel(c, kSkipLabel);
    UseSystemVariable(c, "GEN4H");
    PostLabel(c, top);
    EmitMovfw(c, "GEN4H");
    if (!r.timeoutLabel.empty()) EmitSetc(c);
    if (c.device.core == Core::Bits18) EmitBz(c, done);
    else EmitBitTestJump(c, 1, "STATUS", 2, done);
    EmitReceive(c, r);
    EmitDecfF(c, "GEN4H");
    JumpBack(c, top);
    PostLabel(c, done);
}

void CompileInputItems(Compiler& c, ReceiveContext& r) {
    c.cur.ItemCount = 0;
    r.codeWritten = false;
    HoldIndexes(c, r);
    if (c.msg.ErrorOnLine) return;
    if (r.bracketed) CompileBracketedList(c, r);
    else CompileBareList(c, r);
    for (auto h = r.held.rbegin(); h != r.held.rend(); ++h)
        if (h->saved) PopTempVariable(c);
    r.held.clear();
}
