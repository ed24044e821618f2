// The macros of the library file and the device's include that the program's assembler text (an @
// line, a line of an ASM block) may invoke by name: the 12-bit core's gosub, the typed moves, the
// paging macros. A macro whose text calls a routine that only a statement asks for (gosub's push
// onto the software return stack, the FLOAT moves' conversions) brings the routine with it, and a
// macro handed what it cannot take is refused at the program's line in the assembler's words:
// never the assembler's errors on lines of the library or device file (exit 2).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace library_macros_in_assembler_test {

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

std::string Refused(int line, const std::string& reason) { return At(line, "The assembler refused this line's assembler text: " + reason); }

struct Case {
    std::string what;
    std::vector<std::string> devices;
    std::string body; // after DEVICE and the DIM line (lines 1 and 2)
    std::string error; // the one message, empty where the program compiles
};

const std::vector<std::string> kCore12 = {"16F505", "12F509", "16F57"};
const std::vector<std::string> kAllCores = {"16F505", "16F57", "16F877A", "18F452"};

const std::string kSub = "END\nSUB1: BB = 1\nRETURN\n";

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"gosub in an ASM block, the program's only GOSUB", kCore12, "ASM\n  gosub SUB1\nENDASM\n" + kSub, ""},
        {"gosub in an @ line", kCore12, "@ gosub SUB1\n" + kSub, ""},
        {"gosub after a label of the assembler text", kCore12, "ASM\nHERE gosub SUB1\nENDASM\n" + kSub, ""},
        {"gosub in an @ line beside a GOSUB statement", kCore12, "@ gosub SUB1\nGOSUB SUB1\n" + kSub, ""},
        {"gosubs nested from assembler text", kCore12, "@ gosub SUB2\n" + kSub + "SUB2:\n@ gosub SUB1\nRETURN\n", ""},
        {"RETURN with no GOSUB anywhere", kAllCores, kSub, ""},
        {"gosub of a name nothing defines", kCore12, "@ gosub QZNAME\n" + kSub, Refused(3, "Symbol not previously defined: \"QZNAME\"")},
        {"gosub on a core whose library has no such macro", {"16F877A", "18F452"}, "@ gosub SUB1\n" + kSub,
         Refused(3, "Unknown opcode: \"GOSUB\"")},
        {"a paging macro to a name nothing defines", kAllCores, "@ F@Call QZNAME\nEND\n", Refused(3, "Symbol not previously defined: \"QZNAME\"")},
        {"a typed move into a name nothing defines", kAllCores, "@ num_byte 5, QZNAME\nEND\n", Refused(3, "Symbol not previously defined: \"QZNAME\"")},
        {"a typed move from a name nothing defines, in an ASM block", kAllCores, "ASM\n  byte_byte QZNAME, BB\nENDASM\nEND\n",
         Refused(4, "Symbol not previously defined: \"QZNAME\"")},
        {"a typed move handed a text", kAllCores, "@ byte_word BB, \"AB\"\nEND\n", Refused(3, "Illegal argument: \"AB\"")},
        {"a typed move short of an operand", kAllCores, "@ byte_byte BB\nEND\n", Refused(3, "Missing argument(s)")},
    };
    // Each FLOAT move of the 16-bit core's include, alone in the program's assembler text.
    for (const std::string move : {"byte_float BB, FF", "word_float WW, FF", "dword_float DD, FF", "bit_float BB, 0, FF", "wreg_float FF",
                                   "float_wreg FF", "float_byte FF, BB", "float_word FF, WW", "float_dword FF, DD", "float_bit FF, BB, 0"})
        cases.push_back({"@ " + move, {"18F452"}, "DIM WW AS WORD, DD AS DWORD, FF AS FLOAT\n@ " + move + "\nEND\n", ""});
    return cases;
}

TEST(LibraryMacrosInAssembler, BringTheirRoutinesOrAreRefusedAtTheLine) {
    std::vector<std::pair<const Case*, std::string>> runs;
    const std::vector<Case> cases = Cases();
    for (const Case& t : cases)
        for (const std::string& device : t.devices) runs.emplace_back(&t, device);
    RunInParallel(runs.size(), [&](size_t k) {
        const auto& [t, device] = runs[k];
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + device + "\nDIM BB AS BYTE\n" + t->body);
        if (t->error.empty()) {
            EXPECT_TRUE(out.succeeded) << t->what << " on the " << device << "\n" << out.ResultText();
            return;
        }
        EXPECT_EQ(out.exitStatus, 1) << t->what << " on the " << device;
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", t->error})) << t->what << " on the " << device;
    });
}

} // namespace library_macros_in_assembler_test
