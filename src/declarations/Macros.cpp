#include "declarations/Macros.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Compiler.h"
#include "declarations/Macro_table.h"
#include "emit/Code_pages.h"
#include "files/File_names.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Line_loop.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "frontend/Statement_head.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Macro_call_names.h"
#include "symbols/Operands.h"
#include "symbols/Program_assembler_names.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The Local line of the kind names from..to, which a macro body may compare the argument classes with.
std::string ArgumentKindLine(size_t from, size_t to) {
    std::string line = "  Local ";
    for (size_t k = from; k < to; ++k)
        line += (k > from ? "," : "") + std::string(kArgumentKindNames[k].name) + "=" + std::to_string(kArgumentKindNames[k].code);
    return line;
}

// Argument classes, as the Variable lines give them.
enum ArgumentClass : uint32_t {
    ClassBit = 1,
    ClassByte = 2,
    ClassWord = 3,
    ClassDword = 4,
    ClassFloat = 5,
    ClassLabel = 6,
    ClassChar = 7,
    ClassNum8 = 8,
    ClassSnum8 = 9,
    ClassNum16 = 16,
    ClassSnum16 = 17,
    ClassByteArrayPtr = 22,
    ClassWordArrayPtr = 23,
    ClassFnum = 31,
    ClassNum32 = 32,
    ClassSnum32 = 33,
};

constexpr size_t kEntriesPerVariableLine = 6;

struct MacroArgument {
    MacroArgument(uint32_t argumentClass) : cls(argumentClass) {}
    uint32_t cls = 0;
    std::optional<uint32_t> bit;    // BIT arguments
    std::optional<uint32_t> length; // whole arrays and array elements: the element count
    std::optional<std::array<uint8_t, 4>> floatBytes;
};

// What the arguments of one call give the invocation and its Variable lines.
struct ArgumentList {
    std::vector<MacroArgument> records;
    std::string operands; // each text followed by ","
    uint32_t textCount = 0;
    bool lastPlainVariable = false; // the last argument is a variable written without a sign
    uint32_t lastClass = 0;
    std::string lastName;
    uint32_t lastBit = 0;
};

void AddText(ArgumentList& list, const std::string& text) {
    list.operands += text + ",";
    ++list.textCount;
}

void AddArgument(ArgumentList& list, const MacroArgument& argument, const std::string& text) {
    list.records.push_back(argument);
    AddText(list, text);
    list.lastPlainVariable = false;
}

// One text of " Variable " lines holding the entries, six to a line.
std::string VariableRun(const std::vector<std::string>& entries) {
    std::string text = " Variable ";
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k > 0) text += k % kEntriesPerVariableLine == 0 ? "\r\n Variable " : ",";
        text += entries[k];
    }
    return text;
}

std::string Prm(size_t position) { return "PRM_" + std::to_string(position); }

uint32_t ParameterLimit(const Compiler& c) { return c.set.MacroParamLimit; }

// ---- definitions --------------------------------------------------------------------------------

void ReadReturnType(Compiler& c, const std::string& name) {
    ReadWord(c);
    const std::string& word = c.cur.TokenBuffer;
    uint8_t type = TypeByte;
    if (word == "WORD") type = TypeWord;
    else if (word == "DWORD") type = TypeDword;
    else if (word == "FLOAT") type = TypeFloat;
    else if (word != "BYTE") ReportWarning(c, 1, "Unrecognised MACRO return type. BYTE, WORD, DWORD or FLOAT only. Defaulting to a BYTE return");
    auto& entries = c.macros.entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    if (entry != entries.end()) entry->returnType = type;
}

// ---- arguments ----------------------------------------------------------------------------------

void StepOverBracket(Compiler& c) {
    const char ch = PeekNonBlank(c);
    if (ch == '[' || ch == ']') ++c.cur.LinePos;
}

// A string: every character up to the closing quote, as typed (a colon, semicolon or apostrophe
// too, as every statement's text takes them), one argument of class CHAR. The assembler reads an
// apostrophe or a backslash between apostrophes only after a backslash.
void ReadStringArgument(Compiler& c, ArgumentList& list) {
    auto& cur = c.cur;
    ++cur.LinePos;
    for (;;) {
        if (cur.LinePos >= cur.LineLength) return ReportError(c, 32, "MACRO");
        const char ch = cur.TypedAt(cur.LinePos++);
        if (ch == '"') return;
        const std::string character = ch == '\'' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
        AddArgument(list, {ClassChar}, "'" + character + "'");
    }
}

// An integer constant, negated or complemented within the width it fits.
void AddIntegerConstant(Compiler& c, const Operand& operand, ArgumentList& list, char sign) {
    const uint32_t v = ReadNumericLiteral(operand.asmName).value;
    uint32_t value = v;
    if (sign == '-') value = v < 0x100 ? (0x100 - v) % 0x100 : v < 0x10000 ? 0x10000 - v : 0u - v;
    if (sign == '~') value = v < 0x100 ? 0xFF - v : v < 0x10000 ? 0xFFFF - v : ~v;
    const bool negated = sign == '-';
    uint32_t cls = negated ? ClassSnum32 : ClassNum32;
    if (value < 0x10000) cls = negated ? ClassSnum16 : ClassNum16;
    if (value < 0x100) cls = negated ? ClassSnum8 : ClassNum8;
    AddArgument(list, {cls}, SignedDecimalText(value));
}

void AddFloatConstant(Compiler& c, const Operand& operand, ArgumentList& list, char sign) {
    if (sign == '~') {
        ReportError(c, 1, "Cannot complement a floating point value");
        list.operands += ",";
        return;
    }
    std::string text = operand.asmName;
    if (sign == '-') text = !text.empty() && text[0] == '-' ? text.substr(1) : "-" + text;
    const int32_t truncated = EncodeFloatConstant(c, text);
    MacroArgument argument{ClassFnum};
    argument.floatBytes = c.lit.EncodedFloatBytes.bytes;
    AddArgument(list, argument, std::to_string(truncated));
}

uint32_t VariableClass(uint32_t type) {
    switch (type) {
    case TypeByte: return ClassByte;
    case TypeWord: return ClassWord;
    case TypeDword: return ClassDword;
    default: return ClassFloat;
    }
}

char UnaryLetter(uint32_t type) {
    switch (type) {
    case TypeByte: return 'B';
    case TypeWord: return 'W';
    case TypeDword: return 'D';
    default: return 'F';
    }
}

void AddVariable(Compiler& c, const Operand& operand, ArgumentList& list, char sign) {
    const uint32_t type = operand.type;
    const uint32_t cls = VariableClass(type);
    const std::string name = operand.asmName;
    if (sign == 0) {
        AddArgument(list, {cls}, name);
        list.lastPlainVariable = true;
        list.lastClass = cls;
        list.lastName = name;
        return;
    }
    if (type == TypeFloat && sign == '~') {
        ReportError(c, 1, "Cannot complement a floating point variable");
        list.records.push_back({ClassFloat});
        return;
    }
    // The body sees one operand: the negated or complemented value, in a temporary of the same type.
    const std::string temp = PushTempVariable(c, static_cast<uint8_t>(type));
    const char letter = UnaryLetter(type);
    GenerateUnary(c, sign, UnaryOperand{letter, name, 0}, UnaryOperand{letter, temp, 0});
    AddArgument(list, {cls}, temp);
}

// An element of an array (its name just read, its index at the cursor): the body receives a
// temporary of the element's width holding it, negated or complemented there after a sign.
void AddArrayElement(Compiler& c, const Operand& operand, ArgumentList& list, const std::string& array, char sign) {
    const bool wordArray = operand.type == TypeWordArray;
    const uint32_t count = operand.bit;
    const uint8_t type = wordArray ? TypeWord : TypeByte;
    const std::string temp = PushTempVariable(c, type);
    c.cur.TokenBuffer = array;
    if (wordArray)
        LoadWordArrayElement(c, type, temp, 0);
    else
        LoadByteArrayElement(c, type, temp, 0);
    const char letter = wordArray ? 'W' : 'B';
    if (sign != 0) GenerateUnary(c, sign, UnaryOperand{letter, temp, 0}, UnaryOperand{letter, temp, 0});
    MacroArgument argument{wordArray ? ClassWord : ClassByte};
    argument.length = count;
    AddArgument(list, argument, temp);
}

// One operand: a label, a bit, a constant or a variable, with an optional sign.
void ReadSingleOperand(Compiler& c, ArgumentList& list) {
    const char prefix = ReadUnaryPrefix(c);
    const char sign = prefix == '-' || prefix == '~' ? prefix : 0;
    std::string word = ReadDottedWord(c);
    // A label of the program or of its assembler text; one the call cannot reach (in the body of a
    // macro that no statement calls, or #LOCAL to another body) is refused as a jump to it is.
    if (FindLabel(c, 0, word) || c.labels.AssemblerLabels.Contains(word)) {
        std::string label = word;
        FindJumpLabelName(c, 0, label);
        return AddArgument(list, {ClassLabel}, label);
    }
    MangleShortName(c, word);
    const Operand operand = ResolveOperand(c, 1, word);
    switch (operand.type) {
    case TypeBit: {
        MacroArgument argument{ClassBit};
        argument.bit = operand.bit;
        AddArgument(list, argument, operand.asmName);
        list.lastPlainVariable = sign == 0;
        list.lastClass = ClassBit;
        list.lastName = operand.asmName;
        list.lastBit = operand.bit;
        return;
    }
    case TypeConstant: return AddIntegerConstant(c, operand, list, sign);
    case TypeFloatConstant: return AddFloatConstant(c, operand, list, sign);
    case TypeLabel: return AddArgument(list, {ClassLabel}, operand.asmName); // an alias of a label
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeFloat: return AddVariable(c, operand, list, sign);
    case TypeByteArray:
    case TypeWordArray: return AddArrayElement(c, operand, list, word, sign);
    default: list.operands += ","; return;
    }
}

// An expression, its leading sign included, computed into a temporary wide enough for its
// operands. The expression compiler applies the sign itself, so the temporary is not negated again.
void AddExpression(Compiler& c, ArgumentList& list) {
    const PreScanResult& scan = c.expr.scan;
    uint8_t type = TypeWord;
    if (scan.ExprHasFloat || scan.ExprIsFloatConstant)
        type = TypeFloat;
    else if (scan.ExprHasDword)
        type = TypeDword;
    const std::string temp = PushTempVariable(c, type);
    CompileExpression(c, type, temp, 0);
    AddArgument(list, {VariableClass(type)}, temp);
}

void ReadArgument(Compiler& c, ArgumentList& list) {
    auto& cur = c.cur;
    StepOverBracket(c);
    const char first = PeekNonBlank(c);
    // A text gives one argument a character: it is no operand to resolve.
    if (first == '"') return ReadStringArgument(c, list);
    const uint32_t start = cur.LinePos;
    ReadWord(c);
    const Operand operand = ResolveOperand(c, 0, cur.TokenBuffer);
    const uint32_t type = operand.type;
    if ((type == TypeByteArray || type == TypeWordArray) && PeekNonBlank(c) != '[') {
        MacroArgument argument{type == TypeByteArray ? ClassByteArrayPtr : ClassWordArrayPtr};
        argument.length = operand.bit;
        return AddArgument(list, argument, operand.asmName);
    }
    cur.LinePos = start;
    // A single operand's "-" or "~" is applied by its reader: only what follows the prefix decides
    // between one operand and an expression.
    const char prefix = ReadUnaryPrefix(c);
    // A parenthesised group is an expression, whatever it holds.
    const bool group = PeekNonBlank(c) == '(';
    const uint32_t count = CountOperandsPastPrefix(c, prefix);
    cur.LinePos = start;
    if (count < 2 && !group) return ReadSingleOperand(c, list);
    AddExpression(c, list);
}

// After an argument: true when a comma says another follows. A keyword ends the list before it;
// otherwise the cursor is left on the character that ended the list.
bool NextArgument(Compiler& c) {
    auto& cur = c.cur;
    StepOverBracket(c);
    const std::string next = PeekDottedWord(c);
    if (!next.empty() && KeywordLookup(next).IsKeyword()) return false;
    const char ch = PeekNonBlank(c);
    // At the end of the line there is no character to step over, and so none to step back to.
    const bool stepped = cur.LinePos < cur.LineLength;
    if (stepped) ++cur.LinePos;
    if (ch == ',' && cur.LinePos < cur.LineLength) return true;
    const bool endsList = ch == ',' || ch == '}' || IsOperatorChar(ch) || IsStatementEndChar(ch) || ch == ' ';
    if (!endsList) ReportErrorCode(c, 3);
    if (stepped) --cur.LinePos;
    return false;
}

// ---- the Variable lines -------------------------------------------------------------------------

std::string ReturnEntry(MacroCallForm form, const std::string& name, const MacroDestination& destination) {
    if (form == MacroCallForm::Statement) return name + "_RETURN=0";
    const std::string tail = "," + name + "_RETURN=1";
    switch (destination.type) {
    case TypeBit: return "RETURN_TYPE=1,RETURN_VAR=" + destination.name + ",RETURN_BITNUM=" + std::to_string(destination.bit) + tail;
    case TypeByte:
    case TypeByteArray: return "RETURN_TYPE=2,RETURN_VAR=" + destination.name + tail;
    case TypeWord:
    case TypeWordArray: return "RETURN_TYPE=3,RETURN_VAR=" + destination.name + tail;
    case TypeDword: return "RETURN_TYPE=4,RETURN_VAR=" + destination.name + tail;
    case TypeFloat: return "RETURN_TYPE=5,RETURN_VAR=" + destination.name + tail;
    default: return "";
    }
}

std::string CountLine(const Compiler& c, const std::string& returnEntry, uint32_t count) {
    std::string line = " Variable MAX_PARAMS=" + std::to_string(ParameterLimit(c)) + ",";
    if (!returnEntry.empty()) line += returnEntry + ",";
    return line + "PRM_COUNT=" + std::to_string(count);
}

std::vector<std::string> DescriptionLines(const Compiler& c, const std::string& name, const ArgumentList& list) {
    const auto& records = list.records;
    std::vector<std::string> lines;
    if (records.empty()) {
        lines.emplace_back();
    } else {
        std::vector<std::string> classes;
        for (size_t k = 0; k < records.size(); ++k) classes.push_back(Prm(k + 1) + "=" + std::to_string(records[k].cls));
        std::string text = VariableRun(classes);
        if (records.size() < ParameterLimit(c)) {
            std::vector<std::string> empty;
            for (size_t k = records.size(); k < ParameterLimit(c); ++k) empty.push_back(Prm(k + 1) + "=0");
            text += "\r\n" + VariableRun(empty);
        }
        lines.push_back(text);
    }

    std::vector<std::string> bits;
    std::vector<std::string> lengths;
    std::vector<std::string> floats;
    for (size_t k = 0; k < records.size(); ++k) {
        const MacroArgument& a = records[k];
        const std::string prm = Prm(k + 1);
        if (a.bit) bits.push_back(prm + "_BIT=" + std::to_string(*a.bit));
        if (a.length) lengths.push_back(prm + "_LNG=" + std::to_string(*a.length));
        if (a.floatBytes) {
            std::string line = " Variable ";
            for (size_t b = 0; b < 4; ++b)
                line += (b ? "," : "") + prm + "_BT" + std::to_string(b + 1) + "=" + std::to_string((*a.floatBytes)[b]);
            floats.push_back(line);
        }
    }
    if (!bits.empty()) lines.push_back(VariableRun(bits));
    if (!lengths.empty()) lines.push_back(VariableRun(lengths));
    if (!floats.empty()) {
        std::string text = floats.front();
        for (size_t k = 1; k < floats.size(); ++k) text += "\r\n" + floats[k];
        lines.push_back(text);
    }
    if (list.lastPlainVariable) {
        std::string line = " Variable " + name + "_LST_PRM=1,LST_PRM_TYPE=" + std::to_string(list.lastClass) + ",LST_PRM_NAME=" + list.lastName;
        if (list.lastClass == ClassBit) line += ",LST_PRM_BIT=" + std::to_string(list.lastBit);
        lines.push_back(line);
    } else if (!records.empty()) {
        lines.push_back(" Variable " + name + "_LST_PRM=0");
    }
    return lines;
}

void EmitLines(Compiler& c, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EmitAsmLine(c, line);
}

// A call without arguments passes 0 at every position.
void EmitCallWithoutArguments(Compiler& c, const std::string& name, const std::string& returnEntry) {
    if (RefusedArgumentCount(c, name, 0)) return;
    const bool describe = c.set.DisplayParams;
    if (describe) EmitAsmLine(c, CountLine(c, returnEntry, 0));
    std::string zeros;
    for (uint32_t k = 0; k < ParameterLimit(c); ++k) zeros += k ? ",0" : "0";
    EmitAsmLine(c, "\t" + name + " " + zeros);
    if (describe) EmitAsmLine(c, CountLine(c, returnEntry, 0));
}

void EmitCallWithArguments(Compiler& c, const std::string& name, const std::string& returnEntry) {
    ArgumentList list;
    const uint32_t depth = c.decl.TempVarDepth;
    do {
        ReadArgument(c, list);
    } while (NextArgument(c));
    // The temporaries of the arguments are free again; their values hold for the invocation.
    c.decl.TempVarDepth = depth;

    const bool describe = c.set.DisplayParams;
    const std::vector<std::string> description = describe ? DescriptionLines(c, name, list) : std::vector<std::string>{};
    EmitLines(c, description);
    const uint32_t limit = ParameterLimit(c);
    if (list.textCount > limit) return ReportError(c, 1, "Macro parameter limit of " + std::to_string(limit) + " exceeded");
    if (RefusedArgumentCount(c, name, list.textCount)) return;

    std::string operands = list.operands;
    if (!operands.empty()) operands.pop_back();
    for (uint32_t k = std::max<uint32_t>(list.textCount, 1); k < limit; ++k) operands += ",0";
    if (describe) EmitAsmLine(c, CountLine(c, returnEntry, list.textCount));
    EmitAsmLine(c, "\t" + name + " " + operands);
    if (describe) {
        EmitAsmLine(c, CountLine(c, returnEntry, list.textCount));
        EmitLines(c, description);
    }
}

// The label a line of assembler text places: its first word, when the line starts in column 1.
std::string_view PlacedLabel(std::string_view line) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') return {};
    return line.substr(0, line.find_first_of(" \t;"));
}

// The assembler expands the body afresh at every call, so a label the compiler placed in it would be
// defined again by the second call. The labels drawn for the body and placed in its lines (from
// bodyStart on) are declared Local ahead of the body, which gives every expansion its own copies.
// Labels drawn here but placed elsewhere stay global. Only the pass that keeps its lines has any.
void LocaliseBodyLabels(Compiler& c, size_t bodyStart) {
    auto& lines = c.out.asmlist;
    std::vector<std::string> placed;
    for (size_t k = bodyStart; k < lines.size(); ++k) {
        const std::string_view label = PlacedLabel(lines[k]);
        if (label.empty()) continue;
        const auto& drawn = c.macros.DrawnLabels;
        if (std::find(drawn.begin(), drawn.end(), label) != drawn.end() && std::find(placed.begin(), placed.end(), label) == placed.end())
            placed.emplace_back(label);
    }
    constexpr size_t kNamesPerLine = 8;
    std::vector<std::string> locals;
    for (size_t k = 0; k < placed.size(); k += kNamesPerLine) {
        std::string line = "  Local ";
        for (size_t n = k; n < std::min(placed.size(), k + kNamesPerLine); ++n) line += (n > k ? "," : "") + placed[n];
        locals.push_back(line);
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(bodyStart), locals.begin(), locals.end());
    for (size_t& line : c.out.ProgramAssemblerLines)
        if (line >= bodyStart) line += locals.size();
    // A run of skips recorded by its place in the lines moves down with them.
    if (auto& skip = c.out.LastSkip; skip.chainStart >= bodyStart) skip.chainStart += locals.size();
}

// The body, from the cursor after the head: statements after a colon on the head's line start it,
// and it goes on over the lines below unless a closing word ended it there (ENDM, or the closing
// word of a block around the definition). A closing word that closes nothing there is reported, and
// the body goes on. True when a closing word of a block around the definition crossed the body.
bool CompileBody(Compiler& c) {
    auto& cur = c.cur;
    if (AtStatementSeparator(c) == ':') {
        ++cur.LinePos;
        cur.StatementWord.clear();
        CompileLineStatements(c, "");
        if (cur.StatementWord == "ENDM") return false;
        if (IsBlockClosingWord(cur.StatementWord)) {
            if (EndedByOuterClosingWord(c)) return true;
            ReportMisplacedClosingWord(c, cur.StatementWord);
            cur.StatementWord.clear();
        }
    }
    ++cur.CurrentLineIndex;
    // The one re-entry of the line loop besides the block statements': a macro's body is lines of the program.
    CompileLines(c, "");
    return EndedByOuterClosingWord(c);
}

// The words by which a body hands a value back: the RETURN_ moves, and the names of the call's
// Variable lines, which its own assembler text or typed moves may write (BYTE_BYTE X, RETURN_VAR).
constexpr std::string_view kReturnWords[] = {"RETURN_WREG",  "RETURN_BIT", "RETURN_BYTE", "RETURN_WORD",  "RETURN_DWORD",
                                             "RETURN_FLOAT", "RETURN_VAR", "RETURN_TYPE", "RETURN_BITNUM"};

// True when the line (upper case) names one of kReturnWords outside quoted text and its comment.
bool NamesReturnWord(std::string_view line) {
    bool quoted = false;
    for (size_t at = 0; at < line.size();) {
        const char ch = line[at];
        if (ch == '"') quoted = !quoted;
        if (!quoted && (ch == '\'' || ch == ';')) return false;
        if (quoted || !IsWordChar(ch)) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && IsWordChar(line[end])) ++end;
        const std::string_view word = line.substr(at, end - at);
        if (std::find(std::begin(kReturnWords), std::end(kReturnWords), word) != std::end(kReturnWords)) return true;
        at = end;
    }
    return false;
}

// Whether the lines of a body, from its head's to its last, hand a value back. Read from the
// program's text, so that a RETURN_ move the core refuses, or an assembler line that writes
// RETURN_VAR, counts too.
bool BodyGivesValue(Compiler& c, uint32_t headLine, uint32_t lastLine) {
    const Cursor kept = c.cur;
    // The lines are read again where they stand, with their warnings: they must not come twice.
    const Messages keptMessages = c.msg;
    bool gives = false;
    for (c.cur.CurrentLineIndex = headLine; !gives && c.cur.CurrentLineIndex <= lastLine; ++c.cur.CurrentLineIndex)
        gives = ReadSourceLine(c) && NamesReturnWord(std::string_view(c.cur.LineText).substr(0, c.cur.LineLength));
    c.cur = kept;
    c.msg = keptMessages;
    return gives;
}

// The macro whose body is being compiled, with its parameters, the labels drawn for the body and
// its exit label, for the time of its compilation. Definitions do not nest, so none is open after
// it, nor after an error that abandons the pass in the middle of a body.
class DefiningScope {
public:
    DefiningScope(Compiler& c, const std::string& name, std::vector<std::string> parameters) : c_(c) {
        auto& m = c.macros;
        m.Defining = name;
        m.DefiningParameters = std::move(parameters);
        // The body's own statements run one statement loop deeper than the definition's line.
        m.BodyLoopDepth = c.cur.StatementLoopDepth + 1;
    }
    ~DefiningScope() {
        auto& m = c_.macros;
        m.Defining.clear();
        m.DefiningParameters.clear();
        m.DrawnLabels.clear();
        m.ExitLabel.clear();
        m.BodyLoopDepth = 0;
    }
    DefiningScope(const DefiningScope&) = delete;
    DefiningScope& operator=(const DefiningScope&) = delete;

private:
    Compiler& c_;
};

} // namespace

std::string MacroBodyExitLabel(Compiler& c) {
    if (c.macros.ExitLabel.empty()) c.macros.ExitLabel = NewLabel(c, kMacroExitLabel);
    return c.macros.ExitLabel;
}

void NoteMacroGivesValue(Compiler& c) {
    if (MacroEntry* entry = FindMacroEntry(c, c.macros.Defining)) entry->givesValue = true;
}

std::string MacroPaddingParameter(uint32_t position) { return "PRM@" + std::to_string(position); }

void CompileMacroDefinition(Compiler& c, std::string name, const SourcePlace& opened, const std::string& exitLabel) {
    auto& cur = c.cur;
    const uint32_t headLine = cur.CurrentLineIndex;
    EmitSourceLineMarker(c);
    ReadWord(c); // MACRO
    cur.ItemCount = 0;
    c.set.RemarksEnabled = false; // no source-line markers inside a macro body

    std::string parameters;
    std::vector<std::string> names;
    uint32_t count = 0;
    for (;;) {
        ReadWord(c);
        // A character the name cannot hold stays in it, so that the name is refused for it.
        std::string parameter = cur.TokenBuffer;
        TakeGluedNameCharacters(c, parameter);
        if (!parameter.empty()) ++count, names.push_back(parameter);
        parameters += parameter + ",";
        const char next = PeekNonBlank(c);
        if (next == '\\') {
            ++cur.LinePos;
            ReadReturnType(c, name);
            break;
        }
        CheckItemEnd(c);
        if (next != ',' || cur.LinePos >= cur.LineLength) break;
    }
    const uint32_t limit = ParameterLimit(c);
    if (CheckStatementEnd(c)) return SkipRefusedMacroBody(c, opened);
    // Without an ENDM the body would take in every line to the end of the program, whose calls of
    // the macro would all be calls from inside its own body: the one mistake is the head's, and the
    // lines below are not compiled as a body.
    if (!MacroBodyClosed(c)) return SkipRefusedMacroBody(c, opened);
    if (count > limit) {
        ReportError(c, 1, "Macro parameter limit of " + std::to_string(limit) + " exceeded");
        return SkipRefusedMacroBody(c, opened);
    }
    if (RefusedDefinition(c, name, names)) return SkipRefusedMacroBody(c, opened);
    const uint32_t headEnd = cur.LinePos;

    // Every macro takes the limit's number of parameters, so that every call passes as many.
    parameters.pop_back();
    if (count == 0) {
        parameters = MacroPaddingParameter(1);
        count = 1;
    }
    for (uint32_t k = count + 1; k <= limit; ++k) parameters += "," + MacroPaddingParameter(k);
    EmitAsmLine(c, name + "\tMacro " + parameters);
    EmitAsmLine(c, ArgumentKindLine(0, kArgumentKindsOnFirstLine));
    EmitAsmLine(c, ArgumentKindLine(kArgumentKindsOnFirstLine, std::size(kArgumentKindNames)));
    const size_t bodyStart = c.out.asmlist.size();

    const int bankHere = c.out.CurrentRamBank;
    // The body runs where the macro is called, in whatever bank that code left selected.
    MarkRamBankUnknown(c);
    bool crossed = false;
    {
        const DefiningScope defining(c, name, std::move(names));
        const size_t outerStretch = StartMacroStretch(c, name);
        {
            const OpenBlockScope open(c, "MACRO", opened);
            cur.LinePos = headEnd;
            crossed = CompileBody(c);
        }
        // Where an EXITM inside a block of the body jumps to.
        if (!c.macros.ExitLabel.empty()) PostLabel(c, c.macros.ExitLabel);
        EndMacroStretch(c, outerStretch);
        LocaliseBodyLabels(c, bodyStart);
    }
    // The body is an assembler macro: no instruction of it runs here, so the code after the
    // definition still has the bank the code before it left.
    c.out.CurrentRamBank = bankHere;
    if (MacroEntry* entry = FindMacroEntry(c, name); entry && !entry->givesValue)
        entry->givesValue = BodyGivesValue(c, headLine, cur.CurrentLineIndex);
    if (cur.LinePos > cur.LineLength) cur.LinePos = cur.LineLength;
    // A closing word of a block around the definition ended the body: it is left to that block.
    if (crossed) return;
    if (cur.StatementWord != "ENDM") {
        ReportBlockLeftOpen(c, opened, "MACRO without ENDM");
        cur.StatementWord.clear();
        return;
    }
    EmitAsmLine(c, "\tEndm");
    cur.StatementWord.clear();
    // What follows ENDM on its line is the next statement of the block around the definition,
    // after a colon, or a comment; any other text is reported.
    if (StatementEndsAtColon(c)) {
        ++cur.LinePos;
        CompileLineStatements(c, exitLabel);
    }
}

void CompileMacroCall(Compiler& c, MacroCallForm form, std::string name, const MacroDestination& destination) {
    EmitSourceLineMarker(c);
    // The body's RETURN_ forms find the destination only in the Variable lines: without them the
    // value would land where an earlier invocation's lines pointed.
    if (form == MacroCallForm::Value && !c.set.DisplayParams)
        return ReportError(c, 1, "Macro " + name + " cannot return a value while MACRO_PARAMS is OFF");
    if (RefusedAsSelfCall(c, c.macros.Defining, name) || RefusedBeforeDefinition(c, name)) return;
    if (form == MacroCallForm::Value && RefusedAsValueWithoutReturn(c, name)) return;
    if (RefusedSecondExpansion(c, name)) return;
    MarkMacroUsed(c, name);
    NoteMacroExpansion(c, name);
    const std::string returnEntry = ReturnEntry(form, name, destination);

    StepOverBracket(c);
    const char first = PeekNonBlank(c);
    const std::string next = PeekDottedWord(c);
    // A comma first is a list whose first argument is missing: the list reports it.
    const bool hasArguments =
        first == '-' || first == '~' || first == ',' || first == '(' || (!next.empty() && !KeywordLookup(next).IsKeyword());
    // The body's RETURN_ forms store by RETURN_TYPE, which only a call used as a value sets, and a
    // body may write RETURN_VAR itself (BYTE_BYTE X, RETURN_VAR): a statement call would find them
    // undefined, or write where an earlier value call pointed. Its value goes to a work variable of
    // the call's own instead, as wide as any value a move writes, and is dropped there.
    const uint32_t depth = c.decl.TempVarDepth;
    if (const MacroEntry* entry = FindMacroEntry(c, name); entry && entry->givesValue && form == MacroCallForm::Statement) {
        const uint8_t widest = c.device.core == Core::Bits12 ? TypeWord : TypeDword;
        EmitAsmLine(c, " Variable RETURN_TYPE=0,RETURN_VAR=" + PushTempVariable(c, widest) + ",RETURN_BITNUM=0");
    }
    if (hasArguments)
        EmitCallWithArguments(c, name, returnEntry);
    else
        EmitCallWithoutArguments(c, name, returnEntry);
    c.decl.TempVarDepth = depth;

    // The body may leave any bank selected (its EXITM lines and the Variable lines of other calls
    // decide at assembly time what runs of it), so the code after the call selects its bank afresh.
    MarkRamBankUnknown(c);
}

void CompileMacroParamsSwitch(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
    ReadWord(c);
    const std::string& word = c.cur.TokenBuffer;
    if (word.empty()) return ReportErrorCode(c, 15);
    if (word == "ON" || word == "TRUE" || word == "1") c.set.DisplayParams = true;
    if (word == "OFF" || word == "FALSE" || word == "0") c.set.DisplayParams = false;
}

void CompileLocal(Compiler& c) {
    // The assembler knows Local only inside a macro's expansion.
    if (c.macros.Defining.empty()) return ReportError(c, 1, "#LOCAL is only allowed inside a MACRO");
    const std::string names = ReadStatementText(c);
    if (names.empty()) return ReportErrorCode(c, 15);
    for (size_t at = 0; at < names.size();) {
        const size_t comma = std::min(names.find(',', at), names.size());
        const std::string name = UpperAscii(names.substr(at, comma - at));
        const size_t first = name.find_first_not_of(" \t");
        if (first != std::string::npos) {
            const std::string local = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
            if (RefusedLocalName(c, local)) return;
            c.labels.MacroLocalNames.emplace(local, c.macros.Defining);
        }
        at = comma + 1;
    }
    EmitAsmLine(c, "\tLocal " + InProgramSpelling(c, names));
}
