// DIM, VAR, CON and SYMBOL: the rows each declaration enters, and the refusals with their messages.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "declarations/Variable_declarations.h"
#include "frontend/Messages.h"

using namespace kxtest;

namespace {

// Feeds short lists of declarations to the compiler and compares the symbol table or the error
// texts they leave behind. Two parameterized suites carry most of the cases: one lists the exact
// rows that accepted declarations enter, the other the single message that a refused program
// gives. Both go through RunDeclarations on a Compiler of their own, so no state passes between
// cases. The separate tests at the end cover what a table row cannot express, such as calling one
// statement directly, switching the pass by hand or filling the RAM.
struct Row {
    std::string name;
    // What the row stands for in the assembly text. A plain variable has its own name here, an
    // alias has its target's (UV AS TV gives TV), a BIT variable has its pack byte's, and a
    // constant has its value as text, such as 300.
    std::string asmName;
    uint8_t type;
    // Kinds are written as plain numbers, and the way a name was declared changes them. A variable
    // is 2, but 19 with AT, 4 with SYSTEM and 32 with NO_LIST; a constant is 5, or 33 with
    // NO_LIST. The array kinds 8, 9, 10, 16 and 17 become 21, 22, 23, 29 and 30 with AT, 13 higher
    // in each case.
    uint8_t kind;
    // Has two uses. For a bit it is the bit number inside the byte named by asmName, so bit 9 of a
    // WORD is expected as bit 1 of its high byte. For the head row of an array it is the element
    // count, which can reach 256 and so would not fit in eight bits. Elsewhere it is 0.
    uint16_t bit;
    // True for the row that represents a declared variable and false for the rows derived from it,
    // such as high bytes and array elements. Aliases differ by their target: an alias of a whole
    // variable is not listed, while an alias of a bit or of a part such as HIGHBYTE is. Constants,
    // labels and SYSTEM variables are not listed either.
    bool listed;
    // The default lets a row in the table stop after listed. Label aliases leave the value open,
    // as do some rows where only the choice of name matters.
    std::optional<uint32_t> value = std::nullopt; // checked when given
};

struct DeclarationCase {
    std::string what;
    std::vector<std::string> lines;
    // Table order is not always source order. BITNO CON 9 comes first in its program, yet its row
    // is expected after WV and WVH; an array placed with AT between A1 and A2 is expected after
    // both. A new case must list its rows in the order the table ends up with, because they are
    // compared by index.
    std::vector<Row> rows; // the program's rows (every kind but device registers), in table order
};
// GoogleTest finds this overload through the type's namespace and prints the case's description
// with a failed parameter. Without it the parameter would be shown as raw bytes.
void PrintTo(const DeclarationCase& t, std::ostream* os) { *os << t.what; }

// Drops the device's register rows, which would otherwise shift every index, and keeps the
// remaining rows in their order. PORTB.3 and similar targets still resolve, since the table itself
// is not changed.
std::vector<SymbolRow> ProgramRows(const Compiler& c) {
    std::vector<SymbolRow> rows;
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Kind != KindRegister) rows.push_back(row);
    return rows;
}

class DeclaredRows : public ::testing::TestWithParam<DeclarationCase> {};

// On a 16F877A (bank 0 from 0x20) with no work bytes in use, the program's first byte is 0x20.
TEST_P(DeclaredRows, EnterTheirRowsInOrder) {
    const auto& param = GetParam();
    Compiler c;
    // The device line has to come first, as the declarations depend on the RAM and the registers
    // of the part. MAINLOOP is handed over separately as a known label, so that cases can alias it
    // without a program line that defines it.
    std::vector<std::string> lines = {"DEVICE 16F877A"};
    lines.insert(lines.end(), param.lines.begin(), param.lines.end());
    RunDeclarations(c, {lines, {"MAINLOOP"}});
    // Checked before the rows, so that a refused declaration shows its message and not only a row
    // count that does not fit.
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
    const auto rows = ProgramRows(c);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i. The
    // name of the last row is printed as a hint to what was entered too much or too little; the
    // test for empty keeps back() from being called on an empty vector.
    ASSERT_EQ(rows.size(), param.rows.size()) << (rows.empty() ? std::string() : rows.back().Name);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& want = param.rows[i];
        const SymbolRow& got = rows[i];
        EXPECT_EQ(got.Name, want.name) << i;
        EXPECT_EQ(got.AsmName, want.asmName) << want.name;
        EXPECT_EQ(got.Type, want.type) << want.name;
        EXPECT_EQ(got.Kind, want.kind) << want.name;
        EXPECT_EQ(got.Bit, want.bit) << want.name;
        EXPECT_EQ(got.Listed, want.listed) << want.name;
        // An absent value means not compared, which differs from an expected value of 0: the
        // fractional constant HALF does expect 0.
        if (want.value) {
            EXPECT_EQ(got.Value, *want.value) << want.name;
        }
    }
}

// BOOLEAN needs no letter of its own, since READY AS BOOLEAN is expected with the same type as a
// BIT. The parts of the wide types differ: DVHH of a DWORD is a WORD that overlaps DVHHH, while
// FVHH of a FLOAT is a BYTE.
constexpr uint8_t B = TypeByte, W = TypeWord, D = TypeDword, T = TypeBit, K = TypeConstant, FK = TypeFloatConstant, BA = TypeByteArray,
                  WA = TypeWordArray, F = TypeFloat, L = TypeLabel;

// Addresses run on from 0x20 in declaration order, and parts lie low byte first: a DWORD at 0x20
// has its top byte at 0x23. Constants get extra rows only as far as the value needs them: 10 has
// none, 300 has one high part (1, as 300 = 256 + 44), and -1 has all three, each 255. A
// floating-point constant has all three as well, and its head holds the whole part, 1 for 1.5. A
// one-letter name is stored with a leading underscore, so X becomes _X.
INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclaredRows,
    ::testing::Values(
        DeclarationCase{"one-letter BYTE", {"DIM X AS BYTE"}, {{"_X", "_X", B, 2, 0, true, 0x20}}},
        DeclarationCase{"BYTE without AS", {"DIM TALLY"}, {{"TALLY", "TALLY", B, 2, 0, true, 0x20}}},
        DeclarationCase{"BYTE array without AS",
                        {"DIM BUF[3]"},
                        {{"BUF", "BUF", BA, 8, 3, true, 0x20},
                         {"BUF#0", "BUF#0", B, 16, 0, false, 0x20},
                         {"BUF#1", "BUF#1", B, 16, 0, false, 0x21},
                         {"BUF#2", "BUF#2", B, 16, 0, false, 0x22}}},
        DeclarationCase{"WORD", {"DIM TOTAL AS WORD"}, {{"TOTAL", "TOTAL", W, 2, 0, true, 0x20}, {"TOTALH", "TOTALH", B, 2, 0, false, 0x21}}},
        DeclarationCase{"DWORD",
                        {"DIM DV AS DWORD"},
                        {{"DV", "DV", D, 2, 0, true, 0x20},
                         {"DVH", "DVH", B, 2, 0, false, 0x21},
                         {"DVHH", "DVHH", W, 2, 0, false, 0x22},
                         {"DVHHH", "DVHHH", B, 2, 0, false, 0x23}}},
        DeclarationCase{"FLOAT",
                        {"DIM FV AS FLOAT"},
                        {{"FV", "FV", F, 2, 0, true, 0x20},
                         {"FVH", "FVH", B, 2, 0, false, 0x21},
                         {"FVHH", "FVHH", B, 2, 0, false, 0x22},
                         {"FVHHH", "FVHHH", B, 2, 0, false, 0x23}}},
        DeclarationCase{"WORD array: element 0 shares the head's two bytes",
                        {"DIM WA[2] AS WORD"},
                        {{"WA", "WA", WA, 9, 2, true, 0x20},
                         {"WAH", "WAH", B, 10, 0, false, 0x21},
                         {"WA#0", "WA#0", W, 17, 0, false, 0x20},
                         {"WA#0H", "WA#0H", B, 17, 0, false, 0x21},
                         {"WA#1", "WA#1", W, 17, 0, false, 0x22},
                         {"WA#1H", "WA#1H", B, 17, 0, false, 0x23}}},
        DeclarationCase{"BIT variables share a pack byte",
                        {"DIM FLAG AS BIT", "DIM READY AS BOOLEAN"},
                        {{"_B#VR1", "_B#VR1", B, 2, 0, true, 0x20},
                         {"FLAG", "_B#VR1", T, 6, 0, true, 0x20},
                         {"READY", "_B#VR1", T, 6, 1, true, 0x20}}},
        DeclarationCase{"AT address", {"DIM AX AS BYTE AT $40"}, {{"AX", "AX", B, 19, 0, true, 0x40}}},
        DeclarationCase{"WORD AT address",
                        {"DIM WV AS WORD AT 0X50"},
                        {{"WV", "WV", W, 19, 0, true, 0x50}, {"WVH", "WVH", B, 19, 0, false, 0x51}}},
        DeclarationCase{"BYTE array AT address",
                        {"DIM FB[2] AS BYTE AT $40"},
                        {{"FB", "FB", BA, 21, 2, true, 0x40}, {"FB#0", "FB#0", B, 29, 0, false, 0x40}, {"FB#1", "FB#1", B, 29, 0, false, 0x41}}},
        DeclarationCase{"WORD array AT address",
                        {"DIM FW[2] AS WORD AT $40"},
                        {{"FW", "FW", WA, 22, 2, true, 0x40},
                         {"FWH", "FWH", B, 23, 0, false, 0x41},
                         {"FW#0", "FW#0", W, 30, 0, false, 0x40},
                         {"FW#0H", "FW#0H", B, 30, 0, false, 0x41},
                         {"FW#1", "FW#1", W, 30, 0, false, 0x42},
                         {"FW#1H", "FW#1H", B, 30, 0, false, 0x43}}},
        DeclarationCase{"AT leaves the other variables where they were",
                        {"DIM A1 AS BYTE", "DIM FB[2] AS BYTE AT $40", "DIM A2 AS BYTE"},
                        {{"A1", "A1", B, 2, 0, true, 0x20},
                         {"A2", "A2", B, 2, 0, true, 0x21},
                         {"FB", "FB", BA, 21, 2, true, 0x40},
                         {"FB#0", "FB#0", B, 29, 0, false, 0x40},
                         {"FB#1", "FB#1", B, 29, 0, false, 0x41}}},
        DeclarationCase{"NO_LIST", {"DIM HID AS WORD NO_LIST"}, {{"HID", "HID", W, 32, 0, true, 0x20}, {"HIDH", "HIDH", B, 32, 0, false, 0x21}}},
        DeclarationCase{"SYSTEM", {"DIM SV AS WORD SYSTEM"}, {{"SV", "SV", W, 4, 0, false, 0x20}, {"SVH", "SVH", B, 4, 0, false, 0x21}}},
        DeclarationCase{"SYSTEM twice with the same type", {"DIM SV AS BYTE SYSTEM", "DIM SV AS BYTE SYSTEM"}, {{"SV", "SV", B, 4, 0, false, 0x20}}},
        DeclarationCase{"constant above 255",
                        {"DIM LIMIT AS 300"},
                        {{"LIMIT", "300", K, 5, 0, false, 300}, {"LIMITH", "1", K, 5, 0, false, 1}}},
        DeclarationCase{"negative constant has all parts",
                        {"DIM MINUS AS -1"},
                        {{"MINUS", "-1", K, 5, 0, false, 0xFFFFFFFF},
                         {"MINUSH", "255", K, 5, 0, false, 255},
                         {"MINUSHH", "255", K, 5, 0, false, 255},
                         {"MINUSHHH", "255", K, 5, 0, false, 255}}},
        DeclarationCase{"constant expression", {"DIM SIX AS (2 + 1) * 2"}, {{"SIX", "6", K, 5, 0, false, 6}}},
        DeclarationCase{"floating-point constant",
                        {"DIM HALFS AS 1.5"},
                        {{"HALFS", "1.5", FK, 5, 0, false, 1},
                         {"HALFSH", "64", K, 5, 0, false, 64},
                         {"HALFSHH", "0", K, 5, 0, false, 0},
                         {"HALFSHHH", "0", K, 5, 0, false, 0}}},
        DeclarationCase{"unlisted constant", {"DIM SECRET AS 5 NO_LIST"}, {{"SECRET", "5", K, 33, 0, false, 5}}},
        DeclarationCase{"constant from a constant", {"DIM TEN AS 10", "DIM MORE AS TEN + 1"},
                        {{"TEN", "10", K, 5, 0, false, 10}, {"MORE", "11", K, 5, 0, false, 11}}},
        DeclarationCase{"alias of a BYTE", {"DIM CNT AS BYTE", "DIM AL AS CNT"},
                        {{"CNT", "CNT", B, 2, 0, true, 0x20}, {"AL", "CNT", B, 6, 0, false, 0x20}}},
        DeclarationCase{"alias of a WORD gets its high byte",
                        {"DIM TV AS WORD", "DIM UV AS TV"},
                        {{"TV", "TV", W, 2, 0, true, 0x20},
                         {"TVH", "TVH", B, 2, 0, false, 0x21},
                         {"UV", "TV", W, 6, 0, false, 0x20},
                         {"UVH", "TVH", B, 6, 0, false, 0x21}}},
        DeclarationCase{"alias of a register bit", {"DIM LED AS PORTB.3"}, {{"LED", "PORTB", T, 6, 3, true, 6}}},
        DeclarationCase{"alias of a label", {"DIM JUMPTO AS MAINLOOP"}, {{"JUMPTO", "MAINLOOP", L, 6, 0, false, std::nullopt}}},
        DeclarationCase{"HIGHBYTE of a WORD", {"DIM WV AS WORD", "DIM LB AS WV.HIGHBYTE"},
                        {{"WV", "WV", W, 2, 0, true}, {"WVH", "WVH", B, 2, 0, false}, {"LB", "WVH", B, 6, 0, true, 0x21}}},
        DeclarationCase{"HIGHBYTE of a DWORD is its top byte, BYTE1 the second",
                        {"DIM DV AS DWORD", "DIM TOPB AS DV.HIGHBYTE", "DIM SECB AS DV.BYTE1", "DIM THIRDB AS DV.BYTE2"},
                        {{"DV", "DV", D, 2, 0, true},
                         {"DVH", "DVH", B, 2, 0, false},
                         {"DVHH", "DVHH", W, 2, 0, false},
                         {"DVHHH", "DVHHH", B, 2, 0, false},
                         {"TOPB", "DVHHH", B, 6, 0, true, 0x23},
                         {"SECB", "DVH", B, 6, 0, true, 0x21},
                         {"THIRDB", "DVHH", B, 6, 0, true, 0x22}}},
        DeclarationCase{"LOWWORD and HIGHWORD of a DWORD",
                        {"DIM DV AS DWORD", "DIM LW AS DV.LOWWORD", "DIM HW AS DV.WORD1"},
                        {{"DV", "DV", D, 2, 0, true},
                         {"DVH", "DVH", B, 2, 0, false},
                         {"DVHH", "DVHH", W, 2, 0, false},
                         {"DVHHH", "DVHHH", B, 2, 0, false},
                         {"LW", "DV", W, 6, 0, true},
                         {"LWH", "DVH", B, 6, 0, false},
                         {"HW", "DVHH", W, 6, 0, true},
                         {"HWH", "DVHHH", B, 6, 0, false}}},
        DeclarationCase{"bit given by a named constant selects the high byte",
                        {"BITNO CON 9", "DIM WV AS WORD", "DIM B9 AS WV.BITNO"},
                        {{"WV", "WV", W, 2, 0, true}, {"WVH", "WVH", B, 2, 0, false}, {"BITNO", "9", K, 5, 0, false, 9},
                         {"B9", "WVH", T, 6, 1, true, 0x21}}},
        DeclarationCase{"two declarations on one DIM", {"DIM A1 AS BYTE, A2 AS WORD"},
                        {{"A1", "A1", B, 2, 0, true, 0x20}, {"A2", "A2", W, 2, 0, true, 0x21}, {"A2H", "A2H", B, 2, 0, false, 0x22}}},
        DeclarationCase{"VAR types",
                        {"CNT VAR BYTE", "ARR VAR BYTE[2]", "FLG VAR BIT"},
                        {{"CNT", "CNT", B, 2, 0, true, 0x20},
                         {"ARR", "ARR", BA, 8, 2, true, 0x21},
                         {"ARR#0", "ARR#0", B, 16, 0, false, 0x21},
                         {"ARR#1", "ARR#1", B, 16, 0, false, 0x22},
                         {"_B#VR1", "_B#VR1", B, 2, 0, true, 0x23},
                         {"FLG", "_B#VR1", T, 6, 0, true, 0x23}}},
        DeclarationCase{"VAR aliases, parts and bits",
                        {"WV VAR WORD", "AL VAR WV", "HB VAR WV.HIGHBYTE", "PB VAR PORTB.1"},
                        {{"WV", "WV", W, 2, 0, true, 0x20},
                         {"WVH", "WVH", B, 2, 0, false, 0x21},
                         {"AL", "WV", W, 6, 0, false, 0x20},
                         {"ALH", "WVH", B, 6, 0, false, 0x21},
                         {"HB", "WVH", B, 6, 0, true, 0x21},
                         {"PB", "PORTB", T, 6, 1, true, 6}}},
        DeclarationCase{"VAR and CON constants", {"LIM VAR 300", "SIX CON (2*3)"},
                        {{"LIM", "300", K, 5, 0, false, 300}, {"LIMH", "1", K, 5, 0, false, 1}, {"SIX", "6", K, 5, 0, false, 6}}},
        DeclarationCase{"CON aliases a variable, a bit and a label",
                        {"CNT VAR BYTE", "AL CON CNT", "PB CON PORTB.2", "AGAIN CON MAINLOOP"},
                        {{"CNT", "CNT", B, 2, 0, true, 0x20},
                         {"AL", "CNT", B, 6, 0, false, 0x20},
                         {"PB", "PORTB", T, 6, 2, true, 6},
                         {"AGAIN", "MAINLOOP", L, 6, 0, false, std::nullopt}}},
        DeclarationCase{"SYMBOL forms",
                        {"CNT VAR BYTE", "SYMBOL LED = PORTB.0", "SYMBOL LIM = 10", "SYMBOL AL CNT"},
                        {{"CNT", "CNT", B, 2, 0, true, 0x20},
                         {"LED", "PORTB", T, 6, 0, true, 6},
                         {"LIM", "10", K, 5, 0, false, 10},
                         {"AL", "CNT", B, 6, 0, false, 0x20}}},
        DeclarationCase{"floating-point constant expression", {"SYMBOL HALF = 1.0 / 2"},
                        {{"HALF", "0.5", FK, 5, 0, false, 0},
                         {"HALFH", "0", K, 5, 0, false, 0},
                         {"HALFHH", "0", K, 5, 0, false, 0},
                         {"HALFHHH", "0", K, 5, 0, false, 0}}},
        DeclarationCase{"statements after a colon", {"DIM A1 AS BYTE : DIM A2 AS BYTE"},
                        {{"A1", "A1", B, 2, 0, true, 0x20}, {"A2", "A2", B, 2, 0, true, 0x21}}}));

// One program that must be refused with exactly one message. Each case should break a single rule,
// since a second mistake in its lines would add a second error and fail the count.
struct RefusalCase {
    std::string what;
    std::vector<std::string> lines;
    // The bare message, without the line number, the file name, the asterisks and the closing
    // exclamation mark that the result line puts around it. Blanks count: the duplicate messages
    // end in a space after the quoted name.
    std::string error;
};
void PrintTo(const RefusalCase& t, std::ostream* os) { *os << t.what; }

class DeclarationRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DeclarationRefusals, ReportTheirMessageInPass3) {
    const auto& param = GetParam();
    Compiler c;
    // Copied because the parameter is const and a device line may have to go in front. Only the
    // first line is looked at, so a case for another part, such as the 12F508 or the 18F452, must
    // begin with its own DEVICE line; all others run on the 16F877A.
    std::vector<std::string> lines = param.lines;
    if (lines.front().rfind("DEVICE", 0) != 0) lines.insert(lines.begin(), "DEVICE 16F877A");
    RunDeclarations(c, {lines, {"MAINLOOP"}});
    const auto errors = ErrorTexts(c);
    // Also guards against follow-on errors: the rest of a refused line must not give a second
    // message. The test has to stop here when the count differs, because errors[0] would not exist
    // for an empty list.
    ASSERT_EQ(errors.size(), 1u) << param.what;
    EXPECT_EQ(errors[0], param.error);
}

// The size cases sit just past the limits: 257 bytes, and 129 words, which are 258 bytes. The
// larger counts would look harmless if cut to 16 bits: 65537 gives 1, 65536 gives 0 and 65664
// gives 128, the highest count allowed for words. With AT, the address in the message is the first
// byte that does not fit, not always the one written: a WORD at $EF has its second byte at $F0,
// and that one is reported. DIM and VAR word some refusals differently, so each form has its own
// cases.
INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclarationRefusals,
    ::testing::Values(
        RefusalCase{"no elements", {"DIM AR[0] AS BYTE"}, "Too few elements in ARRAY 'AR' Declaration. Minimum value is 1"},
        // AT bytes must be general-purpose RAM: past its end, and over a register, they are refused.
        RefusalCase{"AT past the RAM", {"DIM XX AS BYTE AT $200"},
                    "'XX' AT $200 does not fit the RAM: address $200 is no general-purpose RAM (a register, or no memory)"},
        RefusalCase{"WORD AT over a register", {"DIM XX AS WORD AT $1F"},
                    "'XX' AT $1F does not fit the RAM: address $1F is no general-purpose RAM (a register, or no memory)"},
        RefusalCase{"WORD AT running off bank 1", {"DIM XX AS WORD AT $EF"},
                    "'XX' AT $EF does not fit the RAM: address $F0 is no general-purpose RAM (a register, or no memory)"},
        RefusalCase{"array AT on STATUS", {"DIM AR[4] AS BYTE AT 1"},
                    "'AR' AT $1 does not fit the RAM: address $1 is no general-purpose RAM (a register, or no memory)"},
        RefusalCase{"AT in the 16-bit core's registers", {"DEVICE 18F452", "DIM XX AS BYTE AT $F80"},
                    "'XX' AT $F80 does not fit the RAM: address $F80 is no general-purpose RAM (a register, or no memory)"},
        RefusalCase{"257 bytes", {"DIM AR[257] AS BYTE"}, "Too many elements in BYTE array 'AR' declaration. Maximum value is 256"},
        RefusalCase{"129 words", {"DIM AR[129] AS WORD"}, "Too many elements in WORD array 'AR' declaration. Maximum value is 128"},
        // Counts beyond 16 bits must not wrap to something that fits.
        RefusalCase{"65537 bytes", {"DIM AR[65537] AS BYTE"}, "Too many elements in BYTE array 'AR' declaration. Maximum value is 256"},
        RefusalCase{"65536 bytes", {"DIM AR[65536] AS BYTE"}, "Too many elements in BYTE array 'AR' declaration. Maximum value is 256"},
        RefusalCase{"65664 words", {"DIM AR[65664] AS WORD"}, "Too many elements in WORD array 'AR' declaration. Maximum value is 128"},
        RefusalCase{"big array without AS", {"DIM AR[65537]"}, "Too many elements in BYTE array 'AR' declaration. Maximum value is 256"},
        RefusalCase{"VAR 65537 bytes", {"AR VAR BYTE[65537]"}, "Too many elements in BYTE array 'AR' declaration. Maximum value is 256"},
        RefusalCase{"VAR no bytes", {"AR VAR BYTE[0]"}, "Too few elements in BYTE array 'AR' declaration. Minimum value is 1"},
        RefusalCase{"VAR no words", {"AR VAR WORD[0]"}, "Too few elements in WORD array 'AR' declaration. Minimum value is 1"},
        RefusalCase{"count not a constant", {"CNT VAR BYTE", "DIM AR[CNT] AS BYTE"}, "Variable or Value is Missing"},
        RefusalCase{"count without bracket", {"DIM AR[4 AS BYTE"}, "Square closing bracket ']' missing"},
        RefusalCase{"DWORD on 12-bit", {"DEVICE 12F508", "DIM DV AS DWORD"}, "DWORD variables not supported with 12-bit core devices"},
        RefusalCase{"FLOAT on 12-bit", {"DEVICE 12F508", "DIM FV AS FLOAT"}, "FLOAT variables not supported with 12-bit core devices"},
        RefusalCase{"FLOAT array", {"DIM FA[2] AS FLOAT"}, "FLOAT arrays not implemented"},
        RefusalCase{"DWORD array", {"DIM DWA[2] AS DWORD"}, "DWORD arrays not implemented yet. Hopefully, in the next release"},
        RefusalCase{"BIT array", {"DIM BA[2] AS BIT"}, "BIT arrays not supported in this version of the compiler"},
        RefusalCase{"VAR FLOAT array", {"FA VAR FLOAT[2]"}, "FLOAT arrays not implemented yet."},
        RefusalCase{"VAR BIT array", {"BA VAR BIT[2]"}, "BIT arrays are not supported in this version of the compiler"},
        RefusalCase{"duplicate", {"DIM XX AS BYTE", "DIM XX AS WORD"}, "Duplicate Variable 'XX' "},
        RefusalCase{"duplicate one-letter name", {"DIM X AS BYTE", "X VAR WORD"}, "Duplicate Variable 'X' "},
        RefusalCase{"SYMBOL twice", {"SYMBOL LED = PORTB.0", "SYMBOL LED = PORTB.0"}, "Duplicate Declaration 'LED' "},
        RefusalCase{"bit 9 of a byte register", {"DIM PIN AS PORTB.9"}, "Variable 'PORTB' Only has 8-bits"},
        RefusalCase{"bit 16 of a word", {"DIM WV AS WORD", "DIM PIN AS WV.16"}, "Variable 'WV' Only has 16-bits"},
        RefusalCase{"bit 32", {"DIM DV AS DWORD", "DIM PIN AS DV.32"}, "Bit out of range. Only 0 to 31 allowed"},
        RefusalCase{"bit of a constant", {"K5 CON 5", "DIM PIN AS K5.3"}, "Cannot assign a bit to a constant declaration"},
        RefusalCase{"bit of a bit", {"DIM FLG AS BIT", "DIM PIN AS FLG.0"}, "Cannot assign a bit, to a bit declaration"},
        RefusalCase{"bit number constant above 31", {"N40 CON 40", "DIM DV AS DWORD", "DIM PIN AS DV.N40"},
                    "Bit number out of range! Only (0 to 31) allowed"},
        RefusalCase{"bit number from a variable", {"CNT VAR BYTE", "DIM WV AS WORD", "DIM PIN AS WV.CNT"},
                    "'CNT' is no bit of WV: a bit of a variable is written by its number (WV.0 to WV.15) or by a constant"},
        RefusalCase{"third byte of a word", {"DIM WV AS WORD", "DIM PART AS WV.BYTE2"}, "Only DWORD or FLOAT type variables contain a 3rd BYTE"},
        RefusalCase{"fourth byte of a word", {"DIM WV AS WORD", "DIM PART AS WV.BYTE3"}, "Only DWORD or FLOAT type variables contain a 4th BYTE"},
        RefusalCase{"high byte of a byte", {"CNT VAR BYTE", "DIM PART AS CNT.HIGHBYTE"}, "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        RefusalCase{"high word of a word", {"DIM WV AS WORD", "DIM PART AS WV.HIGHWORD"}, "Cannot extract a HIGHWORD from a WORD type Variable"},
        RefusalCase{"word of a bit", {"DIM FLG AS BIT", "DIM PART AS FLG.WORD"}, "Cannot cast a WORD from a BIT type Variable"},
        RefusalCase{"low byte of a constant", {"K5 CON 5", "DIM PART AS K5.LOWBYTE"}, "Cannot extract a LOWBYTE from a Numeric Constant"},
        RefusalCase{"VAR part of a byte", {"CNT VAR BYTE", "PART VAR CNT.LOWBYTE"}, "Cannot extract a lowbyte/highbyte from a BYTE variable"},
        RefusalCase{"no name", {"DIM"}, "Missing Variable name"},
        RefusalCase{"VAR without type", {"CNT VAR"}, "Missing Variable name"},
        RefusalCase{"CON without value", {"CNT CON"}, "Missing Constant value"},
        RefusalCase{"CON of no name", {"CNT CON #A"}, "Constant declaration missing"},
        RefusalCase{"protected name",
                    {"DIM PRINT AS BYTE"},
                    "'PRINT' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        RefusalCase{"protected second name",
                    {"DIM OK1 AS BYTE, GOTO AS BYTE"},
                    "'GOTO' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        RefusalCase{"function word as a later name",
                    {"DIM OK1 AS BYTE, COUNT AS BYTE"},
                    "'COUNT' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        RefusalCase{"EDATA as the name",
                    {"DIM EDATA AS BYTE"},
                    "'EDATA' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        RefusalCase{"protected VAR name",
                    {"STEP VAR BYTE"},
                    "'STEP' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        RefusalCase{"equals instead of AS", {"DIM XX = 5"}, "DIM statement requires an AS directive"},
        RefusalCase{"unknown type", {"DIM XX AS WHATEVER"}, "Variable type declaration missing or incorrect"},
        RefusalCase{"missing comma", {"DIM XX AS BYTE YY"}, "Comma missing, or command terminated incorrectly"},
        RefusalCase{"SYSTEM with another type", {"DIM SV AS BYTE SYSTEM", "DIM SV AS WORD SYSTEM"},
                    "Variable 'SV' Declared earlier as a different type"},
        RefusalCase{"array SYSTEM", {"DIM AR[4] AS BYTE SYSTEM"}, "ARRAYS not allowed as SYSTEM variables"},
        RefusalCase{"array NO_LIST", {"DIM AR[4] AS WORD NO_LIST"}, "Cannot hide an ARRAY"},
        RefusalCase{"name of a label", {"DIM MAINLOOP AS 5"}, "The variable name 'MAINLOOP' is already being used as a LABEL"},
        RefusalCase{"SYMBOL of nothing known", {"SYMBOL ZZ = NOWHERE"}, "Variable ' NOWHERE ' not defined"},
        RefusalCase{"SYMBOL without name", {"SYMBOL"}, "Missing Alias name"},
        RefusalCase{"trailing text", {"SYMBOL LIM = 10 20"}, "Unrecognised character ' 20 '"}));

// Pass 4 keeps the table of pass 3: the declarations find their names and add nothing.
TEST(Declarations, PassFourAddsNoRows) {
    Compiler c;
    RunDeclarations(c, {{"DEVICE 16F877A", "DIM AR[3] AS WORD", "CNT VAR BYTE", "LIM CON 7", "SYMBOL LED = PORTB.1"}, {}});
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
    // Taken after the earlier run has filled the table, so any growth below comes from the two
    // statements that are compiled again.
    size_t rows = c.symbols.rows.size();
    // Only the pass number is changed. Calling RunDeclarations again would start over with the
    // table, and the test would no longer show that the names are found in the existing one.
    c.PassNumber = PassKind::WriteOutput;
    SetLine(c, "SYMBOL LED = PORTB.1");
    // The statement functions read on from the cursor and expect the leading word to be consumed
    // already: 6 is the length of SYMBOL, and 3 below is the length of CNT. A different first word
    // needs a different position.
    c.cur.LinePos = 6;
    CompileSymbol(c);
    SetLine(c, "CNT VAR BYTE");
    c.cur.LinePos = 3;
    // The name and the keyword are passed in as arguments, although the cursor still stands before
    // VAR in the line.
    CompileVarConDeclaration(c, "CNT", "VAR");
    EXPECT_EQ(c.symbols.rows.size(), rows);
}

TEST(Declarations, NineBitsOpenASecondPackByte) {
    Compiler c;
    std::vector<std::string> lines = {"DEVICE 16F877A"};
    // F0 to F7 take bits 0 to 7 of the first pack byte. F8 finds it full, so it must open _B#VR2
    // and start again at bit 0.
    for (int i = 0; i < 9; ++i) lines.push_back("DIM F" + std::to_string(i) + " AS BIT");
    RunDeclarations(c, {lines, {}});
    for (int i = 0; i < 9; ++i) {
        const SymbolRow* row = FindRow(c, "F" + std::to_string(i));
        // The row is dereferenced in the next lines, so a missing name has to end the test here.
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->AsmName, i < 8 ? "_B#VR1" : "_B#VR2") << i;
        EXPECT_EQ(row->Bit, i < 8 ? i : 0) << i;
    }
    // With nothing but bits declared, the second pack byte directly follows the first one in RAM.
    EXPECT_EQ(FindRow(c, "_B#VR2")->Value, FindRow(c, "_B#VR1")->Value + 1);
}

TEST(Declarations, VarDeclaresWideTypesThatDimRefusesOnTheTwelveBitCore) {
    Compiler c;
    // The refusal table has the same type on the same part declared with DIM, which gives an
    // error. VAR must accept it, and the row for the top byte shows that the parts were entered
    // along with the head. A change that shares the type check between both statements would break
    // one of the two tests.
    RunDeclarations(c, {{"DEVICE 12F508", "DV VAR DWORD"}, {}});
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
    ASSERT_NE(FindRow(c, "DVHHH"), nullptr);
}

TEST(Declarations, LabelBeforeDimOrSymbolIsRefused) {
    // The first element spells out its tuple type so that the second can be a plain braced list.
    // The number is the cursor position just after the statement word: "LBL: DIM" is 8 characters
    // long and "LBL: SYMBOL" is 11.
    for (const auto& [line, word, message] :
         {std::tuple<std::string, size_t, std::string>{"LBL: DIM X AS BYTE", 8, "Label not allowed along side DIM statement"},
          {"LBL: SYMBOL X = 1", 11, "Labels not allowed with SYMBOL statement"}}) {
        Compiler c;
        PrepareCompiler(c);
        SetLine(c, line);
        c.cur.LinePos = static_cast<uint32_t>(word);
        // The statement is called directly, so nothing has read the label in front of it. The flag
        // is set by hand, and the text "LBL:" alone is not what this test relies on.
        c.cur.StatementHasLabel = true;
        // The statement is chosen by searching the whole line for DIM, so a SYMBOL case added here
        // must not contain these letters in a name.
        if (line.find("DIM") != std::string::npos) CompileDim(c);
        else CompileSymbol(c);
        EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{message});
        // No DEVICE line was compiled, so the table holds no register rows and can be compared
        // with empty. A row for X would mean that the refusal came after the name had been
        // entered.
        EXPECT_TRUE(c.symbols.rows.empty());
    }
}

// The RAM-full test counts every byte, also those of arrays: the 16F84A holds 68.
TEST(Declarations, RamFullRefusesFurtherRows) {
    Compiler c;
    // BIG takes 60 of the 68 bytes, which leaves 8 for MORE: elements 0 to 7 still get their rows,
    // and element 8 is the first one refused.
    RunDeclarations(c, {{"DEVICE 16F84A", "DIM BIG[60] AS BYTE", "DIM MORE[10] AS BYTE"}, {}});
    EXPECT_TRUE(c.symbols.TooManyVariables);
    // Elements 8 and 9 both fail to fit, yet the message must appear only once.
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Too Many Variables used for this device"});
    EXPECT_NE(FindRow(c, "MORE#7"), nullptr) << "the heads take no byte";
    EXPECT_EQ(FindRow(c, "MORE#8"), nullptr);
}

} // namespace
