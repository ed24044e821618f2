// A label in front of the table that directly follows a DATA table names that table's first byte:
// the DATA table's end (its end label and the bank selection after it) goes ahead of the label,
// whether the label stands on the table's line, on a line of its own, or on a line of its own with
// a comment between it and the table. The DATA table is jumped over; READ reads it from the start,
// the label's reader reads the following table's two bytes.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

struct Follower {
    std::string table;  // the table statement after the DATA table
    std::string reader; // the command that reads it at a label
};

const Follower kFollowers[] = {{"LDATA", "LREAD"}, {"CDATA", "CREAD"}, {"DATA", "LREAD"}};

// How the label stands before the table; {T} is the table statement.
const std::string kLabelForms[] = {"TBL: {T}\n", "TBL:\n{T}\n", "TBL:\n' the table follows\n\n{T}\n"};

const char* const kDevices[] = {"16F877A", "18F452"};

std::string Placed(std::string form, const std::string& table) { return form.replace(form.find("{T}"), 3, table); }

TEST(TableLabels, ALabelAfterADataTableNamesTheFirstByteOfItsTable) {
    for (const char* device : kDevices) {
        for (const Follower& follower : kFollowers) {
            for (const std::string& form : kLabelForms) {
                const std::string program = std::string("DEVICE ") + device + "\nDIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, B4 AS BYTE\n" +
                                            "GOTO OVERT\nDATA 5, 6\n" + Placed(form, follower.table + " 7, 8") + "OVERT:\nREAD B1\nREAD B2\n" +
                                            "B3 = " + follower.reader + " TBL : B4 = " + follower.reader + " TBL + 1\nEND\n";
                kxsim::SimOptions options;
                options.device = device;
                options.cycleLimit = 20000;
                options.expect = {kxsim::Expect("B1", 1, 5), kxsim::Expect("B2", 1, 6), kxsim::Expect("B3", 1, 7), kxsim::Expect("B4", 1, 8)};
                const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "TABLELABEL.BAS");
                EXPECT_TRUE(outcome.Passed()) << device << ", " << follower.table << " after DATA, label form " << (&form - kLabelForms) << "\n"
                                              << program << outcome.Diagnosis();
            }
        }
    }
}

} // namespace
