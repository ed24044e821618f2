// Messages speak of the program's own names and numbers, never of the names the compiler makes for
// itself (element rows "_T#5", work bytes, the "_" of a one-letter name): an index beyond an array
// names the array, the index and its size, and a count beyond 32 bits is read as the number it is.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

struct MessageCase {
    const char* what;
    std::string body; // after the DEVICE line (line 1)
    std::vector<std::string> errors;
};

std::vector<MessageCase> Cases() {
    const std::string outOfRange = "Index 5 out of range for array T of 4 elements";
    return {
        {"a constant index read", "DIM T[4] AS BYTE\nDIM X AS BYTE\nX = T[5]\n", {At(4, outOfRange)}},
        {"a constant index written", "DIM T[4] AS BYTE\nT[5] = 1\n", {At(3, outOfRange)}},
        {"a WORD array's index read", "DIM T[4] AS WORD\nDIM W AS WORD\nW = T[5]\n", {At(4, outOfRange)}},
        {"a WORD array's index written", "DIM T[4] AS WORD\nT[5] = 1000\n", {At(3, outOfRange)}},
        {"the index just past the end", "DIM T[4] AS BYTE\nT[4] = 1\n", {At(3, "Index 4 out of range for array T of 4 elements")}},
        {"a long name", "DIM TABLE[3] AS BYTE\nTABLE[7] = 1\n", {At(3, "Index 7 out of range for array TABLE of 3 elements")}},
        {"an index of 32 bits", "DIM B[3] AS BYTE\nB[4294967295] = 1\n",
         {At(3, "Index 4294967295 out of range for array B of 3 elements")}},
        {"an element copied from beyond", "DIM T[4] AS BYTE\nDIM U[4] AS BYTE\nU[1] = T[9]\n",
         {At(4, "Index 9 out of range for array T of 4 elements")}},
        {"a DIM count of 32 bits", "DIM A[4294967295] AS BYTE\n",
         {At(2, "Too many elements in BYTE array 'A' declaration. Maximum value is 256")}},
        {"a DIM count written in hexadecimal", "DIM A[$FFFFFFFF] AS WORD\n",
         {At(2, "Too many elements in WORD array 'A' declaration. Maximum value is 128")}},
        {"a VAR count of 32 bits", "A VAR BYTE[4294967295]\n",
         {At(2, "Too many elements in BYTE array 'A' declaration. Maximum value is 256")}},
        {"a DIM count of 0", "DIM A[0] AS BYTE\n", {At(2, "Too few elements in ARRAY 'A' Declaration. Minimum value is 1")}},
    };
}

TEST(InternalNames, MessagesNameWhatTheProgramWrote) {
    // An element row, a one-letter name's mangled form, or a work byte.
    const std::regex internal(R"(#-?[0-9]|'\s*_[A-Z]\b|\bPP[0-9])");
    for (const char* device : {"16F57", "16F877A", "18F452"}) {
        for (const MessageCase& k : Cases()) {
            TempDir dir;
            CompileOptions options;
            options.assemble = false;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\n" + k.body, options);
            std::vector<std::string> expected = {"ERROR"};
            expected.insert(expected.end(), k.errors.begin(), k.errors.end());
            EXPECT_EQ(out.result, expected) << k.what << " on the " << device;
            for (const std::string& line : out.result) EXPECT_FALSE(std::regex_search(line, internal)) << line;
        }
    }
}

// The last element of each array is still reached by a constant index.
TEST(InternalNames, TheLastElementIsInRange) {
    for (const char* device : {"16F57", "16F877A", "18F452"}) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(device) +
                                              "\nDIM T[4] AS BYTE\nDIM U[4] AS WORD\nDIM X AS BYTE\nT[3] = 1\nX = T[3]\nU[3] = 500\nX = U[3]\nEND\n");
        EXPECT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
    }
}

// A name the compiler keeps for its own work bytes, declared once by the program, is said to be
// reserved at the declaring line, not called a second declaration of the program's.
TEST(InternalNames, AWorkVariableNameIsReservedAtTheDeclaringLine) {
    const char* const declarations[] = {"DIM PP0 AS BYTE", "DIM GEN AS WORD", "DIM PP1 AS BYTE", "PP0 VAR BYTE"};
    for (const char* device : {"16F57", "16F877A", "18F452"}) {
        for (const char* declaration : declarations) {
            const std::string name = std::string(declaration).substr(declaration[0] == 'D' ? 4 : 0, 3);
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n" + declaration + "\nX = 1\nEND\n");
            const std::string reserved =
                "'" + name + "' is the name of one of the compiler's own work variables (reserved): choose another name";
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(3, reserved)})) << declaration << " on the " << device;
        }
    }
}

} // namespace
