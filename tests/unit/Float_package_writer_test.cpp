// The float package in the 14-bit library: the request equates, the package's size read from the
// include with those requests, and its place (in page 0, or at the top of program memory when page 0
// has no room for it). What the routines compute is shown by running them (tests/sim).
#include <gtest/gtest.h>

#include "Library14Fixture.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_text.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

TEST(FloatPackageSize, IfdefFollowsTheRequestsAndTheSymbolsTheIncludeEquates) {
    const std::vector<std::string> include = {
        "\tIFDEF ONE_REQ", "PART@A = 1", "\tENDIF", "\tIFDEF TWO_REQ", "PART@A = 1", "PART@B set 1", "\tENDIF",
        "\tIFDEF PART@A",  "\tnop",      "\tnop",   "\tENDIF",         "\tIFNDEF PART@B", "\tnop",   "\tENDIF",
        "\tIFDEF ONE_REQ", "one\tnop",   "\tELSE",  "\tnop",           "\tnop",        "\tnop",    "\tENDIF",
    };
    const auto size = [&](bool one, bool two) {
        const std::vector<libtext::IncludeSymbol> symbols = {{"ONE_REQ", one}, {"two_req", two}};
        const auto facts = libtext::ReadIncludeFacts(Core::Bits14, include, symbols);
        EXPECT_EQ(facts.error, "");
        return facts.size;
    };
    EXPECT_EQ(size(false, false), 1u + 3u);
    EXPECT_EQ(size(true, false), 2u + 1u + 1u);
    EXPECT_EQ(size(false, true), 2u + 3u);
    EXPECT_EQ(size(true, true), 2u + 1u);
    // A symbol neither the caller nor the text decides cannot be followed.
    EXPECT_NE(libtext::ReadIncludeFacts(Core::Bits14, {"\tIFDEF THREE_REQ", "\tnop", "\tENDIF"}, std::vector<libtext::IncludeSymbol>{{"ONE_REQ", true}}).error, "");
}

TEST(FloatPackageRequests, EachRequestWritesItsEquateAndTheRoutinesItIsBuiltOn) {
    struct Case {
        bool LR::*request;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {&LR::NeedFpSub, {"FPS@32_REQ = 1", "FPA@32_REQ = 1"}},
        {&LR::NeedFpMultiply, {"FPM@32_REQ = 1"}},
        {&LR::NeedByteToFloat, {"FLO@0832U_REQ = 1", "FLO@3232S_REQ = 1"}},
        {&LR::NeedWordToFloat, {"FLO@1632U_REQ = 1", "FLO@3232S_REQ = 1"}},
        {&LR::NeedTagtb32, {"TAGTB@32_REQ = 1"}},
        {&LR::NeedFloatToDword, {"INT@3232_REQ = 1"}},
    };
    for (const Case& k : cases) {
        Library14Fixture f("16F877A");
        f.c.need.*k.request = true;
        f.Write();
        std::vector<std::string> written;
        for (const std::string& line : f.lines)
            if (line.find("_REQ = 1") != std::string::npos) written.push_back(line);
        EXPECT_EQ(written, k.lines);
        EXPECT_TRUE(f.c.need.NeedFloatPackage);
        EXPECT_TRUE(f.Has(libtext::IncludeLine(f.c, "FL14SC.INC")));
    }
    Library14Fixture none("16F877A");
    none.Write();
    EXPECT_FALSE(none.Has(libtext::IncludeLine(none.c, "FL14SC.INC")));
}

// A library that already fills most of page 0, written up to the package.
struct NearlyFullPage {
    explicit NearlyFullPage(const std::string& device, uint32_t wordsUsed) : fixture(device), file(fixture.c) {
        fixture.c.need.NeedFpAdd = true;
        lib14::WriteFloatRequests(file);
        file.LibraryWordCount = wordsUsed;
        memory = fixture.c.device.ProgramMemorySize;
        lib14::WriteFloatPackage(file);
    }
    Library14Fixture fixture;
    lib14::LibraryFile14 file;
    uint32_t memory = 0;
};

TEST(FloatPackagePlacement, APackageThatFitsInPageZeroStandsInLineAndCounts) {
    NearlyFullPage small("16F877A", 100);
    EXPECT_EQ(small.file.lines.back(), libtext::IncludeLine(small.fixture.c, "FL14SC.INC"));
    EXPECT_GT(small.file.LibraryWordCount, 100u);
    EXPECT_FALSE(small.fixture.c.drv.FloatPackageHigh);
    EXPECT_EQ(small.fixture.c.device.ProgramMemorySize, small.memory);
}

TEST(FloatPackagePlacement, APackageWithoutRoomInPageZeroGoesToTheTopOfMemory) {
    NearlyFullPage full("16F877A", 1990);
    const auto& lines = full.file.lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"org@thispoint = $", "\torg 7169", libtext::IncludeLine(full.fixture.c, "FL14SC.INC"), "\torg org@thispoint"}));
    EXPECT_EQ(full.file.LibraryWordCount, 1990u);
    EXPECT_TRUE(full.fixture.c.drv.FloatPackageHigh);
    EXPECT_EQ(full.fixture.c.device.ProgramMemorySize, 7169u);
    // A device of one page has nowhere else to put it.
    NearlyFullPage onePage("16F628A", 1990);
    EXPECT_EQ(onePage.file.lines.back(), libtext::IncludeLine(onePage.fixture.c, "FL14SC.INC"));
    EXPECT_FALSE(onePage.fixture.c.drv.FloatPackageHigh);
}

} // namespace
