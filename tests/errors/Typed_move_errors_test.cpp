// The typed-move statements hand their operands to assembler macros; whatever the macro could not
// take is refused at the program's line, never on a line of the device include: one operand too few
// or too many (counted against the macro's own parameters), a name the program never declared, a
// constant where a variable is wanted, a constant the destination cannot hold or a FLOAT one where
// the move takes an integer, a BIT variable with a bit number of its own, a RETURN_ form outside a
// macro. Every word is tried on each core family; where the core lacks the word the
// statement's own refusal stands, so every case must end in an error, never an assembler error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "files/File_names.h"
#include "statements/Typed_move_macros.h"

using namespace kxtest;

namespace typed_move_errors_test {

// The parameters of each macro ("byte_word\tmacro bytein,wordout") by the macro's name.
std::map<std::string, std::vector<std::string>> MacroParameters() {
    std::ifstream in(BuildDir() + "INC/P18F452.tvm");
    std::map<std::string, std::vector<std::string>> found;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find("\tmacro");
        if (tab == std::string::npos || tab == 0) continue;
        std::vector<std::string>& parameters = found[UpperAscii(line.substr(0, tab))];
        std::stringstream list(line.substr(std::min(line.size(), tab + 7)));
        for (std::string p; std::getline(list, p, ',');)
            if (const size_t at = p.find_first_not_of(" \t"); at != std::string::npos) parameters.push_back(p.substr(at));
    }
    return found;
}

// A fitting operand for a macro parameter, by the parameter's name.
std::string OperandFor(const std::string& parameter) {
    if (parameter == "numin") return "1";
    if (parameter.starts_with("bit")) return "2";
    if (parameter.starts_with("word")) return "WV";
    if (parameter.starts_with("dword")) return "DV";
    if (parameter.starts_with("float")) return "FV";
    return "BV";
}

struct Core {
    const char* device;
    const char* dims;
};

constexpr Core kCores[] = {
    {"12F509", "DIM BV AS BYTE, WV AS WORD, FL AS BIT"},
    {"16F877A", "DIM BV AS BYTE, WV AS WORD, DV AS DWORD, FV AS FLOAT, FL AS BIT"},
    {"18F452", "DIM BV AS BYTE, WV AS WORD, DV AS DWORD, FV AS FLOAT, FL AS BIT"},
};

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

struct Refusal {
    std::string statement;
    std::string message; // the refusal on a core that has the word
};

// Each is compiled as line 3 of a program; on the 16-bit core, which has every word, with exactly its
// message, elsewhere with its message or the core's refusal of the word.
std::vector<Refusal> Refusals() {
    std::vector<Refusal> list;
    for (const auto& [word, parameters] : MacroParameters()) {
        const std::string w(word);
        if (std::find(TypedMoveMacroWords().begin(), TypedMoveMacroWords().end(), w) == TypedMoveMacroWords().end()) continue;
        if (w.starts_with("RETURN_")) {
            list.push_back({w + (parameters.empty() ? "" : " BV"), w + " is only allowed inside a MACRO"});
            continue;
        }
        std::vector<std::string> operands;
        for (const std::string& p : parameters) operands.push_back(OperandFor(p));
        const auto joined = [](const std::vector<std::string>& list, size_t n) {
            std::string text;
            for (size_t i = 0; i < n; ++i) text += (i ? ", " : " ") + list[i];
            return text;
        };
        const size_t n = operands.size();
        list.push_back({w + joined(operands, n - 1), "Variable or Value is Missing"});
        list.push_back({w + joined(operands, n) + (n ? ", BV" : " BV"),
                        w + " takes " + std::to_string(n) + " operand" + (n == 1 ? "" : "s")});
        if (operands[0] != "1") {
            std::vector<std::string> undeclared = operands;
            undeclared[0] = "NOSUCH";
            list.push_back({w + joined(undeclared, n), "Variable ' NOSUCH ' not defined"});
        }
    }
    list.push_back({"NUM_BYTE 300, BV", "Value 300 does not fit the destination of NUM_BYTE"});
    list.push_back({"NUM_WREG 256", "Value 256 does not fit the destination of NUM_WREG"});
    list.push_back({"NUM_WORD 65536, WV", "Value 65536 does not fit the destination of NUM_WORD"});
    list.push_back({"NUM_BIT 2, BV, 0", "Value 2 does not fit the destination of NUM_BIT"});
    list.push_back({"BYTE_BIT BV, BV, 8", "Value 8 does not fit the destination of BYTE_BIT"});
    list.push_back({"NUM_BYTE BV, BV", "'BV' must be a constant value for NUM_BYTE"});
    list.push_back({"BYTE_WORD 5, WV", "5 is an unsupported variable type/value at this position"});
    // A FLOAT constant where the move takes an integer: the assembler's arithmetic has none.
    list.push_back({"NUM_BYTE 2.5, BV", "'2.5' is a FLOAT constant: NUM_BYTE takes an integer there"});
    list.push_back({"NUM_WORD 1 + 2.5, WV", "'2.5' is a FLOAT constant: NUM_WORD takes an integer there"});
    list.push_back({"NUM_WREG $1 + NOSUCH", "Variable ' NOSUCH ' not defined"});
    list.push_back({"NUM_BYTE \"AB\", BV", "String \"AB\" where a number is needed: only a single character in quotes is a number (\"A\" is 65)"});
    // A BIT variable names its byte and bit: it takes the place of both, and nothing more.
    list.push_back({"NUM_BIT 1, FL, 0", "'FL' is a BIT variable, which names its own byte and bit: no bit number follows it in NUM_BIT"});
    list.push_back({"BYTE_BYTE FL, BV", "FL is an unsupported variable type/value at this position"});
    return list;
}

TEST(TypedMoveErrors, EveryWordRefusesWhatItsMacroCouldNotTake) {
    const std::vector<Refusal> refusals = Refusals();
    ASSERT_GT(refusals.size(), 120u);
    for (const Core& core : kCores) {
        for (const Refusal& r : refusals) {
            TempDir dir;
            const std::string program = "DEVICE " + std::string(core.device) + "\n" + core.dims + "\n" + r.statement + "\nEND\n";
            const auto out = CompileText(dir, program);
            const std::string where = std::string(core.device) + ": " + r.statement;
            ASSERT_EQ(out.result.size(), 2u) << where;
            EXPECT_EQ(out.result[0], "ERROR") << where;
            if (std::string_view(core.device) == "18F452")
                EXPECT_EQ(out.result[1], At(3, r.message)) << where;
            else
                EXPECT_TRUE(out.result[1].starts_with(At(3, "").substr(0, 40))) << where << ": " << out.result[1];
        }
    }
}

// What fits is still taken: a negative constant stands for its two's complement, the largest value
// of each width in every notation, a register of the device and its bits, a BIT variable.
TEST(TypedMoveErrors, FittingOperandsAreTaken) {
    for (const char* statement : {"NUM_BYTE 255, BV", "NUM_BYTE -1, BV", "NUM_WORD 65535, WV", "NUM_BIT 1, BV, 7",
                                  "BYTE_BYTE PORTB, BV", "NUM_WREG XTAL", "BIT_BIT BV, 0, PORTB, 7", "NUM_BYTE $FF, BV",
                                  "NUM_WORD %1111111111111111, WV", "NUM_BYTE \"A\", BV", "NUM_BIT 1, FL", "NUM_BIT $1, BV.7",
                                  "BIT_BIT FL, PORTB.7", "NUM_BIT 1, STATUS, C"}) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE 16F877A\nDIM BV AS BYTE, WV AS WORD, FL AS BIT\n" + std::string(statement) + "\nEND\n");
        EXPECT_TRUE(out.succeeded) << statement << ": " << (out.result.size() > 1 ? out.result[1] : "");
    }
}

} // namespace typed_move_errors_test
