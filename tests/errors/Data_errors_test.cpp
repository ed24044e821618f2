// DATA, READ and RESTORE programs that must fail, with the message each must give, and the table
// forms that must build.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nM1 MACRO\nENDM\nL: B = 1\n";

const ErrorCase kCases[] = {
    {"READ B\nDATA 1\n", "There is NO data to READ"},
    {"B = READ\nDATA 1\n", "There is NO data to READ"},
    {"RESTORE\nDATA 1\n", "There is NO data to RESTORE"},
    {"DATA 1\nB = 1\nDATA 2\n", "DATA statements must follow each other: other statements already closed the DATA table"},
    {"DATA BIT 1\n", "Cannot force a BIT length for a value"},
    {"DATA \"abc\n", "'DATA' Character String End Quote Missing"},
    {"DATA FLOAT L\n", "Cannot force a LABEL's address as a FLOAT value"},
    {"DATA 1 2\n", "Comma missing, or command terminated incorrectly"},
    {"DATA 1, , 2\n", "Variable or Value is Missing"},
    {"DATA 1\nREAD L\n", "L is an unsupported variable type/value at this position"},
    {"DATA 1\nREAD\n", "Variable or Value is Missing"},
    {"DATA 1\nREAD M1\n", "Cannot use macro call M1 at this position"},
    {"DATA 1\nB = READ L\n", "LABEL names not supported as variable with READ. Use LREAD instead"},
    {"DATA 1\nB = READ L + 1\n", "LABEL names not supported as part of expression in READ. Use LREAD instead"},
    {"DATA 1\nRESTORE M1\n", "Cannot use macro call M1 at this position"},
};

TEST(DataErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

TEST(DataErrors, TheTwelveBitCoreHasNoDataTable) {
    for (const char* source : {"DATA 1\n", "READ B\n", "RESTORE\n"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 12F509\nDIM B AS BYTE\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find("not supported with 12-bit core devices"), std::string::npos) << out.ResultText();
    }
}

// The jump over the table needs its end label also when the DATA statements end the program, and a
// label line or comment between DATA statements does not close the table.
TEST(DataErrors, TablesThatEndTheProgramOrHoldLabelsBuild) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const char* body : {"B = 1\nDATA 1, 2\nDATA 3\n", "DATA 1\n' a comment\nSECOND:\nDATA 2\nREAD B\n"}) {
            TempDir dir;
            const auto out = CompileText(dir, std::string("DEVICE ") + device + "\nDIM B AS BYTE\n" + body);
            EXPECT_TRUE(out.succeeded) << device << "\n" << body << out.ResultText();
        }
    }
}

} // namespace
