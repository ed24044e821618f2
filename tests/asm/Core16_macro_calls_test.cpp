// On the 16-bit core the device include defines macros for the 14-bit forms the generators write
// (movfw, rlf, rrf) and for its calls and jumps (F@Call, F@Jump, Go@to, chk@slf), each of them one
// instruction. gpasm spends longer on each macro call the more calls came before it, so a program
// of a few thousand lines would assemble in a time that grows with its square: the compiler writes
// the instruction itself. Each row reaches one of those macros from BASIC; its .ASM must call none
// of the include's one-instruction macros, and the same .ASM with the instructions written back as
// the macro calls must assemble to the same HEX.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace core16_macro_calls {

struct MacroRow {
    const char* macro;       // the device include's macro the generators once wrote
    const char* statements;  // BASIC that reaches it
    const char* instruction; // the line's start as written now
};

// The variables every row may name: a byte, a word and a word array.
constexpr const char* kDeclarations = "DIM A AS BYTE\nDIM B AS BYTE\nDIM K AS BYTE\nDIM W1 AS WORD\nDIM ARR[4] AS WORD\n";

const MacroRow kRows[] = {
    {"movfw", "B = A + B", "\tMovf _A,W"},
    // A word array's element: the index doubled by a rotate through carry.
    {"rlf", "W1 = W1 + ARR[K]", "\tRlcf _K,W"},
    {"rrf", "W1 = W1 >> 2", "\tRrcf W1H,F"},
    // The calls and jumps go to a target past the reach of Rcall and Bra (ORG $1000), which the
    // compiler writes instead where the target lies within it.
    {"F@Call", "GOSUB SUB1\nSTOP\nORG $1000\nSUB1:\nRETURN", "\tCall SUB1"},
    {"F@Jump", "AGAIN:\nB = B + 1\nGOTO FAR\nORG $1000\nFAR:\nGOTO AGAIN", "\tGoto AGAIN"},
    // A loop on a pin whose end lies far: the bit-test jump.
    {"Go@to", "WHILE PORTB.0 = 1\nORG $1000\nWEND", "\tGoto bc@ll"},
    // With the watchdog on, each conditional jump clears it.
    {"chk@slf", "DECLARE WATCHDOG ON\nWHILE PORTB.0 = 1 : WEND", "\tClrwdt"},
};

// The include's macros whose body is one instruction: name -> that instruction's mnemonic.
std::map<std::string, std::string> OneInstructionMacros(const std::string& tvm) {
    std::map<std::string, std::string> macros;
    const std::vector<std::string> lines = ReadLines(tvm);
    const std::regex head(R"(^(\S+)\s+macro\b.*)");
    for (size_t k = 0; k < lines.size(); ++k) {
        std::smatch m;
        if (!std::regex_match(lines[k], m, head)) continue;
        std::vector<std::string> body;
        size_t end = k + 1;
        while (end < lines.size() && lines[end].find("endm") == std::string::npos) body.push_back(lines[end++]);
        const std::string first = body.empty() ? "" : body[0].substr(0, body[0].find_first_of(" \t", 1));
        if (body.size() == 1) macros[m[1]] = first.substr(first.find_first_not_of(" \t"));
    }
    return macros;
}

// The first word of an instruction line (after its tab), or "".
std::string LineWord(const std::string& line) {
    if (line.empty() || line[0] != '\t') return "";
    return line.substr(1, line.find_first_of(" \t", 1) - 1);
}

// The .ASM with every instruction the rows' macros stand for written back as a macro call.
std::string AsMacroCalls(const std::vector<std::string>& asmText) {
    const std::pair<std::regex, const char*> back[] = {
        {std::regex(R"(^\tMovf ([^,;]+),W$)"), "\tmovfw $1"}, {std::regex(R"(^\tRlcf )"), "\trlf "},
        {std::regex(R"(^\tRrcf )"), "\trrf "},                {std::regex(R"(^\tCall )"), "\tF@Call "},
        {std::regex(R"(^\tGoto )"), "\tF@Jump "},             {std::regex(R"(^\tClrwdt$)"), "\tchk@slf 0"},
    };
    std::string text;
    for (std::string line : asmText) {
        for (const auto& [pattern, macro] : back) line = std::regex_replace(line, pattern, macro);
        text += line + "\n";
    }
    return text;
}

class Core16MacroCalls : public ::testing::TestWithParam<const char*> {};

TEST_P(Core16MacroCalls, TheInstructionIsWrittenAndAssemblesAsTheMacro) {
    const std::string device = GetParam();
    const std::map<std::string, std::string> macros = OneInstructionMacros(BuildDir() + "/INC/P" + device + ".tvm");
    for (const MacroRow& row : kRows) {
        ASSERT_TRUE(macros.contains(row.macro)) << row.macro << " is no longer a one-instruction macro of the " << device << " include";
        TempDir dir;
        const CompileOutcome out = CompileText(dir, "DEVICE " + device + "\n" + kDeclarations + row.statements + "\n");
        ASSERT_TRUE(out.succeeded) << row.macro << "\n" << out.ResultText();
        EXPECT_FALSE(out.assemblerIgnoredCase);
        bool written = false;
        for (const std::string& line : out.asmText) {
            EXPECT_FALSE(macros.contains(LineWord(line))) << row.macro << " on the " << device << ": " << line;
            written = written || line.starts_with(row.instruction);
        }
        EXPECT_TRUE(written) << row.macro << " on the " << device << ": no line starts " << row.instruction;

        dir.Write("MACROS.ASM", AsMacroCalls(out.asmText));
        const ProcessOutcome assembled = RunProcess({"gpasm", "-k", "-w", "2", "-e", "OFF", "MACROS.ASM"}, dir.path(), 60);
        ASSERT_EQ(assembled.exitStatus, 0) << row.macro << "\n" << assembled.out << assembled.err << dir.Read("MACROS.ASM");
        EXPECT_EQ(dir.Read("MACROS.hex"), dir.Read("PROG.HEX")) << row.macro << " on the " << device;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Core16MacroCalls, ::testing::Values("18F452", "18F8722", "18F2550"),
                         [](const auto& info) { return std::string("P") + info.param; });

} // namespace core16_macro_calls
