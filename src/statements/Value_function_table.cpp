#include "statements/Value_function_table.h"

#include "Compiler.h"
#include "commands/Adin.h"
#include "commands/Bit_commands.h"
#include "commands/Keypad.h"
#include "commands/Maths_functions.h"
#include "commands/Random_seed.h"
#include "commands/I2c_commands.h"
#include "commands/Lcd_graphic.h"
#include "commands/Memory_commands.h"
#include "commands/One_wire_commands.h"
#include "commands/Pulse_commands.h"
#include "commands/Serial_input.h"
#include "commands/Shift_commands.h"
#include "commands/Str_val.h"
#include "control/Lookup_lookdown.h"
#include "emit/Labels.h"
#include "expr/Value_functions.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Statement_support.h"
#include "statements/Data_tables.h"
#include "statements/Maths_values.h"
#include "statements/Memory_values.h"
#include "symbols/Operands.h"

namespace {

struct ValueFunctionCommand {
    std::string_view word; // the row's keyword; its synonyms share its token code
    ValueHandler handler;  // null while the command's unit is not built
};

// Synonyms: ADCIN (ADIN), COUNT (COUNTER), RCTIME (RCIN), DEBUGIN (RSIN), SHIFTIN (SHIN), OWIN (OREAD).
// RSIN chooses its core's form inside the handler.
constexpr ValueFunctionCommand kValueFunctionCommands[] = {
    {"ADIN", CompileAdinValue}, {"BUSIN", CompileBusinValue}, {"COUNTER", CompileCounterValue}, {"CREAD", CompileCread}, {"DIG", CompileDig},
    {"EREAD", CompileEread},    {"INKEY", CompileInkey},   {"LCDREAD", CompileLcdReadValue},   {"LOOKDOWN", CompileLookdownValue},
    {"LOOKUP", CompileLookupValue}, {"LOOKDOWNL", CompileLookdownLValue}, {"LOOKUPL", CompileLookupLValue},
    {"PEEK", CompilePeek}, {"PIXEL", CompilePixelValue}, {"POT", CompilePotValue}, {"PULSIN", CompilePulsinValue}, {"RANDOM", CompileRandomValue},
    {"RCIN", CompileRcinValue}, {"READ", CompileReadValue}, {"RSIN", CompileRsinValue}, {"SHIN", CompileShinValue},   {"SIN", CompileSin},
    {"COS", CompileCos},      {"OREAD", CompileOreadValue},   {"HRSIN", CompileHrsinValue}, {"HRSIN2", CompileHrsin2Value},  {"HBUSIN", CompileHbusinValue},
    {"ABS", CompileAbs},      {"NCD", CompileNcd},     {"DCD", CompileDcd},       {"SQR", CompileSqr},     {"DIV32", CompileDiv32},
    {"LREAD", CompileLreadValue}, {"GETBIT", CompileGetBit}, {"VARPTR", CompileVarptr},
    {"VAL", CompileVal},      {"LOG", CompileLog},     {"LOG10", CompileLog10},     {"TAN", CompileTan},     {"ATAN", CompileAtan},
    {"ASIN", CompileAsin},     {"ACOS", CompileAcos},
};

// The row of the word's token code, so that a synonym finds its command's row.
const ValueFunctionCommand* FindValueFunctionCommand(std::string_view word) {
    const KeywordMatch match = KeywordLookup(word);
    if (!match.IsKeyword()) return nullptr;
    for (const auto& row : kValueFunctionCommands)
        if (KeywordLookup(row.word).TokenCode == match.TokenCode) return &row;
    return nullptr;
}

// An arithmetic operator after a value: + - * / & | ^ or a shift. (A comparison's < and > are no
// such operator: in a condition they compare the value.)
bool ArithmeticOperatorFollows(Compiler& c) {
    const char next = PeekNonBlank(c);
    const char after = c.cur.At(c.cur.LinePos + 1);
    return IsAddOpChar(next) || IsMulOpChar(next) || IsBitOpChar(next) || ((next == '<' || next == '>') && after == next);
}

} // namespace

bool IsValueFunction(std::string_view word) { return FindValueFunctionCommand(word) != nullptr; }

bool CompileValueFunction(Compiler& c, std::string_view word, const ValueDestination& dest) {
    const uint8_t keptIndexKind = c.arrayIndex.IndexKind;
    const ValueFunctionCommand* row = FindValueFunctionCommand(word);
    if (row) {
        ReadWord(c);
        const ArgumentWindow window(c, word);
        const uint32_t reports = c.msg.ReportsMade;
        if (row->handler)
            row->handler(c, dest);
        else
            RefuseUnsupportedStatement(c, word);
        // A command that reads its own list or label operands gives its value whole (to an
        // assignment, an output item, a comparison): an operator after it would otherwise be taken
        // for the end of its item or condition and named as something else.
        if (c.msg.ReportsMade == reports && HasNoExpressionForm(word) && ArithmeticOperatorFollows(c))
            ReportError(c, 1, StandaloneCommandMessage(word));
    }
    c.arrayIndex.IndexKind = keptIndexKind;
    PeekNonBlank(c);
    return row != nullptr;
}

std::string NewMissLabel(Compiler& c, std::string_view word) {
    const bool table = word == "LOOKUP" || word == "LOOKDOWN" || word == "LOOKUPL" || word == "LOOKDOWNL";
    return table ? NewLabel(c, kLookupMissLabel) : std::string();
}
