// PEEK reads the byte at one address, given by a number or by a BYTE, WORD or DWORD variable. A sign
// or an operator before the address was dropped (PEEK -W read at W) or taken into a constant
// (PEEK -5 read at 251), and a BIT, an array or a label was read as the byte that holds it: each is
// refused at its line naming PEEK's operand, wherever PEEK stands, on every core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace peek_operand_errors {

// Where PEEK stands: "@" is replaced by the operand; the PEEK is on the first line. A FOR limit is
// read as an expression when more than one operand follows TO, and an expression refuses PEEK as
// a whole: there a minus or operator after PEEK is named with that refusal.
struct Place {
    std::string_view text;
    bool readAsExpression;
};

constexpr Place kPlaces[] = {
    {"X = PEEK @", false},
    {"W = PEEK @", false},
    {"IF PEEK @ = 1 THEN X = 2", false},
    {"WHILE PEEK @ = 1\nINC X\nWEND", false},
    {"FOR X = 1 TO PEEK @\nNEXT", true},
    {"SELECT PEEK @\nCASE 1\nX = 2\nENDSELECT", false},
};

constexpr std::string_view kInExpression = "Command PEEK cannot stand inside an expression";

struct Operand {
    std::string_view text;
    std::string_view named; // a piece of the message
    bool twoOperands;       // a sign or operator that makes PEEK and the address two operands
};

constexpr Operand kOperands[] = {
    {"-W", "without a sign or an operator before it: '-'", true},
    {"- W", "without a sign or an operator before it: '-'", true},
    {"~W", "without a sign or an operator before it: '~'", false},
    {"-5", "without a sign or an operator before it: '-'", true},
    {"+W", "without a sign or an operator before it: '+'", true},
    {"*W", "without a sign or an operator before it: '*'", true},
    {"!W", "without a sign or an operator before it: '!'", false},
    {"-(W)", "without a sign or an operator before it: '-'", true},
    {"T", "holds the address, not 'T'", false},
    {"W.1", "holds the address, not 'W.1'", false},
    {"A", "holds the address, not 'A'", false},
    {"SKIPPED", "holds the address, not 'SKIPPED'", false},
};

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

TEST(PeekOperandErrors, ASignOrAnAddressOfAnotherKindIsRefusedAtItsLine) {
    for (const std::string_view device : kDevices) {
        for (const Place& place : kPlaces) {
            for (const Operand& operand : kOperands) {
                std::string statement(place.text);
                statement.replace(statement.find('@'), 1, operand.text);
                const std::string program = "DEVICE " + std::string(device) +
                                            "\nDIM X AS BYTE\nDIM W AS WORD\nDIM T AS BIT\nDIM A[4] AS BYTE\n" + statement +
                                            "\nSKIPPED:\nEND\n";
                TempDir dir;
                CompileOptions options;
                options.assemble = false;
                const CompileOutcome out = CompileText(dir, program, options);
                const std::string what = std::string(device) + ": " + statement + "\n" + out.ResultText();
                EXPECT_FALSE(out.succeeded) << what;
                std::vector<std::string> errors;
                for (const std::string& line : out.result)
                    if (line.starts_with("Error")) errors.push_back(line);
                ASSERT_EQ(errors.size(), 1u) << what;
                EXPECT_TRUE(errors[0].starts_with("Error at Line [6]")) << what;
                const bool asExpression = place.readAsExpression && operand.twoOperands;
                EXPECT_NE(errors[0].find(asExpression ? kInExpression : "PEEK takes one address"), std::string::npos) << what;
                if (!asExpression) {
                    EXPECT_NE(errors[0].find(operand.named), std::string::npos) << what;
                }
            }
        }
    }
}

// The addresses PEEK takes still compile and assemble, in each place.
TEST(PeekOperandErrors, ANumberOrAVariableIsTaken) {
    struct Run {
        std::string_view device;
        std::string statement;
        bool succeeded = false;
        std::string result;
    };
    std::vector<Run> runs;
    for (const std::string_view device : kDevices)
        for (const Place& place : kPlaces)
            for (const std::string_view address : {"5", "X", "W", "K"}) {
                std::string statement(place.text);
                statement.replace(statement.find('@'), 1, address);
                runs.push_back({device, statement, false, ""});
            }
    // The programs are compiled on a few threads at once, and checked afterwards in order.
    RunInParallel(runs.size(), [&](size_t k) {
        Run& run = runs[k];
        const std::string program =
            "DEVICE " + std::string(run.device) + "\nDIM X AS BYTE\nDIM W AS WORD\nSYMBOL K = 6\n" + run.statement + "\nEND\n";
        TempDir dir;
        const CompileOutcome out = CompileText(dir, program);
        run.succeeded = out.succeeded;
        run.result = out.ResultText();
    });
    for (const Run& run : runs) EXPECT_TRUE(run.succeeded) << run.device << ": " << run.statement << "\n" << run.result;
}

} // namespace peek_operand_errors
