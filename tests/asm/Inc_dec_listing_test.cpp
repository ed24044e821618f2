// INC and DEC of an array element read and write the same element: an index expression is
// compiled once, just as for a plain load of that element.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Instruction lines after the program's last statement marker that name the register as an operand.
int ReadsOfRegister(const CompileOutcome& out, const std::string& reg) {
    int count = 0;
    for (const std::string& line : out.asmText) {
        if (line.empty() || line[0] != '\t') continue;
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string operands = line.substr(blank + 1);
        for (char& ch : operands)
            if (ch == ',') ch = ' ';
        if ((" " + operands + " ").find(" " + reg + " ") != std::string::npos) ++count;
    }
    return count;
}

std::string Program(const std::string& device, const std::string& array, const std::string& statement) {
    return "DEVICE " + device + "\nDIM IX AS BYTE\nDIM R AS WORD\nDIM " + array + "\nIX = 1\n" + statement + "\n";
}

TEST(IncDecListing, AnIndexExpressionIsCompiledOnce) {
    struct Case {
        const char* device;
        const char* array;
    };
    for (const Case k : {Case{"16F877A", "ARR[8] AS BYTE"}, Case{"16F877A", "ARR[8] AS WORD"}, Case{"18F452", "ARR[8] AS BYTE"},
                         Case{"12F509", "ARR[5] AS BYTE"}}) {
        TempDir loadDir;
        const auto load = CompileText(loadDir, Program(k.device, k.array, "R = ARR[IX + 3]"));
        ASSERT_TRUE(load.succeeded) << load.ResultText();
        const int loadReads = ReadsOfRegister(load, "IX");
        ASSERT_GE(loadReads, 2) << k.device << " " << k.array; // IX = 1, and the index
        for (const char* word : {"INC", "DEC"}) {
            TempDir dir;
            const auto out = CompileText(dir, Program(k.device, k.array, std::string(word) + " ARR[IX + 3]"));
            ASSERT_TRUE(out.succeeded) << out.ResultText();
            EXPECT_EQ(ReadsOfRegister(out, "IX"), loadReads) << word << " " << k.device << " " << k.array;
        }
    }
}

} // namespace
