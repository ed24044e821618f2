/*
 * Couples the function words of an expression with the generators that compile them, and answers
 * the questions a caller has before it runs one. A word is first looked up to get its row; the row
 * and the destination's type then give the type of the temporary, which for SIN, COS and SQR also
 * depends on the core and the compatibility options. Separately, the extent of a parenthesised
 * argument is measured by scanning ahead of the cursor, and a scoped object shortens the cursor's
 * line to that extent. Apart from the generators, that line length is the only compiler state
 * changed here, and it is put back when the object dies.
 */
#include "expr/Value_functions.h"

#include <string>
#include <unordered_map>

#include "Compiler.h"
#include "frontend/Scanner.h"
#include "frontend/Word_hash.h"
#include "commands/Adin.h"
#include "commands/Bit_commands.h"
#include "commands/I2c_commands.h"
#include "commands/Keypad.h"
#include "commands/Lcd_graphic.h"
#include "commands/Maths_functions.h"
#include "commands/Memory_commands.h"
#include "commands/One_wire_commands.h"
#include "commands/Pulse_commands.h"
#include "commands/Random_seed.h"
#include "commands/Serial_input.h"
#include "commands/Shift_commands.h"
#include "commands/Str_val.h"
#include "statements/Data_tables.h"
#include "statements/Maths_values.h"
#include "symbols/Symbol_tables.h"

namespace {

// A value command's handler called with the parser's temporary as its destination.
template <void (*Handler)(Compiler&, const ValueDestination&)>
void Generate(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit) {
    // The name is copied into the destination's own string, and missLabel keeps its empty default.
    Handler(c, {kind, std::string(dest), bit});
}

using FA = FunctionArguments;
using RK = ResultKind;

// The array has static storage, so the row pointers and the word views handed out by the lookup
// stay valid for the whole run. A second row for a word already listed would be unreachable.
constexpr ValueFunctionRow kValueFunctions[] = {
    {"SIN", FA::One, "PP0", TypeWord, true, "PP0", RK::IntegerTrig, Generate<CompileSin>},
    {"COS", FA::One, "PP0", TypeWord, true, "TVQ_AARG", RK::IntegerTrig, Generate<CompileCos>},
    {"TAN", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileTan>},
    {"ATAN", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileAtan>},
    {"ASIN", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileAsin>},
    {"ACOS", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileAcos>},
    {"LOG", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileLog>},
    {"LOG10", FA::One, "TVQ_AARG", TypeFloat, false, "", RK::Float, Generate<CompileLog10>},
    {"VAL", FA::ValList, "PP2", TypeDword, false, "", RK::Sized, GenValValue},
    {"RANDOM", FA::None, "PP0", TypeWord, false, "", RK::Narrow, Generate<CompileRandomValue>},
    {"ABS", FA::One, "PP0", TypeWord, false, "", RK::Sized, Generate<CompileAbs>},
    {"DCD", FA::One, "PP0", TypeWord, false, "", RK::Narrow, Generate<CompileDcd>},
    {"NCD", FA::One, "PP0", TypeWord, false, "", RK::Narrow, Generate<CompileNcd>},
    // The FLOAT form of SQR is recorded as FLOAT, as the parser computes it, so that the long-
    // expression refusal and the width of intermediate results see it.
    {"SQR", FA::One, "PP1", TypeByte, true, "PP1", RK::IntegerTrig, Generate<CompileSqr>},
    {"SHIN", FA::ShiftIn, "PP0", TypeByte, false, "", RK::Byte, Generate<CompileShinValue>},
    {"SHIFTIN", FA::ShiftIn, "PP0", TypeByte, false, "", RK::Byte, Generate<CompileShinValue>},
    {"BUSIN", FA::OptionalTwo, "PP1", TypeByte, false, "", RK::Byte, Generate<CompileBusinValue>},
    {"HBUSIN", FA::OptionalTwo, "PP1", TypeByte, false, "", RK::Byte, Generate<CompileHbusinValue>},
    {"OREAD", FA::OneWire, "PP0", TypeByte, false, "", RK::Byte, Generate<CompileOreadValue>},
    {"CREAD", FA::One, "EEDAT", TypeWord, false, "", RK::Narrow, Generate<CompileCread>},
    {"EREAD", FA::One, "EEDAT", TypeByte, false, "", RK::Byte, Generate<CompileEread>},
    {"LREAD", FA::One, "PP0", TypeWord, false, "", RK::Byte, Generate<CompileLreadValue>},
    {"READ", FA::OptionalOne, "PP0", TypeByte, false, "", RK::Byte, Generate<CompileReadValue>},
    {"ADIN", FA::One, "PP7", TypeWord, false, "", RK::Narrow, CompileAdinCall, true},
    {"DIG", FA::Two, "PP2", TypeByte, false, "", RK::Byte, Generate<CompileDig>},
    {"GETBIT", FA::Two, "PP0", TypeByte, false, "", RK::Byte, Generate<CompileGetBit>},
    {"INKEY", FA::None, "PP7", TypeByte, false, "", RK::Byte, Generate<CompileInkey>, true},
    {"POT", FA::Two, "PP0H", TypeByte, false, "", RK::Byte, CompilePotCall},
    {"RCIN", FA::Two, "PP0", TypeWord, false, "", RK::Narrow, CompileRcinCall},
    {"PULSIN", FA::Two, "PP0", TypeWord, false, "", RK::Narrow, CompilePulsinCall},
    {"RSIN", FA::None, "PP1", TypeByte, false, "", RK::Byte, GenRsinValue},
    {"HRSIN", FA::None, "RCREG", TypeByte, false, "", RK::Byte, GenHrsinValue},
    {"HRSIN2", FA::None, "RCREG2", TypeByte, false, "", RK::Byte, GenHrsin2Value},
    {"PIXEL", FA::Two, "PP7", TypeByte, false, "", RK::Byte, Generate<CompilePixelValue>, true},
    {"LCDREAD", FA::Two, "PP7", TypeByte, false, "", RK::Byte, Generate<CompileLcdReadValue>, true},
};

// Both conditions are needed: a BYTE destination alone still computes in a WORD unless the
// ByteMath setting is on.
bool ByteWide(const Compiler& c, uint8_t destType) { return destType == TypeByte && c.set.ByteMath; }

} // namespace

const ValueFunctionRow* FindValueFunction(std::string_view word) {
    // Asked for every name in an expression: an index of the rows by word, made once (the first row
    // of a word wins).
    static const auto index = [] {
        // The keys are views of the table's literals, not copies. Key equality is exact, so a word
        // must arrive in the capitals the rows use.
        std::unordered_map<std::string_view, const ValueFunctionRow*, WordHash> rows;
        for (const auto& row : kValueFunctions) rows.try_emplace(row.word, &row);
        return rows;
    }();
    const auto found = index.find(word);
    return found == index.end() ? nullptr : found->second;
}

bool UsesIntegerMathForm(const Compiler& c, std::string_view word) {
    const auto& trig = c.set.StampCompatibleTrig;
    // On the 16-bit core each word has its own option, so SIN can be an integer routine while COS
    // stays FLOAT.
    if (word == "SIN") return c.device.core != Core::Bits18 || trig.Sin;
    if (word == "COS") return c.device.core != Core::Bits18 || trig.Cos;
    if (word == "SQR") return c.device.core != Core::Bits18 || trig.Sqr;
    return false;
}

uint8_t FunctionResultKind(const Compiler& c, const ValueFunctionRow& row, uint8_t destType) {
    const bool byteWide = ByteWide(c, destType);
    const bool upToWord = destType == TypeByte || destType == TypeWord;
    switch (row.result) {
    case ResultKind::Byte: return TypeByte;
    case ResultKind::Float: return TypeFloat;
    case ResultKind::Narrow: return byteWide ? TypeByte : TypeWord;
    // Every destType other than BYTE or WORD gives DWORD here, FLOAT included. ABS into a BYTE
    // gives TypeByte with ByteMath on and TypeWord with it off.
    case ResultKind::Sized: return byteWide ? TypeByte : upToWord ? TypeWord : TypeDword;
    case ResultKind::IntegerTrig:
        // The form must be settled before the width: a FLOAT form ignores destType and ByteMath
        // altogether.
        if (!UsesIntegerMathForm(c, row.word)) return TypeFloat;
        return byteWide ? TypeByte : upToWord ? TypeWord : TypeDword;
    }
    // Each ResultKind returns inside the switch, so this is reached only if a new kind is added
    // without a case.
    return TypeWord;
}

uint32_t ParenthesisedArgumentEnd(Compiler& c, std::string_view word) {
    const ValueFunctionRow* row = FindValueFunction(word);
    if (!row || (row->arguments != FunctionArguments::One && row->arguments != FunctionArguments::ValList)) return 0;
    const auto& cur = c.cur;
    // A local position does the scanning, so the cursor stays where it was for the parser to read
    // the argument afterwards.
    uint32_t pos = cur.LinePos;
    while (IsBlankChar(cur.At(pos))) ++pos;
    if (cur.At(pos) != '(') return 0;
    int depth = 0;
    bool quoted = false;
    // For "(X + (Y)) + 1" starting at position 0, depth runs 1, 2, 1, 0 and reaches 0 at position
    // 8, so 9 is returned. A found end is at least 2, which leaves 0 free to mean none.
    for (; cur.At(pos) != '\0'; ++pos) {
        const char ch = cur.At(pos);
        // Parentheses inside a quoted string must not count, or a ")" in the text would end the
        // argument early. An unclosed quote hides the rest of the line, and the result is then 0.
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '(') ++depth;
        if (ch == ')' && --depth == 0) return pos + 1;
    }
    return 0;
}

// The full length is saved before the body can shorten it, and is saved even when no parenthesised
// argument is found, so the destructor can restore without a test. The cursor must stand between
// the function word and its "(" at this point.
ArgumentWindow::ArgumentWindow(Compiler& c, std::string_view word) : c_(c), keptLength_(c.cur.LineLength) {
    if (const uint32_t end = ParenthesisedArgumentEnd(c, word)) c.cur.LineLength = end;
}

// Restores unconditionally, also on an early return. The cursor must still be on the line it was
// on at construction, since the old length is written over whatever is there; nested windows have
// to end in reverse order, as scoped locals do.
ArgumentWindow::~ArgumentWindow() { c_.cur.LineLength = keptLength_; }
