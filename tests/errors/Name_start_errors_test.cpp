// A name the program declares must start with a letter or "_": the assembler reads a word that starts
// with a digit as a number. Every way of declaring a name refuses such a word at its line, on every
// core family, instead of writing an equate the assembler cannot read (a label has its own refusal).
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace name_start_errors_test {

TEST(NameStart, EveryDeclarationRefusesANameStartingWithADigit) {
    const char* declarations[] = {"DIM 1Q AS BYTE",  "DIM A2 AS BYTE, 1Q AS WORD", "DIM 1Q[4] AS BYTE", "DIM 1Q AS 5",
                                  "1Q VAR BYTE",     "1Q CON 5",                   "SYMBOL 1Q = 5",     "SYMBOL 1Q = A1",
                                  "1Q EDATA 5"};
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const char* declaration : declarations) {
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM A1 AS BYTE\n" + declaration + "\nEND\n");
            const std::string where = std::string(device) + ": " + declaration;
            ASSERT_EQ(out.result.size(), 2u) << where << (out.result.empty() ? "" : ": " + out.result[0]);
            EXPECT_EQ(out.result[0], "ERROR") << where;
            EXPECT_EQ(out.result[1],
                      "Error at Line [3]\tIn file [PROG.BAS]\t\t*** '1Q' cannot be a name. A name starts with a letter or '_'! ***")
                << where;
        }
    }
}

} // namespace name_start_errors_test
