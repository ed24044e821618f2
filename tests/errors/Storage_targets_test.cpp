// Every statement that stores a value into an operand the program names (a received byte, a shifted
// or one-wire input, a random number, a swapped, set or cleared value, a table's result) takes a
// variable, an array element or a device register there. A number, a CON or SYMBOL constant, a
// constant expression, a label or a floating-point constant names no storage: it must be refused at
// its line, never taken as a register address (HSERIN [5] would write PORTA on a 14-bit device).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace storage_targets_test {

struct Statement {
    const char* device;
    const char* text;   // "@" stands for the operand that receives the value
    bool sharedMessage; // refused with "<operand> is an unsupported variable type/value at this position"
};

const Statement kStatements[] = {
    {"16F877A", "HSERIN [@]", true},
    {"16F877A", "HSERIN [DEC @]", true},
    {"16F877A", "HSERIN [SKIP 1, B, @]", true},
    {"16F877A", "HRSIN @", true},
    {"16F877A", "HRSIN {100, L1}, @", true},
    {"16F877A", "RSIN @", true},
    {"16F877A", "RSIN HEX @", true},
    {"16F877A", "SERIN PORTB.0, 84, [@]", true},
    {"16F877A", "SERIN2 PORTB.0, 84, [BIN @]", true},
    {"18F8722", "HSERIN2 [@]", true},
    {"18F8722", "HRSIN2 DEC @", true},
    {"16F877A", "BUSIN $A1, [@]", true},
    {"16F877A", "BUSIN $A1, 3, [B, @]", true},
    {"16F877A", "BUSIN @", true},
    {"16F877A", "HBUSIN $A1, 3, [@]", true},
    {"16F877A", "HBUSIN @", true},
    {"16F877A", "SHIN PORTB.0, PORTB.1, MSBPRE, [@]", true},
    {"16F877A", "OREAD PORTB.0, 1, [@]", true},
    {"16F877A", "RANDOM @", true},
    {"16F877A", "SWAP @, B", true},
    {"16F877A", "SWAP B, @", true},
    {"16F877A", "SET @", true},
    {"16F877A", "CLEAR @", true},
    {"18F452", "HSERIN [HEX @]", true},
    {"18F452", "BUSIN $A1, [@]", true},
    {"18F452", "RANDOM @", true},
    {"12F509", "RSIN @", true},
    {"12F509", "BUSIN $A1, [@]", true},
    {"12F509", "SHIN GPIO.0, GPIO.1, MSBPRE, [@]", true},
    {"12F509", "OREAD GPIO.0, 1, [@]", true},
    {"12F509", "RANDOM @", true},
    {"12F509", "SWAP B, @", true},
    {"12F509", "CLEAR @", true},
    // Statements with refusals of their own.
    {"16F877A", "BUTTON PORTB.0, 0, 10, 3, @, 1, L1", false},
    {"16F877A", "ADIN 0, @", true},
    {"16F877A", "PULSIN PORTB.0, 1, @", true},
    {"16F877A", "RCIN PORTB.0, 1, @", true},
    {"16F877A", "COUNTER PORTB.0, 10, @", true},
    {"16F877A", "POT PORTB.0, 255, @", true},
    {"16F877A", "LOOKUP B, [1, 2, 3], @", true},
    {"16F877A", "LOOKUPL B, [1, 2, 300], @", true},
    {"16F877A", "LOOKDOWN B, [1, 2, 3], @", true},
    {"16F877A", "LOOKDOWNL B, [1, 2, 300], @", true},
    {"16F877A", "READ @", true},
    {"16F877A", "XIN PORTB.0, PORTB.1, [@]", false},
    {"16F877A", "INC @", false},
    {"16F877A", "DEC @", false},
    {"16F877A", "ROL @", false},
    {"16F877A", "SETBIT @, 1", false},
    {"16F877A", "FOR @ = 1 TO 3 : NEXT", false},
    {"16F877A", "@ = 3", false},
    {"16F877A", "BYTE_BYTE B, @", true},
    {"16F877A", "NUM_WORD 1000, @", true},
};

// What stands where a variable belongs: a number in three notations, constants declared with SYMBOL,
// CON and a CON of an expression, a label, a floating-point constant and constant expressions.
struct Form {
    const char* text;
    const char* shown; // the name in the message; null: the statement's own parse refusal
};

const Form kForms[] = {
    {"5", "5"},   {"-5", "-5"}, {"$10", "$10"}, {"KS", "KS"},       {"KC", "KC"},
    {"KE", "KE"}, {"L1", "L1"}, {"1.5", nullptr}, {"2 + 3", nullptr}, {"(KC * 2)", nullptr},
};

std::string Declarations(const std::string& device) {
    const bool core12 = device.rfind("12", 0) == 0;
    // The 12-bit core has no FLOAT, DWORD or DATA.
    return "DEVICE " + device + "\nDIM B AS BYTE\nDIM W AS WORD\n" + (core12 ? "" : "DIM D AS DWORD\nDIM F AS FLOAT\nDATA 1, 2\n") +
           "DIM T AS BIT\nDIM A[4] AS BYTE\nDIM AW[4] AS WORD\nSYMBOL KS = 5\nKC CON 5\nKE CON 2 + 3\nL1:\n";
}

std::string WithOperand(std::string text, const std::string& operand) {
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, operand);
    return text;
}

// The statement stands on the line after the declarations; END follows it.
int StatementLine(const std::string& declarations) {
    return static_cast<int>(std::count(declarations.begin(), declarations.end(), '\n')) + 1;
}

struct Case {
    const Statement* statement;
    const Form* form;
};

TEST(StorageTargets, ConstantsAndLabelsAreRefusedAtTheirLine) {
    std::vector<Case> cases;
    for (const Statement& s : kStatements)
        for (const Form& f : kForms) cases.push_back({&s, &f});
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const Case& t = cases[k];
        const std::string declarations = Declarations(t.statement->device);
        const std::string statement = WithOperand(t.statement->text, t.form->text);
        TempDir dir;
        const auto out = CompileText(dir, declarations + statement + "\nEND\n");
        const std::string text = out.ResultText();
        const std::string atLine = "Error at Line [" + std::to_string(StatementLine(declarations)) + "]";
        bool refused = !out.succeeded && out.exitStatus == 1 && !out.result.empty() && out.result[0] == "ERROR" &&
                       text.find(atLine) != std::string::npos;
        if (t.statement->sharedMessage && t.form->shown)
            refused = refused && text.find(std::string(t.form->shown) + " is an unsupported variable type/value at this position") !=
                                     std::string::npos;
        if (refused) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += std::string(t.statement->device) + " " + statement + ": exit " + std::to_string(out.exitStatus) + "\n" + text + "\n";
    });
    EXPECT_EQ(failures, "");
}

// The same statements with storage there compile: a variable of each width, a BIT, array elements,
// a device register, and a constant that is a register's name (SYMBOL KP = PORTB).
TEST(StorageTargets, VariablesElementsAndRegistersStillCompile) {
    struct Valid {
        const char* statement;
        std::vector<const char*> operands;
    };
    const std::vector<Valid> valid = {
        {"HSERIN [@]", {"B", "W", "D", "T", "A[1]", "AW[B]", "PORTB", "KP"}},
        {"HSERIN [DEC @]", {"B", "W", "D", "A[1]", "PORTB"}},
        {"HRSIN @", {"B", "F", "A[2]", "PORTB"}},
        {"RSIN @", {"B", "W", "A[1]", "PORTB"}},
        {"SERIN PORTB.0, 84, [@]", {"B", "A[1]", "PORTB"}},
        {"BUSIN $A1, [@]", {"B", "W", "D", "T", "A[1]", "AW[1]", "PORTB", "KP"}},
        {"HBUSIN $A1, 3, [@]", {"B", "W", "A[1]", "PORTB"}},
        {"SHIN PORTB.0, PORTB.1, MSBPRE, [@]", {"B", "W", "T", "A[1]", "PORTB"}},
        {"OREAD PORTB.0, 1, [@]", {"B", "W", "T", "A[1]", "PORTB"}},
        {"RANDOM @", {"B", "W", "A[1]", "PORTB"}},
        {"SWAP B, @", {"W", "D", "T", "PORTB", "KP"}},
        {"SET @", {"B", "W", "A[1]", "PORTB"}},
        {"CLEAR @", {"B", "D", "AW[1]", "PORTB"}},
        {"BUTTON PORTB.0, 0, 10, 3, @, 1, L1", {"B", "W", "PORTB"}},
        {"BYTE_BYTE B, @", {"W", "PORTB"}},
        // The string forms.
        {"HSERIN [STR @]", {"A\\2", "A\\4\\13"}},
        {"BUSIN $A1, [STR @]", {"A\\2"}},
        {"OREAD PORTB.0, 1, [STR @]", {"A\\3"}},
        {"SHIN PORTB.0, PORTB.1, MSBPRE, [STR @]", {"A\\3"}},
    };
    const std::string declarations = Declarations("16F877A") + "SYMBOL KP = PORTB\n";
    std::vector<std::string> statements;
    for (const Valid& v : valid)
        for (const char* operand : v.operands) statements.push_back(WithOperand(v.statement, operand));
    std::mutex lock;
    std::string failures;
    RunInParallel(statements.size(), [&](size_t k) {
        TempDir dir;
        const auto out = CompileText(dir, declarations + statements[k] + "\nEND\n");
        if (out.succeeded && out.exitStatus == 0) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += statements[k] + ":\n" + out.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace storage_targets_test
