// Every routine a library writer can hold finds its work bytes declared when it was requested alone,
// as a statement or #ENABLE requests it: the writer's "which no statement declared" guard never fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library12Fixture.h"
#include "Library14Fixture.h"
#include "library/Library_writers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

using kxtest::Library12Fixture;
using kxtest::Library14Fixture;

const std::string kUndeclared = "which no statement declared";

struct CoreCase {
    std::string device;
    std::vector<libtext::BlockPlace> (*places)();
    bool secondSerialPort = false; // the HRSIN2 and HRSOUT2 routines need one
};

bool NeedsSecondSerialPort(const libtext::BlockPlace& place) {
    const std::string label(place.label);
    return label.ends_with("2") && label.find("rs") != std::string::npos;
}

// The routines whose bytes were missing: one line each, naming the routine and the report.
std::string MissingBytes(const CoreCase& core, uint32_t lcdType) {
    std::string missing;
    for (const libtext::BlockPlace& place : core.places()) {
        if (NeedsSecondSerialPort(place) && !core.secondSerialPort) continue;
        const auto check = [&](auto& f) {
            ASSERT_TRUE(f.loaded) << core.device;
            f.c.set.LcdType = lcdType;
            RequestRoutine(f.c, place.gate);
            f.Write();
            for (const std::string& line : f.c.msg.ErrorMemo)
                if (line.find(kUndeclared) != std::string::npos) missing += std::string(place.label) + ": " + line + "\n";
        };
        if (core.places == RoutinePlaces12) {
            Library12Fixture f(core.device);
            check(f);
        } else {
            Library14Fixture f(core.device);
            RegisterSystemVariablesPass3(f.c);
            check(f);
        }
    }
    return missing;
}

class RoutineWorkBytes : public testing::TestWithParam<CoreCase> {};

TEST_P(RoutineWorkBytes, EveryRoutineRequestedAloneFindsItsBytes) {
    for (const uint32_t lcdType : {0u, 1u}) EXPECT_EQ(MissingBytes(GetParam(), lcdType), "") << "LCD_TYPE " << lcdType;
}

INSTANTIATE_TEST_SUITE_P(Cores, RoutineWorkBytes,
                         testing::Values(CoreCase{"12F509", RoutinePlaces12}, CoreCase{"16C57", RoutinePlaces12},
                                         CoreCase{"16F877A", RoutinePlaces14, false}, CoreCase{"18F452", RoutinePlaces16},
                                         CoreCase{"18F8722", RoutinePlaces16, true}),
                         [](const auto& info) { return "P" + info.param.device; });

// A routine that a statement requests after another statement took one of its bytes narrower still
// gets the whole width: the wider declaration adds the parts.
TEST(RoutineWorkBytes, AWiderDeclarationAddsTheMissingParts) {
    Library14Fixture f("16F877A");
    RegisterSystemVariablesPass3(f.c);
    UseSystemVariable(f.c, "PP0");
    DeclareSystemVariable(f.c, TypeDword, "PP0");
    for (const char* part : {"PP0H", "PP0HH", "PP0HHH"}) EXPECT_TRUE(libtext::IsDeclared(f.c, part)) << part;
}

} // namespace
