// A program name spelled like a name the device owns (a register, or a name its assembler include
// defines: a bit such as DONE or TX, a fuse, one of the include's macros) is refused at the line that declares it, with a
// message that names the clash, whatever kind of declaration it is; the assembler never sees it as
// a second definition. The same declarations with a name of the program's own compile.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "Parallel.h"
#include "TestSupport.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"

using namespace kxtest;

namespace device_name_clash_test {

// One kind of declaration: `@` stands for the name; the declaration is the program's second line.
struct DeclarationKind {
    const char* what;
    const char* text;
    bool notTwelveBit; // DWORD, FLOAT and EDATA: not on the 12-bit core
};

const DeclarationKind kKinds[] = {
    {"BYTE", "DIM @ AS BYTE\n@ = 1\n", false},
    {"WORD", "DIM @ AS WORD\n@ = 1\n", false},
    {"DWORD", "DIM @ AS DWORD\n@ = 1\n", true},
    {"FLOAT", "DIM @ AS FLOAT\n", true},
    {"BIT", "DIM @ AS BIT\n@ = 1\n", false},
    {"BYTE array", "DIM @[4] AS BYTE\n@[1] = 1\n", false},
    {"WORD array", "DIM @[2] AS WORD\n@[1] = 1\n", false},
    {"VAR", "@ VAR BYTE\n@ = 1\n", false},
    {"VAR alias", "@ VAR PORTB\n@ = 1\n", false},
    {"CON", "@ CON 5\nPORTB = @\n", false},
    {"SYMBOL constant", "SYMBOL @ = 5\nPORTB = @\n", false},
    {"SYMBOL alias", "SYMBOL @ = PORTB.1\n@ = 1\n", false},
    {"label", "@:\nGOTO @\n", false},
    {"macro", "@ MACRO\nENDM\n", false},
    {"EDATA name", "@ EDATA 1, 2\n", true},
};

struct DeviceName {
    const char* device;
    const char* name;
    bool isRegister; // a register row of the device
};

const DeviceName kNames[] = {
    {"12F509", "GP0", false},  {"12F509", "GPWUF", false}, {"16F57", "RA0", false},    {"16F57", "PA0", false},
    {"16F877A", "RD", false},  {"16F877A", "TX9", false},  {"16F877A", "GO", false},   {"16F877A", "C", false},
    {"16F877A", "PR2", true},  {"16F628A", "RCIF", false}, {"16F628A", "CREN", false}, {"18F452", "DONE", false},
    {"18F452", "TX", false},   {"18F452", "SS", false},    {"18F452", "GO", false},    {"18F452", "C", false},
    {"18F2550", "CK", false},  {"18F4620", "PROD", true},  {"16F877A", "PORTB", true}, {"16F877A", "HS_OSC", false},
    {"12F509", "GPIO", true},
};

bool IsTwelveBit(const std::string& device) { return device == "12F509" || device == "16F57"; }

std::string Program(const std::string& device, const DeclarationKind& kind, const std::string& name) {
    std::string text = std::string("DEVICE ") + device + "\n" + kind.text + "END\n";
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, name);
    return text;
}

// A one-letter name is written with a prefix in the .ASM, except a label's.
bool KeepsItsName(const DeclarationKind& kind, const std::string& name) {
    return name.size() > 1 || std::string(kind.what) == "label" || std::string(kind.what) == "macro";
}

struct Case {
    std::string device;
    std::string name;
    const DeclarationKind* kind;
    bool isRegister;
};

TEST(DeviceNameClash, EveryKindOfDeclarationIsRefusedAtItsLine) {
    std::vector<Case> cases;
    for (const DeviceName& n : kNames)
        for (const DeclarationKind& kind : kKinds)
            if (!(kind.notTwelveBit && IsTwelveBit(n.device)) && KeepsItsName(kind, n.name))
                cases.push_back({n.device, n.name, &kind, n.isRegister});
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const Case& t = cases[k];
        TempDir dir;
        const auto out = CompileText(dir, Program(t.device, *t.kind, t.name));
        const std::string clash = "'" + t.name + "' is a name the assembler include of the " + t.device +
                                  " already defines. Choose another name";
        const std::string text = out.ResultText();
        // A register is named as the device's like every other name it owns, not as a duplicate
        // of its row.
        const bool refused = !out.succeeded && !out.result.empty() && out.result[0] == "ERROR" &&
                             text.find("Error at Line [2]") != std::string::npos && text.find(clash) != std::string::npos;
        if (refused) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += t.device + " " + t.kind->what + " " + t.name + ":\n" + text + "\n";
    });
    EXPECT_EQ(failures, "");
}

// The same declarations with a name the include does not define compile on every core, and so does
// a one-letter variable the include defines (the .ASM writes it with a prefix), and a name shaped
// like the compiler's line labels that none of them takes (those have six digits: F1_000016).
TEST(DeviceNameClash, NamesOfTheProgramsOwnCompile) {
    std::vector<std::pair<std::string, const DeclarationKind*>> cases;
    for (const char* device : {"12F509", "16F57", "16F877A", "16F628A", "18F452"})
        for (const DeclarationKind& kind : kKinds)
            if (!(kind.notTwelveBit && IsTwelveBit(device))) cases.emplace_back(device, &kind);
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const auto& [device, kind] = cases[k];
        TempDir dir;
        for (const std::string name : {"MYNAME", "C", "F10_1", "F1_00016"}) {
            if (name == "C" && KeepsItsName(*kind, name)) continue;
            const auto out = CompileText(dir, Program(device, *kind, name));
            if (out.succeeded) continue;
            std::lock_guard<std::mutex> guard(lock);
            failures += device + " " + kind->what + " " + name + ":\n" + out.ResultText() + "\n";
        }
    });
    EXPECT_EQ(failures, "");
}

// The words the device file lists under a heading, one a line.
std::vector<std::string> SectionOfDeviceFile(const std::string& device, const std::string& heading) {
    const auto lines = ReadLines(BuildDir() + "INC/P" + device + ".INF");
    std::vector<std::string> words;
    auto line = std::find(lines.begin(), lines.end(), heading);
    if (line != lines.end())
        for (++line; line != lines.end() && !line->starts_with("** "); ++line) words.push_back(*line);
    return words;
}

// Each form of declaration once per name: `@` stands for the name, the declaration is the form's
// first line.
struct WordForm {
    const char* text;
    bool namesFirst;   // the name opens the line: a word the compiler reads as a statement is no name there
    bool notTwelveBit; // EDATA: not on the 12-bit core
    bool isDefine;     // written as a #Define, which only the lines after it read
};

// A word the compiler reads as a statement of its own when it opens a line: a keyword, an
// in-line mnemonic (NOP, MOVWF), a DECLARE option.
bool IsStatementWord(const std::string& word) {
    if (KeywordLookup(word).IsKeyword()) return true;
    const auto rows = StatementTable();
    return std::any_of(rows.begin(), rows.end(), [&](const StatementRow& row) { return row.word == word; });
}

const WordForm kWordForms[] = {
    {"DIM @ AS BYTE\n", false, false, false},      {"DIM @ AS WORD\n", false, false, false}, {"@ VAR BYTE\n", true, false, false},
    {"@ VAR PORTB\n", true, false, true},          {"@ CON 5\n", true, false, true},          {"SYMBOL @ = 5\n", false, false, true},
    {"SYMBOL @ = PORTB.1\n", false, false, true},  {"@:\n", true, false, false},              {"@ MACRO\nENDM\n", true, false, false},
    {"@ EDATA 1\n", true, true, true},
};

// The program of a batch: the form once per name, then END.
std::string BatchProgram(const std::string& device, const std::string& form, const std::vector<std::string>& names) {
    std::string program = "DEVICE " + device + "\n";
    for (const std::string& name : names) {
        std::string lines = form;
        for (size_t at; (at = lines.find('@')) != std::string::npos;) lines.replace(at, 1, name);
        program += lines;
    }
    return program + "END\n";
}

// Names the program may not take because the assembler reads them as its own: its directives and
// the core's instructions (found in gpasm itself when the device files are made), the equates and
// #defines of the library file, the compiler's source-line labels. Each is refused at its line as a
// protected word, in every form of declaration, never left to the assembler. Twenty errors a program:
// the compilation stops reporting after 21.
TEST(DeviceNameClash, TheAssemblersOwnWordsAreRefusedAtTheirLine) {
    struct Batch {
        std::string device;
        const WordForm* form;
        std::vector<std::string> names;
        bool refused; // false: a #Define of a directive the code after it never holds compiles
    };
    const std::vector<std::string> generated = {"F1_000016", "F2_SOF", "F12_EOF", "_MAXRAM", "_RAM_END", "_CORE", "CONFIG_REQ",
                                                "WATCHDOG_REQ", "_SYSTEM_VARIABLE_COUNT", "_USELFSR", "BANK1_END", "RAM_BANKS"};
    std::vector<Batch> batches;
    for (const std::string device : {"12F509", "16F877A", "18F452"}) {
        const std::vector<std::string> words = SectionOfDeviceFile(device, "** ASSEMBLER WORDS **");
        const std::vector<std::string> instructions = SectionOfDeviceFile(device, "** ASSEMBLER INSTRUCTIONS **");
        ASSERT_GT(words.size(), 50u) << device;
        ASSERT_GT(instructions.size(), 30u) << device;
        for (const char* expected : {"LIST", "SPACE", "TITLE", "FILL", "RADIX", "GLOBAL", "EXTERN", "PROCESSOR", "VARIABLE", "MESSG", "ENDC",
                                     "ENDW", "IFDEF", "UDATA_SHR", "CODE_PACK", "NOP", "MOVWF"})
            EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << device << " " << expected;
        for (const char* expected : {"NOP", "MOVWF", "MOVLW", "GOTO", "CALL"})
            EXPECT_NE(std::find(instructions.begin(), instructions.end(), expected), instructions.end()) << device << " " << expected;
        for (const WordForm& form : kWordForms) {
            if (form.notTwelveBit && IsTwelveBit(device)) continue;
            std::vector<std::string> refused, accepted;
            for (const std::string& word : form.isDefine ? instructions : words) refused.push_back(word);
            refused.insert(refused.end(), generated.begin(), generated.end());
            if (form.isDefine)
                for (const std::string& word : words)
                    if (std::find(instructions.begin(), instructions.end(), word) == instructions.end()) accepted.push_back(word);
            // "DIM MACRO" opens a macro named DIM; a line that opens with a statement word
            // (NOP, GOTO, a DECLARE option) is that statement, refused or compiled as one. A
            // variable or constant of one letter (B, the 12- and 14-bit jump) is written with a
            // prefix, _B: only a label or a macro keeps the letter as it stands.
            const bool prefixed = std::string_view(form.text).find(':') == std::string_view::npos &&
                                  std::string_view(form.text).find("MACRO") == std::string_view::npos;
            const auto notAName = [&](const std::string& word) {
                return (form.namesFirst && IsStatementWord(word)) || (!form.namesFirst && word == "MACRO") || (prefixed && word.size() == 1);
            };
            std::erase_if(refused, notAName);
            // A keyword of the compiler's own (LOW, HIGH) may be refused as one.
            std::erase_if(accepted, [&](const std::string& word) { return notAName(word) || KeywordLookup(word).IsKeyword(); });
            // A refused macro's ENDM is an error of its own: half as many names a program.
            const size_t perProgram = std::string_view(form.text).ends_with("ENDM\n") ? 10 : 20;
            for (size_t k = 0; k < refused.size(); k += perProgram)
                batches.push_back({device, &form,
                                   std::vector<std::string>(refused.begin() + k, refused.begin() + std::min(refused.size(), k + perProgram)), true});
            if (!accepted.empty()) batches.push_back({device, &form, accepted, false});
        }
    }
    std::mutex lock;
    std::string failures;
    RunInParallel(batches.size(), [&](size_t k) {
        const Batch& b = batches[k];
        const std::string form = b.form->text;
        const size_t formLines = static_cast<size_t>(std::count(form.begin(), form.end(), '\n'));
        TempDir dir;
        const auto out = CompileText(dir, BatchProgram(b.device, form, b.names));
        const std::string text = out.ResultText();
        std::string missed;
        for (size_t n = 0; b.refused && n < b.names.size(); ++n) {
            const std::string at = "Error at Line [" + std::to_string(n * formLines + 2) + "]";
            const size_t line = text.find(at);
            const size_t end = line == std::string::npos ? line : text.find('\n', line);
            const std::string message = line == std::string::npos ? "" : text.substr(line, end - line);
            // A word the device's include defines as well is named as the device's.
            const bool named = message.find("PROTECTED") != std::string::npos || message.find("already defines") != std::string::npos;
            if (message.find("'" + b.names[n] + "'") == std::string::npos || !named) missed += " " + b.names[n];
        }
        if (out.exitStatus != (b.refused ? 1 : 0) || !missed.empty()) {
            std::lock_guard<std::mutex> guard(lock);
            failures += b.device + " " + form + (b.refused ? " refused:" : " compiles:") + missed + "\n" + text + "\n";
        }
    });
    EXPECT_EQ(failures, "");
}

// The upper bytes of a multi-byte variable are named by suffixes: a name declared before, spelt
// like one of them, is refused at the line that needs it, not written twice for the assembler.
TEST(DeviceNameClash, AVariablesByteNamesAreItsOwn) {
    struct PartCase {
        const char* declarations;
        const char* message;
    };
    const PartCase cases[] = {
        {"DIM CNTH AS BYTE\nDIM CNT AS WORD\n", "'CNTH' is already declared, and CNT needs that name for one of its bytes"},
        {"DIM CNTHH AS BYTE\nDIM CNT AS DWORD\n", "'CNTHH' is already declared, and CNT needs that name for one of its bytes"},
        {"DIM CNTHHH AS WORD\nDIM CNT AS FLOAT\n", "'CNTHHH' is already declared, and CNT needs that name for one of its bytes"},
        {"CNTH CON 4\nDIM CNT AS WORD\n", "'CNTH' is already declared, and CNT needs that name for one of its bytes"},
        {"DIM CNT AS WORD\nDIM CNTH AS BYTE\n", "Duplicate Variable 'CNTH'"},
    };
    for (const PartCase& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 18F452\n") + k.declarations + "END\n");
        EXPECT_EQ(out.exitStatus, 1) << k.declarations;
        EXPECT_NE(out.ResultText().find("Error at Line [3]"), std::string::npos) << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << out.ResultText();
    }
}

} // namespace device_name_clash_test
