// Writing library text: template expansion, counting program memory, requests, and reading what a
// support include assembles to.
#include "library/Library_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "Compiler.h"
#include "files/File_names.h"
#include "symbols/Operands.h"

namespace libtext {

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The parts of one assembler line: an optional label in column 1, the mnemonic or directive, and
// the operands, all without the comment.
struct LineParts {
    std::string_view label;
    std::string_view word;
    std::string_view operands;
};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

LineParts SplitLine(std::string_view line) {
    line = line.substr(0, line.find(';'));
    LineParts parts;
    size_t pos = 0;
    if (!line.empty() && !IsBlank(line[0])) {
        while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != ':') ++pos;
        parts.label = line.substr(0, pos);
        if (pos < line.size() && line[pos] == ':') ++pos;
    }
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    parts.word = line.substr(start, pos - start);
    parts.operands = TrimBlanks(line.substr(pos));
    return parts;
}

struct SizeEntry {
    std::string_view mnemonic;
    uint32_t size;
};

// The 14-bit instruction set and the assembler's pseudo-instructions, with the words each takes.
constexpr SizeEntry kWordSizes14[] = {
    {"addwf", 1},  {"andwf", 1},  {"clrf", 1},   {"clrw", 1},   {"comf", 1},   {"decf", 1},   {"decfsz", 1},
    {"incf", 1},   {"incfsz", 1}, {"iorwf", 1},  {"movf", 1},   {"movwf", 1},  {"nop", 1},    {"rlf", 1},
    {"rrf", 1},    {"subwf", 1},  {"swapf", 1},  {"xorwf", 1},  {"bcf", 1},    {"bsf", 1},    {"btfsc", 1},
    {"btfss", 1},  {"addlw", 1},  {"andlw", 1},  {"call", 1},   {"clrwdt", 1}, {"goto", 1},   {"iorlw", 1},
    {"movlw", 1},  {"retfie", 1}, {"retlw", 1},  {"return", 1}, {"sleep", 1},  {"sublw", 1},  {"xorlw", 1},
    {"option", 1}, {"tris", 1},   {"movfw", 1},  {"tstf", 1},   {"skpc", 1},   {"skpnc", 1},  {"skpz", 1},
    {"skpnz", 1},  {"skpdc", 1},  {"skpndc", 1}, {"setc", 1},   {"clrc", 1},   {"setz", 1},   {"clrz", 1},
    {"setdc", 1},  {"clrdc", 1},  {"b", 1},      {"negf", 2},   {"addcf", 2},  {"subcf", 2},  {"adddcf", 2},
    {"subdcf", 2}, {"bc", 2},     {"bnc", 2},    {"bz", 2},     {"bnz", 2},    {"bdc", 2},    {"bndc", 2},
};

// The PIC18 instruction set with the bytes each takes: two, or four for the two-word instructions
// (call, goto, lfsr, movff); the assembler's one-instruction pseudo-instructions; and the 14-bit forms
// that the device include defines as one-instruction macros.
constexpr SizeEntry kByteSizes16[] = {
    {"addwf", 2},   {"addwfc", 2},  {"andwf", 2},   {"clrf", 2},    {"comf", 2},    {"cpfseq", 2},  {"cpfsgt", 2},
    {"cpfslt", 2},  {"decf", 2},    {"decfsz", 2},  {"dcfsnz", 2},  {"incf", 2},    {"incfsz", 2},  {"infsnz", 2},
    {"iorwf", 2},   {"movf", 2},    {"movff", 4},   {"movwf", 2},   {"mulwf", 2},   {"negf", 2},    {"rlcf", 2},
    {"rlncf", 2},   {"rrcf", 2},    {"rrncf", 2},   {"setf", 2},    {"subfwb", 2},  {"subwf", 2},   {"subwfb", 2},
    {"swapf", 2},   {"tstfsz", 2},  {"xorwf", 2},   {"bcf", 2},     {"bsf", 2},     {"btfsc", 2},   {"btfss", 2},
    {"btg", 2},     {"bc", 2},      {"bn", 2},      {"bnc", 2},     {"bnn", 2},     {"bnov", 2},    {"bnz", 2},
    {"bov", 2},     {"bra", 2},     {"bz", 2},      {"call", 4},    {"clrwdt", 2},  {"daw", 2},     {"goto", 4},
    {"nop", 2},     {"pop", 2},     {"push", 2},    {"rcall", 2},   {"reset", 2},   {"retfie", 2},  {"retlw", 2},
    {"return", 2},  {"sleep", 2},   {"addlw", 2},   {"andlw", 2},   {"iorlw", 2},   {"lfsr", 4},    {"movlb", 2},
    {"movlw", 2},   {"mullw", 2},   {"sublw", 2},   {"xorlw", 2},   {"tblrd", 2},   {"tblrd*", 2},  {"tblrd*+", 2},
    {"tblrd*-", 2}, {"tblrd+*", 2}, {"tblwt", 2},   {"tblwt*", 2},  {"tblwt*+", 2}, {"tblwt*-", 2}, {"tblwt+*", 2},
    {"skpc", 2},    {"skpnc", 2},   {"skpz", 2},    {"skpnz", 2},   {"skpdc", 2},   {"skpndc", 2},  {"setc", 2},
    {"clrc", 2},    {"setz", 2},    {"clrz", 2},    {"setdc", 2},   {"clrdc", 2},   {"clrw", 2},    {"movfw", 2},
    {"rlf", 2},     {"rrf", 2},
};

// The 12-bit library's TRIS macros (Library_12/Assembler_macros.cpp), which routine text uses like
// instructions: the words each expansion takes for a port the device has.
constexpr SizeEntry kTrisMacroWords12[] = {{"tris_num_bit", 3}, {"tris_num_byte", 3}, {"tris_byte_wreg", 1}, {"tris_wreg_byte", 2}};

// Instructions whose operand is a destination label.
constexpr std::string_view kTransfers[] = {"call", "goto", "rcall", "bra", "bc", "bnc", "bz", "bnz", "bn", "bnn", "bov", "bnov"};

std::span<const SizeEntry> SizesOf(Core core) {
    if (core == Core::Bits18) return kByteSizes16;
    return kWordSizes14;
}

std::vector<std::string_view> SplitTemplate(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string HoleText(LibraryText& f, std::string_view name, std::initializer_list<Hole> holes) {
    for (const auto& hole : holes)
        if (hole.name == name) return hole.text;
    if (name == "fill") return f.c.set.WatchdogEnabled ? "clrwdt" : "nop";
    return AddressText(f, name);
}

std::string Expand(LibraryText& f, std::string_view line, std::initializer_list<Hole> holes) {
    std::string out;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t open = line.find('{', pos);
        const size_t close = open == std::string_view::npos ? open : line.find('}', open);
        if (close == std::string_view::npos) {
            out.append(line.substr(pos));
            break;
        }
        out.append(line.substr(pos, open - pos));
        out += HoleText(f, line.substr(open + 1, close - open - 1), holes);
        pos = close + 1;
    }
    return out;
}

void WriteTemplate(LibraryText& f, std::string_view text, std::initializer_list<Hole> holes, bool counted) {
    for (const std::string_view line : SplitTemplate(text)) {
        std::string expanded = Expand(f, line, holes);
        if (counted) f.CodeSize += InstructionSize(f.core, expanded);
        f.lines.push_back(std::move(expanded));
    }
}

// Conditions of IF directives as the support includes write them: numbers and _CORE compared with
// ==, !=, <, >, <=, >=, joined by && and ||, with brackets.
class ConditionReader {
public:
    ConditionReader(std::string_view text, Core core) : text_(text), core_(IncludeCoreNumber(core)) {}

    std::optional<int64_t> Read() {
        const auto value = Or();
        SkipBlanks();
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == '\r')) ++pos_;
    }
    bool Take(std::string_view symbol) {
        SkipBlanks();
        if (text_.substr(pos_, symbol.size()) != symbol) return false;
        pos_ += symbol.size();
        return true;
    }
    std::optional<int64_t> Or() {
        auto value = And();
        while (value && Take("||")) {
            const auto right = And();
            if (!right) return std::nullopt;
            value = (*value != 0 || *right != 0) ? 1 : 0;
        }
        return value;
    }
    std::optional<int64_t> And() {
        auto value = Compare();
        while (value && Take("&&")) {
            const auto right = Compare();
            if (!right) return std::nullopt;
            value = (*value != 0 && *right != 0) ? 1 : 0;
        }
        return value;
    }
    std::optional<int64_t> Compare() {
        const auto left = Primary();
        if (!left) return std::nullopt;
        constexpr std::string_view kOperators[] = {"==", "!=", "<=", ">=", "<", ">"};
        for (const std::string_view op : kOperators) {
            if (!Take(op)) continue;
            const auto right = Primary();
            if (!right) return std::nullopt;
            const int64_t l = *left, r = *right;
            if (op == "==") return l == r;
            if (op == "!=") return l != r;
            if (op == "<=") return l <= r;
            if (op == ">=") return l >= r;
            if (op == "<") return l < r;
            return l > r;
        }
        return left;
    }
    std::optional<int64_t> Primary() {
        if (Take("(")) {
            const auto value = Or();
            if (!value || !Take(")")) return std::nullopt;
            return value;
        }
        if (Take("!")) {
            const auto value = Primary();
            if (!value) return std::nullopt;
            return *value == 0;
        }
        SkipBlanks();
        const size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        const std::string word = LowerAscii(text_.substr(start, pos_ - start));
        if (word == "_core") return core_;
        if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return std::nullopt;
        const bool hex = word.size() > 2 && word[1] == 'x' && word[0] == '0';
        int64_t value = 0;
        for (const char ch : hex ? std::string_view(word).substr(2) : std::string_view(word)) {
            const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : hex && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0 || value > (int64_t{1} << 40)) return std::nullopt;
            value = value * (hex ? 16 : 10) + digit;
        }
        return value;
    }

    std::string_view text_;
    int core_;
    size_t pos_ = 0;
};

// The access bank of a PIC18: the general-purpose RAM up to AccessBankEnd and, above the same offset,
// the registers of the last 256 bytes of data memory (from 0xF80, or 0xF60 where the split is 0x60).
bool InAccessBank(const Device& d, uint32_t address) { return address <= d.AccessBankEnd || (address >= 0xF00 + d.AccessBankEnd + 1 && address <= 0xFFF); }

// The name that a line equates ("NAME = 1", "NAME set 1", "NAME equ 1"), in lower case; empty for
// any other line.
std::string EquatedName(std::string_view line) {
    const LineParts parts = SplitLine(line);
    const std::string word = LowerAscii(parts.word);
    if (parts.label.empty() || (word != "=" && word != "set" && word != "equ")) return {};
    return LowerAscii(parts.label);
}

std::pair<std::string, bool>* FindKnown(std::vector<std::pair<std::string, bool>>& known, const std::string& name) {
    for (auto& entry : known)
        if (entry.first == name) return &entry;
    return nullptr;
}

// One open IF: whether its current branch assembles.
struct OpenCondition {
    bool outerActive;
    bool condition;
    bool inElse = false;
    bool Active() const { return outerActive && (inElse ? !condition : condition); }
};

} // namespace

int IncludeCoreNumber(Core core) { return core == Core::Bits18 ? 16 : static_cast<int>(core); }

uint32_t InstructionSize(Core core, std::string_view line) {
    const std::string word = LowerAscii(SplitLine(line).word);
    if (core == Core::Bits12)
        for (const auto& entry : kTrisMacroWords12)
            if (entry.mnemonic == word) return entry.size;
    for (const auto& entry : SizesOf(core))
        if (entry.mnemonic == word) return entry.size;
    return 0;
}

void WriteCode(LibraryText& f, std::string_view text, std::initializer_list<Hole> holes) { WriteTemplate(f, text, holes, true); }

void WriteText(LibraryText& f, std::string_view text, std::initializer_list<Hole> holes) { WriteTemplate(f, text, holes, false); }

namespace {

// Restoring division by a divisor of one byte, which arrives in W: each step moves the dividend's
// top bit into the remainder PP2 and the quotient bit in behind the dividend, 8 steps for the byte
// PP0 (d@vd8), 16 for the word PP0:PP0H (d@vdb). A remainder that takes a ninth bit (a divisor above
// 128) sets the quotient bit, and the subtraction's low 8 bits are the new remainder. Entered in
// bank 0 and touching only the work bytes there, the routines return at once, on the 14- and 16-bit
// cores with the quotient's low byte in W. A divisor of 0 gives a quotient of all ones and the
// dividend's low byte as the remainder.
void WriteDivideByByte(LibraryText& f, bool word) {
    const bool bits16 = f.core == Core::Bits18;
    const std::string loop = word ? "dvb@lp" : "dv8@lp";
    std::string text = word ? "d@vdb" : "d@vd8";
    text += " movwf {PP1}\n\tclrf {PP2}\n\tmovlw ";
    text += word ? "16" : "8";
    text += "\n\tmovwf {PP3}\n" + loop + " {rotate} ";
    text += word ? "{PP0H}" : "{PP0}";
    text += ",w\n\t{rotate} {PP2},f\n\t{rotate} {PP0},f\n";
    if (word) text += "\t{rotate} {PP0H},f\n";
    text += "\tmovfw {PP1}\n\tsubwf {PP2},f\n\tskpnc\n\tbsf {PP0},0\n\tbtfss {PP0},0\n\taddwf {PP2},f\n\tdecfsz {PP3},f\n";
    text += "\t{branch} " + loop + "\n";
    text += f.core == Core::Bits12 ? "\tretlw 0" : "\tmovfw {PP0}\n\treturn";
    WriteCode(f, text, {{"rotate", bits16 ? "rlcf" : "rlf"}, {"branch", bits16 ? "bra" : "goto"}});
}

} // namespace

void WriteByteDivideText(LibraryText& f) { WriteDivideByByte(f, false); }

void WriteWordByByteDivideText(LibraryText& f) { WriteDivideByByte(f, true); }

std::string Guarded(std::string_view text, bool guarded) {
    constexpr std::string_view kGuard = "\n\t{guard}";
    std::string out;
    size_t pos = 0;
    for (size_t at = text.find(kGuard); at != std::string_view::npos; at = text.find(kGuard, pos)) {
        out.append(text.substr(pos, at - pos));
        if (guarded) out += "\n\tskpc\n\treturn";
        pos = at + kGuard.size();
    }
    out.append(text.substr(pos));
    return out;
}

void WriteLine(LibraryText& f, std::string line) { f.lines.push_back(std::move(line)); }

void Request(LibraryText& f, RequestFlag flag) {
    bool& wanted = f.c.need.*flag;
    if (wanted) return;
    wanted = true;
    // A block that is already behind cannot be written any more: the order has a fault.
    for (size_t k = 0; k < f.blocksPassed && k < f.order.size(); ++k) {
        if (f.order[k].gate != flag) continue;
        const std::string caller = f.writing ? "the library routine " + std::string(f.writing->label) : std::string("the start-up code");
        InternalError(f, caller + " calls " + std::string(f.order[k].label) + ", which stands before it");
    }
}

bool IsDeclared(Compiler& c, std::string_view name) {
    std::string lookup(name);
    return LookupVariable(c, 0, lookup).has_value();
}

std::string AddressText(LibraryText& f, std::string_view name) {
    if (IsDeclared(f.c, name)) {
        const uint32_t address = GetVariableAddress(f.c, name);
        if (f.core == Core::Bits18 && !InAccessBank(f.c.device, address))
            InternalError(f, "the library routines address " + std::string(name) + " at " + std::to_string(address) + ", which the access bank does not reach");
        return std::to_string(address);
    }
    if (std::find(f.undeclaredNames.begin(), f.undeclaredNames.end(), name) == f.undeclaredNames.end()) f.undeclaredNames.emplace_back(name);
    return std::string(name);
}

std::string IncludeLine(const Compiler& c, std::string_view fileName) {
    const auto found = FindFileNoCase(c.paths.IncFolder, fileName);
    return "\t#include \"" + (found ? *found : c.paths.IncFolder + std::string(fileName)) + "\"";
}

void InternalError(LibraryText& f, std::string text) {
    if (std::find(f.internalErrors.begin(), f.internalErrors.end(), text) == f.internalErrors.end()) f.internalErrors.push_back(std::move(text));
}

IncludeFacts ReadIncludeFacts(Core core, const std::vector<std::string>& lines, std::span<const IncludeSymbol> symbols) {
    IncludeFacts facts;
    std::vector<OpenCondition> open;
    std::vector<std::string> labels, targets;
    // Names whose definition the caller decides, and names the text equates itself: an IFDEF on one of
    // these can be followed; what a text equates counts as defined from its first assembled equate on.
    std::vector<std::pair<std::string, bool>> known;
    for (const IncludeSymbol& symbol : symbols) known.emplace_back(LowerAscii(symbol.name), symbol.defined);
    for (const std::string& line : lines)
        if (const std::string name = EquatedName(line); !name.empty() && !FindKnown(known, name)) known.emplace_back(name, false);
    const auto active = [&open] { return open.empty() || open.back().Active(); };
    for (const std::string& line : lines) {
        // Conditional directives are recognised wherever they stand, column 1 included.
        const std::string_view code = TrimBlanks(std::string_view(line).substr(0, line.find(';')));
        const size_t blank = code.find_first_of(" \t");
        const std::string word = LowerAscii(code.substr(0, blank));
        const std::string_view argument = blank == std::string_view::npos ? std::string_view() : TrimBlanks(code.substr(blank));
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            std::optional<int64_t> condition;
            if (word == "if") condition = ConditionReader(argument, core).Read();
            else if (LowerAscii(argument) == "_core") condition = word == "ifdef";
            else if (const auto* symbol = FindKnown(known, LowerAscii(argument))) condition = symbol->second == (word == "ifdef");
            if (!condition) {
                facts.error = "cannot tell whether \"" + std::string(TrimBlanks(line)) + "\" assembles";
                return facts;
            }
            open.push_back({active(), *condition != 0});
            continue;
        }
        if (word == "else" || word == "endif") {
            if (open.empty()) {
                facts.error = "\"" + std::string(TrimBlanks(line)) + "\" has no IF";
                return facts;
            }
            if (word == "else") open.back().inElse = true;
            else open.pop_back();
            continue;
        }
        if (!active()) continue;
        if (const std::string name = EquatedName(line); !name.empty()) FindKnown(known, name)->second = true;
        const LineParts parts = SplitLine(line);
        if (!parts.label.empty()) labels.push_back(LowerAscii(parts.label));
        const uint32_t size = InstructionSize(core, line);
        facts.size += size;
        const std::string mnemonic = LowerAscii(parts.word);
        const bool transfer = std::find(std::begin(kTransfers), std::end(kTransfers), mnemonic) != std::end(kTransfers);
        if (size > 0 && transfer && !parts.operands.empty() && parts.operands[0] != '$') targets.push_back(LowerAscii(parts.operands));
    }
    if (!open.empty()) facts.error = "an IF has no ENDIF";
    for (const auto& target : targets)
        if (std::find(labels.begin(), labels.end(), target) == labels.end() &&
            std::find(facts.outsideTargets.begin(), facts.outsideTargets.end(), target) == facts.outsideTargets.end())
            facts.outsideTargets.push_back(target);
    return facts;
}

} // namespace libtext
