// The short forms of everyday statements show in the code written for them: relations joined by AND
// alone jump one by one (no truth value kept in an SP#P byte) unless a relation after an AND reads a
// device register or calls a command, a WORD decremented in place takes no subtraction, an array
// element goes into its destination with no temporary, an element that an operation on itself
// changes is changed where it lies, a zero into an element is one Clrf, and MAX or
// MIN of two BYTEs (or a BYTE and a constant up to 255) calls no routine, a bit complemented into
// itself is toggled with no Bsf or Bcf, ABS of an expression into a BYTE calls no routine, steps of
// BYTEs into a BYTE that only + - * & | ^ join work in one byte, two constants in a step before the
// last are one constant, and a quotient and a remainder of the same operands share one division. The
// simulator programs conditions_joined_by_and_*, short_forms_dec_and_elements_*, byte_max_min_in_line_*,
// bit_complemented_into_itself_*, abs_into_byte_*, short_forms_operands_in_other_banks_*,
// byte_closed_steps_*, constant_pairs_before_last_step_*, held_division_quotient_remainder_* and
// array_element_changed_in_place_* run them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

// The instruction lines from the marker of the line that starts with the statement to the next marker.
std::vector<std::string> StatementLines(const CompileOutcome& out, const std::string& statement) {
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : out.asmText) {
        if (line.find("equ $ ; in [") != std::string::npos) {
            const size_t text = line.find("] ");
            inside = text != std::string::npos && line.compare(text + 2, statement.size(), statement) == 0;
            continue;
        }
        if (inside && !line.empty() && line[0] == '\t') lines.push_back(line);
    }
    return lines;
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

struct FormCase {
    const char* statement;
    const char* present; // text some line of the statement's code holds ("" for none)
    const char* absent;  // text no line of it holds
};

TEST(ShortForms, EachStatementShowsItsForm) {
    const FormCase cases[] = {
        {"IF B1 < B2 AND W1 = 5 AND FLAG = 1 THEN B1 = 0", "", "SP#P"},
        {"WHILE B1 < B2 AND ARR[B1] <> 0 : INC B1 : WEND", "", "SP#P"},
        {"IF B1 = 1 AND PORTB.0 = 1 THEN B1 = 0", "SP#P", ""},
        {"IF B1 = 1 AND PORTB = 1 THEN B1 = 0", "SP#P", ""},
        {"IF B1 = 1 AND ADIN 0 > 5 THEN B1 = 0", "SP#P", ""},
        {"IF B1 = 1 OR B2 = 1 AND W1 = 1 THEN B1 = 0", "SP#P", ""},
        {"IF B1 = 1 AND NOT B2 = 1 THEN B1 = 0", "SP#P", ""},
        {"DEC W1", "", "ubwf "},
        {"W1 = W1 - 256", "Decf W1H", "ubwf W1,"},
        {"B1 = ARR[B2]", "", "TVQ#VAR"},
        {"W1 = WA[B2]", "", "TVQ#VAR"},
        {"ARR[B2] = 0", "Clrf INDF", "Movlw 0"},
        // An element at a constant index is a variable of its own, as an operand and as the destination.
        {"ARR[3] = ARR[3] + 1", "ncf ARR#3,F", "TVQ#VAR"},
        {"W1 = WA[1] + ARR[2]", "", "TVQ#VAR"},
        {"ARR[1] = B1 - B2", "ARR#1", "TVQ#VAR"},
        // An element that an operation on itself changes (the same index on both sides) is changed
        // through the indirect register where it lies; another element is read into a temporary.
        {"ARR[B2] = ARR[B2] + 1", "ncf INDF", "TVQ#VAR"},
        {"ARR[B2] = ARR[B2] - B1", "ubwf INDF", "TVQ#VAR"},
        {"ARR[B2] = ARR[B2] ^ 255", "orwf INDF", "TVQ#VAR"},
        {"ARR[B2] = ARR[B1] + 1", "TVQ#VAR", ""},
        {"B1 = B2 MAX B1", "", "max@"},
        {"W1 = B1 MIN B2", "", "min@"},
        {"B1 = 200 MIN B2", "", "min@"},
        {"B1 = B2 MAX 255", "", "max@"},
        {"B1 = B2 MAX 256", "max@", ""},
        {"B1 = B2 MAX W1", "max@", ""},
        {"PORTB.3 = ~PORTB.3", "", "Bsf"},
        {"FLAG = ~FLAG", "", "Bcf"},
        {"B1.0 = ~B1.7", "Bsf", ""},
        {"B1 = ABS (B1 - B2)", "", "abs@"},
        {"B1 = ABS (W1 - 300)", "", "abs@"},
        {"W1 = ABS (B1 - B2)", "abs@", ""},
        {"B1 = (B1 + 1) & 7", "", "PP7H"},
        {"B1 = B2 + B1 - 3", "", "PP7H"},
        {"B1 = (B2 + B1) / 2", "PP7H", ""},
        {"B1 = B2 + 1 & 7", "", "PP7"},
        {"W1 = B1 + 2 * 3", "", "Movlw 2"},
    };
    struct Run {
        const char* device;
        const FormCase* k;
        std::string program;
    };
    std::vector<Run> runs;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const FormCase& k : cases) {
            if (std::string(device) == "12F509" && std::string(k.statement).find("ADIN") != std::string::npos) continue;
            runs.push_back({device, &k,
                            std::string("DEVICE ") + device +
                                "\nDIM B1 AS BYTE, B2 AS BYTE, W1 AS WORD, FLAG AS BIT\nDIM ARR[4] AS BYTE\nDIM WA[3] AS WORD\n" +
                                k.statement + "\nEND\n"});
        }
    }
    // The programs are compiled on a few threads at once, and their code is read afterwards in order.
    std::vector<CompileOutcome> outcomes(runs.size());
    RunInParallel(runs.size(), [&](size_t n) {
        TempDir dir;
        outcomes[n] = CompileText(dir, runs[n].program);
    });
    for (size_t n = 0; n < runs.size(); ++n) {
        const char* device = runs[n].device;
        const FormCase& k = *runs[n].k;
        const CompileOutcome& out = outcomes[n];
        ASSERT_TRUE(out.succeeded) << device << ": " << k.statement << "\n" << out.ResultText();
        const std::string head = std::string(k.statement).substr(0, std::string(k.statement).find(" :"));
        const auto lines = StatementLines(out, head);
        ASSERT_FALSE(lines.empty()) << device << ": no code for " << head;
        std::string code;
        for (const std::string& line : lines) code += line + "\n";
        if (*k.present) {
            EXPECT_TRUE(AnyLineHas(lines, k.present)) << device << ": " << k.statement << " lacks " << k.present << "\n" << code;
        }
        if (*k.absent) {
            EXPECT_FALSE(AnyLineHas(lines, k.absent)) << device << ": " << k.statement << " has " << k.absent << "\n" << code;
        }
    }
}

struct CallsCase {
    const char* body;
    int calls;
};

// The calls of a library routine ("Call name", also "Rcall" and the paged "F@Call") in the program.
int RoutineCalls(const CompileOutcome& out, const std::string& routine) {
    int calls = 0;
    for (const std::string& line : out.asmText)
        if (line.find("all " + routine) != std::string::npos) ++calls;
    return calls;
}

// Each body, between the DIM line and END, on each device, calls the routine as often as its case says.
void ExpectRoutineCalls(const std::vector<CallsCase>& cases, std::initializer_list<const char*> devices, const std::string& dims,
                        const std::string& routine) {
    struct Run {
        const char* device;
        size_t k;
        std::string program;
    };
    std::vector<Run> runs;
    for (const char* device : devices)
        for (size_t k = 0; k < cases.size(); ++k)
            runs.push_back({device, k, std::string("DEVICE ") + device + "\n" + dims + "\n" + cases[k].body + "\nEND\n"});
    std::vector<CompileOutcome> outcomes(runs.size());
    RunInParallel(runs.size(), [&](size_t n) {
        TempDir dir;
        outcomes[n] = CompileText(dir, runs[n].program);
    });
    for (size_t n = 0; n < runs.size(); ++n) {
        const CompileOutcome& out = outcomes[n];
        ASSERT_TRUE(out.succeeded) << runs[n].device << ":\n" << runs[n].program << out.ResultText();
        EXPECT_EQ(RoutineCalls(out, routine), cases[runs[n].k].calls) << runs[n].device << ":\n" << runs[n].program;
    }
}

// A quotient and a remainder of the same operands, one statement after the other, take one call of
// the division routine; anything written between them, or a result stored over an operand, makes the
// second its own call. The simulator program held_division_quotient_remainder_* runs them.
TEST(ShortForms, OneDivisionGivesQuotientAndRemainder) {
    ExpectRoutineCalls(
        {
            {"R = W1 // 10 : Q = W1 / 10", 1},
            {"R = W1 // 10\nQ = W1 / 10", 1},
            {"Q = W1 / 10 : R = W1 // 10 : Q2 = W1 / 10", 1},
            {"BR = B1 // B2 : BQ = B1 / B2", 1},
            {"R = W1 // 10 : Q = (W1 / 10) + 1", 1},
            {"W1 = W1 // 10 : Q = W1 / 10", 2},
            {"R = W1 // 10 : Q = W1 / 11", 2},
            {"R = W1 // 10 : Q = W2 / 10", 2},
            {"R = W1 // 10\nL1:\nQ = W1 / 10\nGOTO L1", 2},
            {"R = W1 // 10\n@ nop\nQ = W1 / 10", 2},
            {"R = W1 // 10 : IF B1 = 1 THEN Q = W1 / 10", 2},
            {"BR = B1 // B2 : Q = B1 / B2", 2},
        },
        {"16F505", "16F877A", "18F452"}, "DIM B1 AS BYTE, B2 AS BYTE, BR AS BYTE, BQ AS BYTE, W1 AS WORD, W2 AS WORD, Q AS WORD, R AS WORD, Q2 AS WORD",
        "d@vd");
}

// A WORD divided by a constant of one byte calls the 16-by-8 routine while nothing else in the program
// needs the 16-bit one (a variable divisor, a divisor above 255, DIG's routine, which divides);
// beside it only when such divisions are ten or more, whose shorter calls outweigh the second
// routine. The simulator programs byte_divisor_quotients and byte_divisor_beside_variable_divisor
// run both choices.
TEST(ShortForms, WordByByteConstantTakesTheShorterRoutine) {
    ExpectRoutineCalls(
        {
            {"Q = W1 / 10", 1},
            {"R = W1 // 10 : Q = W1 / 10", 1},
            {"Q = W1 / 10 : R = W1 // 255 : Q2 = W1 / 1", 2},
            {"Q = W1 / 10 : R = W1 / W2", 0},
            {"Q = W1 / 10 : R = W1 / 300", 0},
            {"Q = W1 / 10 : B1 = W2 DIG 2", 0},
            {"Q = W1 / 3 : Q = W1 / 5 : Q = W1 / 6 : Q = W1 / 7 : Q = W1 / 9 : Q = W1 / 10 : Q = W1 / 11 : Q = W1 / 12 : Q = W1 / 13\nR = W1 / W2", 0},
            {"Q = W1 / 3 : Q = W1 / 5 : Q = W1 / 6 : Q = W1 / 7 : Q = W1 / 9 : Q = W1 / 10 : Q = W1 / 11 : Q = W1 / 12 : Q = W1 / 13 : Q = W1 / 14\nR = W1 / W2", 10},
        },
        {"16F505", "16F877A", "18F452"}, "DIM B1 AS BYTE, W1 AS WORD, W2 AS WORD, Q AS WORD, R AS WORD, Q2 AS WORD", "d@vdb");
}

// A WORD times a constant of two set bits is shifts and one addition while nothing else in the program
// needs the multiply routine (another product, or SLEEP, whose routine multiplies) and the inline forms
// together take fewer words more than their calls than the routine; otherwise every such product
// calls it. The simulator programs word_times_two_bit_constant* run both choices.
TEST(ShortForms, WordProductsInlineWhileTheRoutineIsLonger) {
    ExpectRoutineCalls(
        {
            {"W1 = W1 * 3", 0},
            {"W1 = W2 * 10", 0},
            {"W1 = W2 * 192", 0},
            {"W1 = W2 * 129 : W2 = W2 * 129", 0},
            {"W1 = W2 * 129 : W2 = W2 * 129 : W1 = W1 * 129", 3},
            {"W1 = W1 * 3 : W2 = W1 * W2", 2},
            {"DECLARE WATCHDOG ON\nW1 = W1 * 3 : SLEEP W2", 1},
            {"W1 = W1 * 7", 1},
            {"W1 = W2 * 258", 1},
        },
        {"16F505", "16F877A"}, "DIM W1 AS WORD, W2 AS WORD", "m@py");
}

// A BYTE times a constant below 256 is shifts and additions on the 12- and 14-bit cores while nothing
// else in the program needs the byte multiply routine (another product of two BYTEs) and the inline
// forms together take fewer words more than their calls than the routine; otherwise every such
// product calls it. The simulator programs byte_times_constant* run both choices.
TEST(ShortForms, ByteProductsInlineWhileTheRoutineIsLonger) {
    ExpectRoutineCalls(
        {
            {"B1 = B2 * 10", 0},
            {"W1 = B2 * 10", 0},
            {"B1 = B1 * 3 : W1 = B2 * 10", 0},
            {"B1 = B2 * 10 : W1 = B2 * 10 : B2 = B2 * 7", 3},
            {"B1 = B2 * 10 : B2 = B1 * B2", 2},
            {"B1 = B2 * 255", 1},
        },
        {"16F505", "16F877A"}, "DIM B1 AS BYTE, B2 AS BYTE, W1 AS WORD", "mul@8x8");
}

} // namespace
