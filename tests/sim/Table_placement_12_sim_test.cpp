// The 12-bit core's jump and lookup tables stand in the lower half of a 512-word page, where a
// computed jump reaches them. A long LOOKUPL piece that moves on to the next page's lower half
// leaves free words behind in its own: a later table (a BRANCHL, a LOOKDOWNL's pieces) goes
// there instead of past the end of a two-page part. Every order of four tables is built for the
// 16F505 and the 12F509 and run, each table's sum checked against plain arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct PlacedTable {
    std::string name;
    std::string code;     // the statements that use the table, in a block of their own
    std::string variable; // the sum they leave
    int64_t value;
};

std::string EntryList(const std::vector<uint32_t>& entries) {
    std::string text;
    for (size_t k = 0; k < entries.size(); ++k) text += (k ? (k % 10 == 0 ? ", _\n    " : ", ") : "") + std::to_string(entries[k]);
    return text;
}

// A LOOKUPL of `count` WORD entries, read at the indices 0, step, 2 * step ... into `sum`.
PlacedTable LookupLTable(const std::string& sum, uint32_t count, uint32_t factor, uint32_t add, uint32_t step) {
    std::vector<uint32_t> entries;
    for (uint32_t k = 0; k < count; ++k) entries.push_back((k * factor + add) % 65536);
    uint32_t total = 0;
    for (uint32_t k = 0; k < count; k += step) total = (total + entries[k]) % 65536;
    const std::string code = "FOR IX = 0 TO " + std::to_string(count - 1) + " STEP " + std::to_string(step) + "\n    TV = LOOKUPL IX, [" +
                             EntryList(entries) + "]\n    " + sum + " = " + sum + " + TV\nNEXT\n";
    return {"LOOKUPL of " + std::to_string(count), code, sum, total};
}

// A LOOKDOWNL of 8 WORD entries, searched for the entries at 0, 2, 4 and 6: the positions summed.
PlacedTable LookdownLTable() {
    std::vector<uint32_t> entries;
    for (uint32_t k = 0; k < 8; ++k) entries.push_back(k * 3001 + 17);
    std::string code = "FOR IX = 0 TO 7 STEP 2\n    TV = IX * 3001 + 17\n    LB = 99\n    LOOKDOWNL TV, [" + EntryList(entries) +
                       "], LB\n    DSUM = DSUM + LB\nNEXT\n";
    return {"LOOKDOWNL of 8", code, "DSUM", 0 + 2 + 4 + 6};
}

// A BRANCHL of `count` labels, taken once each: the sum of 1, 2 ... count.
PlacedTable BranchLTable(const std::string& sum, uint32_t count) {
    const std::string stem = sum.substr(0, 1);
    std::string labels, targets;
    for (uint32_t k = 0; k < count; ++k) {
        const std::string label = stem + "L" + std::to_string(k);
        labels += (k ? ", " : "") + label;
        targets += label + ": " + sum + " = " + sum + " + " + std::to_string(k + 1) + " : GOTO " + stem + "BACK\n";
    }
    const std::string code = "FOR IX = 0 TO " + std::to_string(count - 1) + "\n    BRANCHL IX, [" + labels + "]\n" + stem + "BACK:\nNEXT\nGOTO " +
                             stem + "PAST\n" + targets + stem + "PAST:\n";
    return {"BRANCHL of " + std::to_string(count), code, sum, count * (count + 1) / 2};
}

// Every order of the four tables either runs right or, where the code before a table filled the
// lower halves, is refused at a table's line for want of room; none reaches the assembler's errors.
// With the long table first, the others find room in the words it left behind in page 0's lower
// half: those orders must run.
TEST(TablePlacement12, EveryOrderOfTheTablesRunsOrIsRefusedForRoom) {
    const std::vector<PlacedTable> tables = {LookupLTable("TOT", 86, 977, 13, 5), BranchLTable("BSUM", 4), LookdownLTable(),
                                             BranchLTable("CSUM", 5)};
    for (const char* device : {"16F505", "12F509"}) {
        std::array<size_t, 4> order = {0, 1, 2, 3};
        do {
            std::string program = std::string("DEVICE ") + device +
                                  "\nDIM IX AS BYTE, LB AS BYTE, TV AS WORD, TOT AS WORD, BSUM AS WORD, CSUM AS WORD, DSUM AS WORD\n";
            std::string what;
            kxsim::SimOptions options;
            options.device = device;
            options.cycleLimit = 400000;
            for (const size_t k : order) {
                program += tables[k].code;
                what += tables[k].name + ", ";
                options.expect.push_back(kxsim::Expect(tables[k].variable, 2, tables[k].value));
            }
            program += "END\n";
            const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "TABLES12.BAS");
            const bool longFirst = order[0] == 0;
            const bool refusedForRoom = !outcome.built && outcome.buildOutput.find("Error at Line [") != std::string::npos &&
                                        outcome.buildOutput.find("must stand in the lower half of a 512-word code page") != std::string::npos &&
                                        outcome.buildOutput.find("ASSEMBLER") == std::string::npos;
            if (longFirst || !refusedForRoom) {
                EXPECT_TRUE(outcome.Passed()) << device << ": " << what << "\n" << outcome.Diagnosis();
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace
