/*
 * Turns the text at the cursor into switches, numbers, ports and port bits, moving the shared
 * position in c.cur forward as it reads. Port and pin readers take a dotted word, refuse a port
 * name the symbol table lacks, resolve the word to an operand, then test its type and the port's
 * name. Faults are reported here, so a caller that gets false or nothing has no message of its own
 * to add.
 */
#include "declarations/Declare_values.h"

#include <algorithm>
#include <array>

#include "Compiler.h"
#include "expr/Interpreter.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

// A refused word also comes back as false, so the result alone does not tell it from OFF.
bool ReadSwitch(Compiler& c) {
    ReadWord(c);
    return ParseSwitchValue(c, c.cur.TokenBuffer) == 1;
}

uint32_t ReadNumber(Compiler& c) {
    const auto value = static_cast<uint32_t>(EvaluateConstantExpression(c));
    // The evaluator consumed the character that ended the expression.
    if (c.cur.LinePos > 0) --c.cur.LinePos;
    return value;
}

namespace {

// A port name the part's include does not define (PORTD on an 18-pin part) is the part's lack, not
// a misspelt variable: it is refused as the port checks refuse it.
bool RefusedAsAMissingPort(Compiler& c, std::string_view word) {
    // PORTD.3 gives PORTD; without a dot, find returns npos and substr keeps the whole word.
    const std::string_view port = word.substr(0, word.find('.'));
    if (!IsPortRegisterName(port) || c.symbols.rows.Find(port)) return false;
    return !CheckPortName(c, port);
}

} // namespace

bool ReadPin(Compiler& c, std::string& port, uint32_t& pin) {
    const std::optional<Operand> portBit = ParsePortBit(c);
    if (!portBit) return false;
    // A pin of a port register is checked as a declared port is; a bit of a variable is not a port's.
    if (IsPortRegisterName(portBit->asmName) && !CheckPortName(c, portBit->asmName)) return false;
    port = portBit->asmName;
    pin = portBit->bit;
    return true;
}

bool ReadPort(Compiler& c, std::string& port) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    // This has to come before ResolveOperand, which would otherwise meet the absent port as an
    // unknown name.
    if (RefusedAsAMissingPort(c, word)) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != TypeByte) {
        ReportError(c, 1, "Not a valid Port declaration");
        return false;
    }
    const std::string name = operand.asmName;
    if (!CheckPortName(c, name)) return false;
    port = name;
    return true;
}

std::string ReadValueWord(Compiler& c) {
    ReadWord(c);
    return c.cur.TokenBuffer;
}

void ReadIgnoredOptionValue(Compiler& c) {
    auto& cur = c.cur;
    const char first = PeekNonBlank(c);
    if (first == '"') {
        // The search starts past the opening quote; with no closing quote the rest of the line
        // counts as the value.
        const size_t close = cur.LineText.find('"', cur.LinePos + 1);
        cur.LinePos = close == std::string::npos ? cur.LineLength : static_cast<uint32_t>(close + 1);
        return;
    }
    // One word is read on trial. If an operator follows, as in BASE+2, or the value opens with a
    // bracket, the cursor goes back here and the whole expression is evaluated, its result
    // dropped.
    const uint32_t start = cur.LinePos;
    ReadDottedWord(c);
    if (first != '(' && !IsOperatorChar(PeekNonBlank(c))) return;
    cur.LinePos = start;
    ReadNumber(c);
}

uint8_t ParseSwitchValue(Compiler& c, std::string_view word) {
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return 0;
    }
    if (word == "ON" || word == "TRUE" || word == "1") return 1;
    if (word == "OFF" || word == "FALSE" || word == "0") return 0;
    ReportError(c, 1, "Invalid switch");
    return 0;
}

std::optional<Operand> ParsePortBit(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    if (RefusedAsAMissingPort(c, word)) return std::nullopt;
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != TypeBit) {
        ReportError(c, 1, "Not a valid Port/Bit combination");
        return std::nullopt;
    }
    if (operand.bit > 7) {
        ReportError(c, 1, "Invalid bit number");
        return std::nullopt;
    }
    return operand;
}

bool CheckPortName(Compiler& c, std::string_view name) {
    const std::string fault = PortNameFault(c, name);
    if (!fault.empty()) ReportError(c, 1, fault);
    return fault.empty();
}
