/*
 * Carries out option statements: the option word is looked up in the table, its guard decides
 * whether the value may be read, and the entry's handler then reads the value and applies it. All
 * steps share the cursor in c.cur, so the order is fixed: word, optional "=", value. The once-only
 * flags live in c.set.DeclareOnceGuards. SET_DEFAULTS checks its file name here and hands the file
 * to ReadDefaultsIni.
 */
#include "symbols/Declare_options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "expr/Interpreter.h"
#include "files/File_names.h"
#include "frontend/Scanner.h"
#include "symbols/Declare_option_table.h"
#include "symbols/Defaults_files.h"

namespace {

// Relies on PeekNonBlank leaving the cursor on the character it returns, so one step passes the
// "=". Without one the cursor stays in front of the value.
void SkipEquals(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
}

// The option word is not in the table: the statement goes to the assembler as a #Define, as typed.
void PassThroughAsDefine(Compiler& c, uint32_t afterStatementWord) {
    // The lookup has already read past the option word and a possible "=", so the cursor goes
    // back: DECLARE FOO = 3 must hand on FOO as well as its value.
    c.cur.LinePos = afterStatementWord;
    EmitAsmLine(c, "\t#Define " + ReadStatementText(c));
}

void ApplyOption(Compiler& c, const DeclareOption& option) {
    switch (option.guard) {
    case OptionGuard::None:
    case OptionGuard::OwnRule: option.apply(c, option); return;
    case OptionGuard::Once:
        // Tested before the value is read. RefuseRepeat has moved the cursor past the value by
        // then, so nothing is left to do for this option.
        if (RefusedAsRepeat(c, option)) return;
        option.apply(c, option);
        SetGuard(c, option);
        return;
    case OptionGuard::OnceIfValid:
        if (RefusedAsRepeat(c, option)) return;
        if (option.apply(c, option)) SetGuard(c, option);
        return;
    case OptionGuard::Override:
        // The flag is used here without a null test, so a table entry with the Override guard must
        // have one.
        if (c.set.DeclareOnceGuards.*option.flag) ReportWarning(c, 1, "This DECLARE will overide the previous one");
        option.apply(c, option);
        SetGuard(c, option);
        return;
    }
}

// The whole name as written up to a blank or the statement's end, for the check that it names a
// file of the defaults folder and nothing outside it.
std::string DefaultsNameAsWritten(const Compiler& c) {
    // Walks a position of its own and leaves the cursor alone, because ReadValueWord reads the
    // same name afterwards.
    const auto& cur = c.cur;
    std::string text;
    for (uint32_t pos = cur.LinePos; pos < cur.LineLength; ++pos) {
        const char ch = cur.TypedAt(pos);
        if (IsBlankChar(ch) || IsStatementEndChar(ch)) break;
        text += ch;
    }
    return text;
}

bool LeavesDefaultsFolder(std::string_view name) {
    // Any ".." counts, also inside a name: A..B is refused, A.B is not.
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
           name.find("..") != std::string_view::npos;
}

} // namespace

// ---- value readers -------------------------------------------------------------------------------

bool ReadSwitch(Compiler& c) {
    ReadWord(c);
    // An empty or invalid word gives 0 after its report, so the caller sees the same false as for
    // OFF.
    return ParseSwitchValue(c, c.cur.TokenBuffer) == 1;
}

uint32_t ReadNumber(Compiler& c) {
    const auto value = static_cast<uint32_t>(EvaluateConstantExpression(c));
    // The evaluator consumed the character that ended the expression.
    if (c.cur.LinePos > 0) --c.cur.LinePos;
    return value;
}

bool ReadPin(Compiler& c, std::string& port, uint32_t& pin) {
    const std::optional<Operand> portBit = ParsePortBit(c);
    if (!portBit) return false;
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
    const Operand operand = ResolveOperand(c, 1, word);
    // The word has to resolve to a whole byte, so a bit operand stops here. Further down the
    // resolved name, not the typed word, is checked and stored.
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

void SkipOptionValue(Compiler& c) {
    auto& cur = c.cur;
    while (cur.LinePos < cur.LineLength && !IsStatementEndChar(cur.Here())) {
        // A ':' inside quotes belongs to the string and must not end the skip. The inner loop
        // stops on the closing quote and the step after it passes that quote: in "A:B":X the
        // cursor ends on the second colon. An unclosed quote runs to the line's end.
        if (cur.Here() == '"') {
            ++cur.LinePos;
            while (cur.LinePos < cur.LineLength && cur.Here() != '"') ++cur.LinePos;
        }
        if (cur.LinePos < cur.LineLength) ++cur.LinePos;
    }
}

void RefuseRepeat(Compiler& c, const DeclareOption& option) {
    ReportWarning(c, 1, "Declare '" + std::string(option.word) + "' Has already been used in the program. This declaration will be ignored");
    SkipOptionValue(c);
}

bool RefusedAsRepeat(Compiler& c, const DeclareOption& option) {
    // The null test has to come first: an option without a flag is never refused, and its null
    // member pointer must not be applied.
    if (!option.flag || !(c.set.DeclareOnceGuards.*option.flag)) return false;
    RefuseRepeat(c, option);
    return true;
}

void SetGuard(Compiler& c, const DeclareOption& option) {
    if (option.flag) c.set.DeclareOnceGuards.*option.flag = true;
}

// ---- the shared parsers ----------------------------------------------------------------------------

uint8_t ParseSwitchValue(Compiler& c, std::string_view word) {
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return 0;
    }
    // The comparison is exact, so callers must pass the word in upper case.
    if (word == "ON" || word == "TRUE" || word == "1") return 1;
    if (word == "OFF" || word == "FALSE" || word == "0") return 0;
    ReportError(c, 1, "Invalid switch");
    return 0;
}

std::optional<Operand> ParsePortBit(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != TypeBit) {
        ReportError(c, 1, "Not a valid Port/Bit combination");
        return std::nullopt;
    }
    // Being a bit operand does not bound the bit number, so it is tested separately: 7 passes, 8
    // is refused.
    if (operand.bit > 7) {
        ReportError(c, 1, "Invalid bit number");
        return std::nullopt;
    }
    return operand;
}

bool CheckPortName(Compiler& c, std::string_view name) {
    struct PortNeed {
        std::string_view name;
        bool (*refused)(uint32_t layout);
    };
    // Each test answers whether a port layout lacks the port. Layout 3 accepts PORTA, PORTB and
    // PORTC and refuses PORTD, PORTE and GPIO; layout 1 accepts only PORTB and GPIO.
    static constexpr std::array<PortNeed, 6> kPorts = {{
        {"PORTA", [](uint32_t layout) { return layout < 2; }},
        {"PORTB", [](uint32_t) { return false; }},
        {"PORTC", [](uint32_t layout) { return layout < 3; }},
        {"PORTD", [](uint32_t layout) { return layout < 4; }},
        {"PORTE", [](uint32_t layout) { return layout < 5; }},
        {"GPIO", [](uint32_t layout) { return layout > 1; }},
    }};
    const auto port = std::find_if(kPorts.begin(), kPorts.end(), [&](const PortNeed& p) { return p.name == name; });
    if (port == kPorts.end()) {
        ReportError(c, 1, "Unknown port Definition");
        return false;
    }
    if (port->refused(c.device.PortLayout)) {
        ReportError(c, 1, "Invalid Port for this device");
        return false;
    }
    return true;
}

// ---- the statements --------------------------------------------------------------------------------

void ApplyDeclare(Compiler& c, int mode) {
    auto& cur = c.cur;
    const uint32_t afterStatementWord = cur.LinePos;
    std::string word = cur.StatementWord;
    if (mode == 1) word = ReadValueWord(c);
    SkipEquals(c);
    const DeclareOption* option = FindDeclareOption(word);
    if (!option) return PassThroughAsDefine(c, afterStatementWord);
    ApplyOption(c, *option);
}

void ApplyDefaultsFile(Compiler& c) {
    SkipEquals(c);
    // Called only to move the cursor past blanks: DefaultsNameAsWritten stops at the first blank
    // and would otherwise return an empty name.
    PeekNonBlank(c);
    // A defaults file is named by itself: a name that reaches into another folder is refused.
    if (const std::string written = DefaultsNameAsWritten(c); LeavesDefaultsFolder(written))
        return ReportError(c, 1, "Invalid DEFAULT file name '" + written + "'. Name a file of the INC/DEFAULTS folder, without a folder");
    const std::string name = ReadValueWord(c);
    if (name.empty()) return ReportError(c, 17, "FILE NAME");
    // When no such file is found, no setting is touched and the warning below is the only effect.
    if (const auto path = FindFileNoCase(c.paths.DefaultsFolder, name + ".INI")) return ReadDefaultsIni(c, *path, name);
    ReportWarning(c, 1, "Unrecognised DEFAULT file '" + name + "'. Using Compiler Defaults");
}

void CompileRemarks(Compiler& c) {
    SkipEquals(c);
    const std::string word = ReadValueWord(c);
    // Switched off before the word is judged, so a missing word, or one other than ON, TRUE or 1,
    // leaves the remarks off.
    c.set.RemarksEnabled = false;
    if (word.empty()) return ReportErrorCode(c, 15);
    if (word == "ON" || word == "TRUE" || word == "1") c.set.RemarksEnabled = true;
    CheckStatementEnd(c);
}

void CompileDefine(Compiler& c) { EmitAsmLine(c, "\t#" + c.cur.RawLineText); }

std::span<const std::string_view> DeclareOptionWords() {
    // Built on the first call, in table order, and kept, so the returned span stays valid. The
    // views point at the words of the table itself.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> list;
        for (const DeclareOption& option : DeclareOptionTable()) list.push_back(option.word);
        return list;
    }();
    return words;
}
