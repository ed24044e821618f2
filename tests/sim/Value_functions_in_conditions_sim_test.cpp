// The value functions as operands of a condition, run in gpsim: EREAD, LREAD, CREAD, PEEK and a
// value macro of each width, in IF, WHILE, UNTIL and SELECT CASE, with every compare operator
// against a constant just below, equal to and just above the value the function gives, on the
// function's side and on the other, and against a variable. A condition must read the function as
// wide as the function is (a byte for EREAD, LREAD and PEEK, a program word for CREAD on the 14-bit
// core, the bytes of a WORD on the 16-bit core), and compare it as its operator says.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"

namespace value_functions_in_conditions_sim_test {

struct ValueFunction {
    const char* name;
    const char* call14; // the operand on the 14-bit core (nullptr: not there)
    const char* call18; // the operand on the 16-bit core
    const char* call12; // the operand on the 12-bit core (nullptr: not there)
    long value;         // what it reads
};

// EDATA 5, 6; LDATA 65, 66, 67; CDATA 1000, 1001 (WORD on the 16-bit core, two bytes each);
// AP holds VB's address, VB = 21; VW = 1000.
const ValueFunction kFunctions[] = {
    {"EREAD", "EREAD 1", "EREAD 1", nullptr, 6},
    {"LREAD", "LREAD T1 + 1", "LREAD T1 + 1", nullptr, 66},
    {"CREAD", "CREAD C1 + 1", "CREAD C1 + 2", nullptr, 1001},
    {"PEEK", "PEEK AP", "PEEK AP", "PEEK AP", 21},
    {"BYTE macro", "PASSB VB", "PASSB VB", nullptr, 21}, // the 12-bit core has no RETURN_ moves
    {"WORD macro", "PASSW VW", "PASSW VW", nullptr, 1000},
};

struct Relation {
    const char* op;
    bool (*holds)(long, long);
};

const Relation kRelations[] = {
    {"=", [](long a, long b) { return a == b; }},  {"<>", [](long a, long b) { return a != b; }},
    {"<", [](long a, long b) { return a < b; }},   {">", [](long a, long b) { return a > b; }},
    {"<=", [](long a, long b) { return a <= b; }}, {">=", [](long a, long b) { return a >= b; }},
};

// Where the condition stands. Each writes QB: the test sets QB to 0 first and expects `yes` when
// the condition holds and `no` when it fails.
enum class Place { If, While, Until, Select };

struct PlaceRow {
    Place place;
    const char* name;
    int yes;
    int no;
};

const PlaceRow kPlaces[] = {
    {Place::If, "IF", 1, 0},
    {Place::While, "WHILE", 1, 0},
    {Place::Until, "UNTIL", 1, 2}, // the body runs once before the test, and a second time when it fails
    {Place::Select, "SELECT CASE", 1, 0},
};

struct Check {
    std::string left;  // the condition's two operands and its operator
    std::string op;
    std::string right;
    bool holds;
    bool functionLeft;
};

// Against a constant just below, equal to and just above the value, with the function on the left;
// with the function on the right against the value itself and one below; against a variable one
// above the value. SELECT CASE tests its expression (the function) against each CASE item, so it
// takes the checks with the function on the left.
std::vector<Check> Checks(const char* call, long value, Place place) {
    std::vector<Check> checks;
    for (const Relation& r : kRelations) {
        for (const long k : {value - 1, value, value + 1}) checks.push_back({call, r.op, std::to_string(k), r.holds(value, k), true});
        if (place != Place::Select)
            for (const long k : {value - 1, value}) checks.push_back({std::to_string(k), r.op, call, r.holds(k, value), false});
        checks.push_back({call, r.op, "VABOVE", r.holds(value, value + 1), true});
    }
    return checks;
}

std::string Condition(const Check& c) { return c.left + " " + c.op + " " + c.right; }

// The lines that set QB from one check, its labels numbered by n.
std::string Test(const Check& c, Place place, size_t n) {
    const std::string cond = Condition(c);
    const std::string out = "OUT" + std::to_string(n);
    switch (place) {
    case Place::If: return "IF " + cond + " THEN QB = 1\n";
    case Place::While: return "WHILE " + cond + "\n  QB = 1\n  GOTO " + out + "\nWEND\n" + out + ":\n";
    case Place::Until: return "REPEAT\n  QB = QB + 1\n  IF QB = 2 THEN GOTO " + out + "\nUNTIL " + cond + "\n" + out + ":\n";
    case Place::Select: {
        const std::string item = c.op == "=" ? c.right : c.op + " " + c.right;
        return "SELECT CASE " + c.left + "\n  CASE " + item + "\n    QB = 1\nEND SELECT\n";
    }
    }
    return "";
}

// One program a function and a place: the checks, each setting LASTF to its number when it goes wrong.
std::string Program(const std::string& device, char core, const ValueFunction& f, const char* call, const PlaceRow& place, std::vector<Check>& checks) {
    std::string p = "DEVICE " + device + "\n";
    p += "DIM VB AS BYTE, VW AS WORD, AP AS BYTE, QB AS BYTE, LASTF AS BYTE, VABOVE AS WORD\n";
    if (core != '2') {
        p += "MACRO_PARAMS ON\nEDATA 5, 6\nGOTO START\n";
        p += "PASSB MACRO V1 \\ BYTE\n  RETURN_BYTE V1\nENDM\nPASSW MACRO V1 \\ WORD\n  RETURN_WORD V1\nENDM\n";
        p += "T1: LDATA 65, 66, 67, 68\n";
        p += core == '8' ? "C1: CDATA WORD 1000, WORD 1001\n" : "C1: CDATA 1000, 1001\n";
        p += "START:\n";
    }
    p += "VB = 21 : VW = 1000 : AP = VARPTR (VB) : LASTF = 0\n";
    p += "VABOVE = " + std::to_string(f.value + 1) + "\n";
    checks = Checks(call, f.value, place.place);
    for (size_t k = 0; k < checks.size(); ++k) {
        p += "QB = 0\n" + Test(checks[k], place.place, k + 1);
        p += "IF QB <> " + std::to_string(checks[k].holds ? place.yes : place.no) + " THEN LASTF = " + std::to_string(k + 1) + "\n";
    }
    return p + "FINISH:\nGOTO FINISH\n";
}

class ValueFunctionsInConditions : public ::testing::TestWithParam<const char*> {};

TEST_P(ValueFunctionsInConditions, EachComparesTheValueItReads) {
    const std::string device = GetParam();
    const char core = device.starts_with("18") ? '8' : device == "16F505" ? '2' : '4';
    std::mutex lock;
    std::string failures;
    const size_t places = std::size(kPlaces);
    kxtest::RunInParallel(std::size(kFunctions) * places, [&](size_t n) {
        const ValueFunction& f = kFunctions[n / places];
        const PlaceRow& place = kPlaces[n % places];
        const char* call = core == '8' ? f.call18 : core == '4' ? f.call14 : f.call12;
        // The 16F628A cannot read its program memory.
        if (!call || (device == "16F628A" && std::string_view(f.name) == "CREAD")) return;
        std::vector<Check> checks;
        const std::string text = Program(device, core, f, call, place, checks);
        kxsim::SimOptions options;
        options.device = device;
        options.cycleLimit = 500'000;
        options.end = "FINISH";
        options.expect = {kxsim::Expect("LASTF", 1, 0)};
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(text, options, "VALCOND" + std::to_string(n) + ".BAS");
        if (outcome.Passed() && outcome.buildOutput.find("Warning") == std::string::npos) return;
        std::string failing;
        if (const auto last = outcome.Value("LASTF:1"); last && *last >= 1 && *last <= checks.size())
            failing = "last failing condition: " + Condition(checks[*last - 1]) + " (should " + (checks[*last - 1].holds ? "hold" : "fail") + ")\n";
        std::lock_guard<std::mutex> guard(lock);
        failures += device + ", " + f.name + " in " + place.name + ": " + failing + outcome.Diagnosis() + "\n";
    });
    EXPECT_EQ(failures, "");
}

INSTANTIATE_TEST_SUITE_P(Cores, ValueFunctionsInConditions, ::testing::Values("16F877A", "16F628A", "18F452", "16F505"));

} // namespace value_functions_in_conditions_sim_test
