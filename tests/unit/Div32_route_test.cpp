// Whether a multiplication may use the 16-bit core's multiplier: not in a program that uses DIV32
// anywhere, since DIV32 divides the product the library multiply leaves in its work bytes. The
// answer must be the same in every pass, also for a multiplication that stands before the DIV32.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Compiler.h"
#include "LineFixture.h"
#include "frontend/Line_loop.h"
#include "symbols/LibraryRequests.h"

using namespace kxtest;

namespace {

TEST(Div32Route, PassOneNotesEveryLineThatNamesDiv32) {
    struct Line {
        const char* text;
        bool names;
    };
    for (const Line& l : {Line{"Q = DIV32 1000", true}, Line{"X = 1 : Q = DIV32 W + 1", true}, Line{"IF DIV32 B > 2 THEN X = 1", true},
                          Line{"#ENABLE DIV32", true}, Line{"Q=DIV32(W)", true}, Line{"MYDIV32 = 1", false},
                          Line{"DIV320 = 1", false}, Line{"PRINT \"DIV32\"", false}, Line{"X = 1 ' DIV32 later", false},
                          Line{"X = 1 ; DIV32", false}, Line{"X = DIV 32", false}}) {
        Compiler c;
        NoteDiv32Named(c, l.text);
        EXPECT_EQ(c.drv.Div32Named, l.names) << l.text;
    }
}

// A program whose multiplication comes before its DIV32: pass 1 reads every line, so pass 2
// answers as passes 3 and 4 do.
TEST(Div32Route, PassesTwoToFourAgree) {
    for (const bool div32 : {true, false}) {
        Compiler c;
        PrepareCompiler(c, 1, 18);
        std::vector<std::string> lines = {MainFileLine(0, "P = A * B"), MainFileLine(1, div32 ? "X = 1 : Q = DIV32 1000" : "X = 1"),
                                          MainFileLine(2, ""), MainFileLine(3, "")};
        SetStoredLines(c, lines);
        c.cur.LastLineIndex = 2;
        CompileLines(c, "");
        for (uint32_t pass = 2; pass <= 4; ++pass) {
            c.PassNumber = static_cast<PassKind>(pass);
            ResetLibraryRequests(c);
            EXPECT_EQ(HardwareMultiplyAllowed(c), !div32) << "pass " << pass;
            // The DIV32 compiled later in the pass sets its request; passes 3 and 4 start with it.
            if (div32) c.need.NeedDv32w = true;
        }
    }
}

TEST(Div32Route, OnlyTheSixteenBitCoreHasAMultiplier) {
    for (const int core : {12, 14}) {
        Compiler c;
        c.device.core = static_cast<Core>(core);
        EXPECT_FALSE(HardwareMultiplyAllowed(c)) << core;
    }
}

} // namespace
