// The 12-bit library's word count against the assembler: every routine the writer can hold, requested
// alone as a statement requests it, counts the words gpasm places before J@code, where the code that
// only GOTOs reach begins. The routines must fit the first 256 words, where a 12-bit CALL reaches; a
// routine counted short could move past word 255 while the compilation reports success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library12Fixture.h"
#include "Listing_size.h"
#include "library/Library_writers.h"
#include "symbols/LibraryRequests.h"

namespace {

using kxsim::AssembleAlone;
using kxsim::ListingSize;
using kxtest::Library12Fixture;

class Library12Sizes : public testing::TestWithParam<std::string> {};

// The routine that a "calls X, which stands before it" report names: statements request such a
// callee together with its caller.
const libtext::BlockPlace* CalleeStandingBefore(const std::vector<libtext::BlockPlace>& places, const Compiler& c) {
    const std::string marker = " calls ";
    for (const std::string& line : c.msg.ErrorMemo) {
        const size_t at = line.find(marker);
        if (at == std::string::npos || line.find("which stands before it") == std::string::npos) continue;
        const std::string callee = line.substr(at + marker.size(), line.find(',', at) - at - marker.size());
        for (const libtext::BlockPlace& place : places)
            if (place.label == callee) return &place;
    }
    return nullptr;
}

TEST_P(Library12Sizes, EveryRoutineCountsTheWordsTheAssemblerPlaces) {
    const std::vector<libtext::BlockPlace> places = RoutinePlaces12();
    for (const libtext::BlockPlace& place : places) {
        std::vector<bool LibraryRequests::*> requests = {place.gate};
        uint32_t counted = 0;
        for (bool again = true; again;) {
            Library12Fixture f(GetParam());
            ASSERT_TRUE(f.loaded) << GetParam();
            f.SetFuses(false);
            for (const auto request : requests) {
                RequestRoutine(f.c, request);
                f.Need(request);
            }
            counted = f.Write();
            const libtext::BlockPlace* callee = CalleeStandingBefore(places, f.c);
            again = callee != nullptr;
            if (again) {
                requests.push_back(callee->gate);
                continue;
            }
            ASSERT_EQ(f.c.msg.ErrorCount, 0u) << place.label << ": " << f.c.msg.ErrorMemo.front();
            const ListingSize size = AssembleAlone(f.Program(""));
            ASSERT_EQ(size.problem, "") << place.label;
            EXPECT_EQ(size.jumpedCodeAddress, counted) << place.label << " on the " << GetParam();
            EXPECT_GE(size.startAddress, size.jumpedCodeAddress) << place.label << " on the " << GetParam();
        }
    }
}

// A part with ports A, B and C, which every routine's default pins name, and four code pages.
INSTANTIATE_TEST_SUITE_P(Parts, Library12Sizes, testing::Values("16C57"), [](const auto& info) { return "P" + info.param; });

} // namespace
