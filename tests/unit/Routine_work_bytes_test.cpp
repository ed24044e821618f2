// Every routine a library writer can hold finds its work bytes declared when it was requested alone,
// as a statement or #ENABLE requests it: the writer's "which no statement declared" guard never fires.
#include <gtest/gtest.h>

#include <set>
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

// The float package and the functions' include assemble only the requested routines: a routine
// requested alone declares the bytes its own text and the parts it runs address, and no byte of a
// routine beside it (RAM is scarce on the small parts that run the package).
struct FloatRoutineCase {
    const char* name;
    std::string device;
    bool LibraryRequests::*routine;
    std::set<std::string> bytes;
};

void PrintTo(const FloatRoutineCase& t, std::ostream* os) { *os << t.name; }

const std::set<std::string> kA = {"TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH"};
const std::set<std::string> kB = {"TVQ_BARG", "TVQ_BARGH", "TVQ_BARGHH", "TVQ_BARGHHH"};

std::set<std::string> Union(std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

const std::set<std::string> kConversion = Union({{"_SIGN", "_FP_FLAGS", "_AEXP"}, kA});
const std::set<std::string> kAdd = Union({kConversion, {"_FP_TEMP", "_BEXP"}, kB});

class FloatRoutineBytes : public testing::TestWithParam<FloatRoutineCase> {};

TEST_P(FloatRoutineBytes, ARoutineRequestedAloneDeclaresExactlyItsBytes) {
    const FloatRoutineCase& t = GetParam();
    Library14Fixture f(t.device);
    ASSERT_TRUE(f.loaded);
    const size_t before = f.c.symbols.rows.size();
    RequestRoutine(f.c, t.routine);
    std::set<std::string> declared;
    for (size_t k = before; k < f.c.symbols.rows.size(); ++k) declared.insert(f.c.symbols.rows[k].Name);
    EXPECT_EQ(declared, t.bytes);
}

const std::set<std::string> kPp01 = {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1", "PP1H", "PP1HH", "PP1HHH"};
const std::set<std::string> kPpz = {"PPZ", "PPZH", "PPZHH"};
const std::set<std::string> kCarg = {"TVQ_CARG", "TVQ_CARGH", "TVQ_CARGHH", "TVQ_CARGHHH"};

INSTANTIATE_TEST_SUITE_P(
    Routines, FloatRoutineBytes,
    testing::Values(FloatRoutineCase{"Add14", "16F877A", &LibraryRequests::NeedFpAdd, kAdd},
                    FloatRoutineCase{"Subtract18", "18F452", &LibraryRequests::NeedFpSub, kAdd},
                    FloatRoutineCase{"Multiply14", "16F877A", &LibraryRequests::NeedFpMultiply, Union({kAdd, {"_AARGB4", "_AARGB5"}})},
                    FloatRoutineCase{"Divide14", "16F877A", &LibraryRequests::NeedFpDivide,
                                     Union({kAdd, {"_AARGB4", "_AARGB5", "_FP_TEMPB1"}})},
                    FloatRoutineCase{"Divide18", "18F452", &LibraryRequests::NeedFpDivide, Union({kAdd, kPpz})},
                    FloatRoutineCase{"ByteToFloat14", "16F877A", &LibraryRequests::NeedByteToFloat, kConversion},
                    FloatRoutineCase{"FloatToDword18", "18F452", &LibraryRequests::NeedFloatToDword, kConversion},
                    FloatRoutineCase{"Equal14", "16F877A", &LibraryRequests::NeedTaeqb32, Union({kA, kB})},
                    FloatRoutineCase{"Greater18", "18F452", &LibraryRequests::NeedTagtb32, Union({kA, kB, {"_AEXP"}})},
                    FloatRoutineCase{"SquareRoot18", "18F452", &LibraryRequests::NeedFpSqr, Union({kAdd, kPpz, kPp01, {"PP2HH"}})},
                    FloatRoutineCase{"Acos18", "18F452", &LibraryRequests::NeedFpAcos,
                                     Union({kAdd, kPpz, kPp01, kCarg, {"PP2H", "PP2HH"}})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
