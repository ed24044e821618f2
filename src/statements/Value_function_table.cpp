#include "statements/Value_function_table.h"

#include "Compiler.h"
#include "commands/Bit_commands.h"
#include "commands/Keypad.h"
#include "commands/Maths_functions.h"
#include "commands/Random_seed.h"
#include "commands/I2c_commands.h"
#include "commands/One_wire_commands.h"
#include "commands/Shift_commands.h"
#include "control/Lookup_lookdown.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"
#include "frontend/Scanner.h"
#include "statements/Data_tables.h"
#include "statements/Maths_values.h"
#include "statements/Memory_values.h"

namespace {

struct ValueFunctionCommand {
    std::string_view word; // the row's keyword; its synonyms share its token code
    ValueHandler handler;  // null while the command's unit is not built
};

// Synonyms: ADCIN (ADIN), COUNT (COUNTER), RCTIME (RCIN), DEBUGIN (RSIN), SHIFTIN (SHIN), OWIN (OREAD).
// EREAD and RSIN choose their core's form inside the handler.
constexpr ValueFunctionCommand kValueFunctionCommands[] = {
    {"ADIN", nullptr},     {"BUSIN", CompileBusinValue},   {"COUNTER", nullptr},   {"CREAD", nullptr},   {"DIG", CompileDig},
    {"EREAD", nullptr},    {"INKEY", CompileInkey},   {"LCDREAD", nullptr},   {"LOOKDOWN", CompileLookdownValue},
    {"LOOKUP", CompileLookupValue}, {"LOOKDOWNL", CompileLookdownLValue}, {"LOOKUPL", CompileLookupLValue},
    {"PEEK", CompilePeek}, {"PIXEL", nullptr},   {"POT", nullptr},       {"PULSIN", nullptr},  {"RANDOM", CompileRandomValue},
    {"RCIN", nullptr},     {"READ", CompileReadValue}, {"RSIN", nullptr}, {"SHIN", CompileShinValue},   {"SIN", CompileSin},
    {"COS", CompileCos},      {"OREAD", CompileOreadValue},   {"HRSIN", nullptr},     {"HRSIN2", nullptr},  {"HBUSIN", CompileHbusinValue},
    {"ABS", CompileAbs},      {"NCD", CompileNcd},     {"DCD", CompileDcd},       {"SQR", CompileSqr},     {"DIV32", CompileDiv32},
    {"LREAD", CompileLreadValue}, {"GETBIT", CompileGetBit}, {"VARPTR", CompileVarptr},
    {"VAL", nullptr},      {"LOG", CompileLog},     {"LOG10", CompileLog10},     {"TAN", CompileTan},     {"ATAN", CompileAtan},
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

} // namespace

bool IsValueFunction(std::string_view word) { return FindValueFunctionCommand(word) != nullptr; }

bool CompileValueFunction(Compiler& c, std::string_view word, const ValueDestination& dest) {
    const uint32_t keptType = c.sym.type;
    const uint8_t keptIndexKind = c.arrayIndex.IndexKind;
    const ValueFunctionCommand* row = FindValueFunctionCommand(word);
    if (row) {
        ReadWord(c);
        if (row->handler)
            row->handler(c, dest);
        else
            RefuseUnsupportedStatement(c, word);
    }
    c.sym.type = keptType;
    c.arrayIndex.IndexKind = keptIndexKind;
    PeekNonBlank(c);
    return row != nullptr;
}
