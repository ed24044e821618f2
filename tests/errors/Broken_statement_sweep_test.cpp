// Every statement of the statement table, broken in the ways a program is mistyped, on the 12-, 14-
// and 16-bit cores: its operands cut short after each of their words, an operand doubled, a word
// misspelt, an operand of the wrong kind (a string where a number goes, a label, a FLOAT, a BIT, an
// array without its index, an undeclared name, a negative or a huge constant). Each broken program
// either compiles and assembles, or is refused with messages that each name a line of the program:
// never the assembler's errors (exit 2), a crash or a hang. The statements and their samples come
// from the statement table and Statement_samples.cpp, so a new statement is swept as it is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Parallel.h"
#include "Statement_samples.h"
#include "TestSupport.h"
#include "frontend/Dispatcher.h"

using namespace kxtest;

namespace broken_statement_sweep_test {

// One part of each core: the 16F505 has PORTB and PORTC as the samples' pins need.
constexpr std::string_view kCores[] = {"16F505", "16F877A", "18F452"};

bool Core12(std::string_view device) { return device == "16F505"; }

struct Token {
    size_t at = 0;
    size_t end = 0;
    bool operand = false; // a name or a number, which a wrong kind may replace
};

// The words, numbers, strings and single signs of a statement line.
std::vector<Token> Tokens(const std::string& line) {
    std::vector<Token> tokens;
    const auto wordChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.' || ch == '$'; };
    for (size_t k = 0; k < line.size();) {
        const char ch = line[k];
        if (ch == ' ') {
            ++k;
            continue;
        }
        Token t{k, k + 1, false};
        if (ch == '"') {
            const size_t close = line.find('"', k + 1);
            t.end = close == std::string::npos ? line.size() : close + 1;
        } else if (wordChar(ch) || ch == '%' || ch == '#' || ch == '@') {
            while (t.end < line.size() && wordChar(line[t.end])) ++t.end;
            t.operand = ch != '#' && ch != '@';
        }
        tokens.push_back(t);
        k = t.end;
    }
    return tokens;
}

// A keyword of the language within the operands (THEN, TO, HIGH, MSBFIRST ...): letters only, and
// none of the head's names.
bool Keyword(const std::string& word) {
    static const std::set<std::string> kHeadNames = {"X", "Y", "W", "D", "F", "B", "A", "L", "ISR", "ISR2", "DBG", "START"};
    return word.size() > 1 && !kHeadNames.contains(word) &&
           std::all_of(word.begin(), word.end(), [](char ch) { return std::isupper(static_cast<unsigned char>(ch)) || ch == '_'; });
}

struct Mutation {
    std::string what;
    std::string line;
};

// The kinds an operand is replaced by. A FLOAT is a variable on the 14- and 16-bit cores and a
// constant on the 12-bit core, which has no FLOAT variables.
std::vector<std::string> WrongKinds(bool core12) {
    return {"-1", "70000", "\"AB\"", "L", core12 ? "2.5" : "F", "B", "A", "QZNAME"};
}

// The statement line broken every way: cut short after each word, each top-level operand doubled,
// the statement word and each keyword misspelt, and each name or number replaced by wrong kinds. A
// number gets the negative and the huge constant and one kind more, a name two kinds; which ones
// turns with the statement and the operand, so that the sweep meets every kind at every place
// without compiling each of them everywhere.
std::vector<Mutation> Mutations(const std::string& line, size_t turn, bool core12) {
    std::vector<Mutation> mutations;
    const std::vector<Token> tokens = Tokens(line);
    if (tokens.empty()) return mutations;
    for (size_t k = 0; k + 1 < tokens.size(); ++k) mutations.push_back({"cut", line.substr(0, tokens[k].end)});
    // The operands: the text after the statement word, split at the commas outside brackets.
    std::vector<std::pair<size_t, size_t>> operands;
    int depth = 0;
    bool quoted = false;
    size_t from = tokens[0].end;
    for (size_t k = from; k <= line.size(); ++k) {
        const char ch = k < line.size() ? line[k] : ',';
        if (ch == '"') quoted = !quoted;
        if (quoted && k < line.size()) continue;
        if (ch == '[' || ch == '(') ++depth;
        if (ch == ']' || ch == ')') --depth;
        if (ch == ',' && (depth == 0 || k == line.size())) {
            if (line.find_first_not_of(' ', from) < k) operands.emplace_back(from, k);
            from = k + 1;
        }
    }
    for (const auto& [start, end] : operands) {
        const std::string operand = line.substr(start, end - start);
        mutations.push_back({"doubled", line.substr(0, end) + "," + operand + line.substr(end)});
    }
    const std::string head = line.substr(tokens[0].at, tokens[0].end - tokens[0].at);
    if (head.size() > 2) mutations.push_back({"misspelt", line.substr(0, tokens[0].end - 1) + line.substr(tokens[0].end)});
    const std::vector<std::string> kinds = WrongKinds(core12);
    size_t place = turn;
    for (size_t k = 1; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (!t.operand) continue;
        const std::string word = line.substr(t.at, t.end - t.at);
        const std::string before = line.substr(0, t.at);
        const std::string after = line.substr(t.end);
        if (Keyword(word)) mutations.push_back({"misspelt", before + word.substr(0, word.size() - 1) + after});
        std::vector<std::string> chosen;
        if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '$' || word[0] == '%') {
            chosen = {kinds[0], kinds[1], kinds[2 + place % (kinds.size() - 2)]};
        } else {
            chosen = {kinds[place % kinds.size()], kinds[(place + 1) % kinds.size()]};
        }
        place += 2;
        for (const std::string& kind : chosen)
            if (kind != word) mutations.push_back({"wrong kind", before + kind + after});
    }
    return mutations;
}

struct Case {
    std::string word;
    std::string what;
    std::string device;
    std::string program;
};

int LineCount(const std::string& program) { return static_cast<int>(std::count(program.begin(), program.end(), '\n')); }

std::string Program(std::string_view device, const std::string& text) {
    return "DEVICE " + std::string(device) + "\n" + SampleHead(Core12(device)) + text + "\n";
}

// The sample's text with its marked line replaced.
std::string WithLine(const std::string& text, const std::string& line) {
    const size_t marker = text.find('|');
    const size_t start = text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const size_t lineEnd = text.find('\n', marker);
    return text.substr(0, from) + line + (lineEnd == std::string::npos ? "" : text.substr(lineEnd));
}

std::string MarkedLine(const std::string& text) {
    const size_t marker = text.find('|');
    const size_t start = text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, marker - from);
}

CompileOptions Options() {
    CompileOptions options;
    options.extraFiles = {{"PART.INC", "X = 1\n"}, {"DESC.ASM", "; descriptor\n"}};
    return options;
}

// What is wrong with an outcome: an exit other than 0 or 1, a refusal without a message, or a
// message that names no line of the program.
std::string Fault(const CompileOutcome& out, int lines) {
    if (out.exitStatus != 0 && out.exitStatus != 1) return "exit " + std::to_string(out.exitStatus);
    if (out.exitStatus == 0) return "";
    static const std::regex kAtLine(R"(^Error at Line \[(\d+)\]\tIn file \[([^\]]*)\]\t\t\*\*\* .*)");
    int errors = 0;
    for (size_t k = 1; k < out.result.size(); ++k) {
        const std::string& message = out.result[k];
        if (message.starts_with("Warning!") || message.starts_with("Reminder!")) continue;
        ++errors;
        std::smatch m;
        if (!std::regex_match(message, m, kAtLine)) return "names no line: " + message;
        const int line = std::stoi(m[1]);
        if (m[2] == "PROG.BAS" && (line < 1 || line > lines)) return "names line " + std::to_string(line) + ": " + message;
    }
    return errors == 0 ? "refused without a message" : "";
}

// The parts a statement is swept on: the three cores, less those its row refuses, and the part its
// sample is written for.
std::vector<std::string> Devices(const StatementRow& row, const StatementSample& sample) {
    std::vector<std::string> devices;
    for (const std::string_view core : kCores) {
        const bool refused = (row.refusal.when == RefuseWhen::Core12 && Core12(core)) ||
                             (row.refusal.when == RefuseWhen::Core12Or14 && core != "18F452") || row.refusal.when == RefuseWhen::NoOnboardUsb;
        if (!refused) devices.emplace_back(core);
    }
    if (std::find(devices.begin(), devices.end(), sample.device) == devices.end()) devices.push_back(sample.device);
    return devices;
}

TEST(BrokenStatementSweep, EveryStatementHasASample) {
    for (const StatementRow& row : StatementTable())
        EXPECT_NE(SampleOf(row.word, row.step).text.find('|'), std::string::npos) << "no sample for " << row.word;
}

// The broken forms of every statement: of each, one cut short, one doubled or misspelt and one of
// the wrong kind, each on one of the parts its statement is swept on. Which of its forms, and on which
// part, turns from statement to statement, so that the sweep meets every form of breakage on every
// core in a run short enough for every test run.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::set<std::string> words;
    std::set<std::string> programs;
    size_t turn = 0;
    for (const StatementRow& row : StatementTable()) {
        const StatementSample sample = SampleOf(row.word, row.step);
        if (sample.text.find('|') == std::string::npos || !words.insert(std::string(row.word)).second) continue;
        if (row.refusal.when == RefuseWhen::Always) continue;
        const std::vector<std::string> devices = Devices(row, sample);
        ++turn;
        const std::string line = MarkedLine(sample.text);
        for (size_t k = 0; k < 3; ++k) {
            const std::string& device = devices[(turn + k) % devices.size()];
            std::vector<Mutation> chosen;
            for (const Mutation& m : Mutations(line, turn, Core12(device)))
                if ((k == 0 && m.what == "cut") || (k == 1 && (m.what == "doubled" || m.what == "misspelt")) || (k == 2 && m.what == "wrong kind"))
                    chosen.push_back(m);
            if (chosen.empty()) continue;
            const Mutation& m = chosen[(turn / 3) % chosen.size()];
            std::string program = Program(device, WithLine(sample.text, m.line));
            if (programs.insert(program).second) cases.push_back({std::string(row.word), m.what + " '" + m.line + "'", device, std::move(program)});
        }
    }
    return cases;
}

// Each case compiled, and what is wrong with its outcome, one case after another.
std::string Failures(const std::vector<Case>& cases) {
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const Case& c = cases[k];
        TempDir dir;
        const CompileOutcome out = CompileText(dir, c.program, Options());
        const std::string fault = Fault(out, LineCount(c.program));
        if (fault.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += c.word + " " + c.what + " on the " + c.device + ": " + fault + "\n" + out.ResultText() + "\n";
    });
    return failures;
}

// Lines of the program's assembler text that invoke a macro of the library file or the device's
// include, whose lines the assembler would otherwise blame: the 12-bit core's gosub, the typed
// moves, the FLOAT moves of the 16-bit core and the paging macros. Each is broken every way on
// each part that has the macro.
struct AssemblerMacroLine {
    std::vector<std::string_view> devices;
    std::string text; // the sample, its marked line the one that is broken
};

const std::vector<AssemblerMacroLine>& AssemblerMacroLines() {
    static const std::vector<AssemblerMacroLine> lines = {
        {{"16F505"}, "@ gosub L|"},
        {{"16F505"}, "ASM\n  gosub L|\nENDASM"},
        {{"16F505", "16F877A", "18F452"}, "@ num_byte 5, X|"},
        {{"16F505", "16F877A", "18F452"}, "ASM\n  byte_word X, W|\nENDASM"},
        {{"16F505", "16F877A", "18F452"}, "@ bit_byte X, 3, Y|"},
        {{"16F505", "16F877A", "18F452"}, "@ F@Call L|"},
        {{"18F452"}, "@ word_float W, F|"},
        {{"18F452"}, "@ float_dword F, D|"},
    };
    return lines;
}

// Every cut (an operand missing) on every part, and one doubled or misspelt and one of the wrong
// kind, which turn from part to part.
std::vector<Case> AssemblerMacroCases() {
    std::vector<Case> cases;
    size_t turn = 0;
    for (const AssemblerMacroLine& sample : AssemblerMacroLines()) {
        const std::string line = MarkedLine(sample.text);
        for (const std::string_view device : sample.devices) {
            const auto add = [&](const Mutation& m) {
                cases.push_back({line, m.what + " '" + m.line + "'", std::string(device), Program(device, WithLine(sample.text, m.line))});
            };
            std::vector<Mutation> doubled, wrong;
            for (const Mutation& m : Mutations(line, ++turn, Core12(device))) {
                if (m.what == "cut") add(m);
                else (m.what == "wrong kind" ? wrong : doubled).push_back(m);
            }
            for (const std::vector<Mutation>* kind : {&doubled, &wrong})
                if (!kind->empty()) add((*kind)[turn % kind->size()]);
        }
    }
    return cases;
}

TEST(BrokenStatementSweep, EveryBrokenLibraryMacroOfAssemblerTextIsCompiledOrRefusedAtALine) {
    EXPECT_EQ(Failures(AssemblerMacroCases()), "");
}

TEST(BrokenStatementSweep, EveryBrokenStatementIsCompiledOrRefusedAtALine) {
    EXPECT_EQ(Failures(Cases()), "");
}

} // namespace broken_statement_sweep_test
